#pragma once
// TCanvas: drawing on a device context with a pen, a brush and a font. The canvas selects its
// tools into the context lazily, right before the first call that needs them, and again after a
// tool changed. A canvas that has no context asks CreateHandle for one: a control's canvas takes
// a context of the control's window, a bitmap's canvas a memory context with the bitmap selected.
// Coordinates are the context's logical ones; a rectangle's right and bottom are exclusive.
#include <string_view>
#include <vector>

#include "framework/GraphicsObjects.h"

using TRect = gfx::Rect;
using TPoint = gfx::Point;
using TSize = gfx::Size;

inline constexpr TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
inline constexpr TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}
inline constexpr TPoint Point(int x, int y) {
    return {x, y};
}

// Raster operations of CopyRect and Draw.
using TCopyMode = DWORD;
inline constexpr TCopyMode cmBlackness = BLACKNESS;
inline constexpr TCopyMode cmDstInvert = DSTINVERT;
inline constexpr TCopyMode cmMergeCopy = MERGECOPY;
inline constexpr TCopyMode cmMergePaint = MERGEPAINT;
inline constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
inline constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
inline constexpr TCopyMode cmPatCopy = PATCOPY;
inline constexpr TCopyMode cmPatInvert = PATINVERT;
inline constexpr TCopyMode cmPatPaint = PATPAINT;
inline constexpr TCopyMode cmSrcAnd = SRCAND;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY;
inline constexpr TCopyMode cmSrcErase = SRCERASE;
inline constexpr TCopyMode cmSrcInvert = SRCINVERT;
inline constexpr TCopyMode cmSrcPaint = SRCPAINT;
inline constexpr TCopyMode cmWhiteness = WHITENESS;

class TGraphic;

class TCanvas : public TPersistent {
    QUIZ_CLASS(TCanvas, TPersistent);

public:
    TCanvas();
    ~TCanvas() override;

    // The context, made by CreateHandle when there is none.
    HDC Handle();
    // Uses `dc` from now on (a null handle lets go of the current one); the canvas never deletes
    // a context it was given.
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return bool(handle_); }

    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* font) { font_->Assign(font); }
    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* pen) { pen_->Assign(pen); }
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(TBrush* brush) { brush_->Assign(brush); }
    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
    TPoint PenPos();
    void SetPenPos(TPoint p) { MoveTo(p.x, p.y); }
    // The clip box in logical coordinates.
    TRect ClipRect();
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);
    // DrawText flags TextRect adds (DT_NOPREFIX and the like).
    unsigned TextFlags = 0;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const std::vector<TPoint>& points);
    // Filled with the brush (even-odd rule), outlined with the pen.
    void Polygon(const std::vector<TPoint>& points);
    // Outlined with the pen and filled with the brush; the right and bottom edges are exclusive.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void DrawFocusRect(const TRect& r);

    void TextOut(int x, int y, std::string_view text);
    // Text at (x, y) clipped to the rectangle, whose background is filled unless the brush is clear.
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    // DrawText in the rectangle (DT_* flags; DT_CALCRECT measures into `r`); returns the height.
    int DrawText(TRect& r, std::string_view text, unsigned format);
    TSize TextExtent(std::string_view text);
    int TextWidth(std::string_view text) { return TextExtent(text).cx; }
    int TextHeight(std::string_view text) { return TextExtent(text).cy; }

    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& r, TGraphic* graphic);
    // Copies `source` of another canvas into `dest` with CopyMode (stretching when the sizes differ).
    void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source);

    // Drawing from more than one place at a time is refused by no one here (one GUI thread); the
    // count only keeps a locked control canvas from giving its context back early.
    void Lock() { ++lockCount_; }
    void Unlock() {
        if (lockCount_ > 0) --lockCount_;
    }
    bool TryLock() {
        Lock();
        return true;
    }
    int LockCount() const { return lockCount_; }
    // Forgets which tools are selected, so the next drawing call selects them again.
    void Refresh() { DeselectHandles(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    // For drawing code that calls the platform directly: selects the tools the call needs.
    enum : unsigned { csHandleValid = 1, csFontValid = 2, csPenValid = 4, csBrushValid = 8 };
    void RequiredState(unsigned states);

protected:
    virtual void CreateHandle() {}
    virtual void Changing();
    virtual void Changed();
    void DeselectHandles();

private:
    void FontChanged(TObject*);
    void PenChanged(TObject*);
    void BrushChanged(TObject*);
    void fillSpans(const std::vector<TPoint>& points);

    HDC handle_;
    unsigned state_ = 0;
    TOwned<TFont> font_;
    TOwned<TPen> pen_;
    TOwned<TBrush> brush_;
    TCopyMode copyMode_ = cmSrcCopy;
    int lockCount_ = 0;
};
