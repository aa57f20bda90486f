#pragma once
// TseBitmap: the one picture class of the skin engine. A 32-bit, top-down pixel buffer held in a
// device-independent section of its own, selected into a memory device context of its own, so
// that it can be the target of any drawing call as well as a source. It draws itself onto any
// device context or onto another TseBitmap, unscaled, stretched or tiled, in one of three modes
// chosen from its flags:
//   alpha  when HasPartialAlpha  (per-pixel blend, see SeAlphaBlend.h),
//   key    when HasKeyColor      (key pixels 0x7F007F are skipped, the rest written opaque),
//   plain  otherwise             (all four bytes copied).
// Drawers of skin objects set HasKeyColor for one draw from a link's transparency flag and put it
// back afterwards.
//
// A draw onto a device context takes one of three routes:
//   1. the context is a TseBitmap's own context (every bitmap with a context is registered): the
//      pixel draw between the two buffers, in the context's device coordinates;
//   2. the context has a 32-bit bottom-up section selected: the same pixel draw on its bits;
//   3. otherwise through the drawing interface: StretchBlt for plain, TransparentBlt for key, and
//      for alpha a copy of the destination area into a temporary bitmap, drawn into by route 1
//      and copied back.
#include <cstdint>
#include <functional>

#include "framework/Persistent.h"
#include "platform/gfx/Gdi.h"
#include "skin/SePixel.h"
#include "skin/SePixelDraw.h"

class TStream;
class TCanvas;

class TseBitmap : public TPersistent {
    QUIZ_CLASS(TseBitmap, TPersistent);

public:
    TseBitmap();
    ~TseBitmap() override;

    // Absolute values are taken; nothing happens if either is 0 or the size is unchanged.
    // Otherwise the buffer, section and context are replaced and every pixel is 0. Raises
    // Exception "Can't allocate the DIB handle", "Can't create compatible DC" or "Can't select an
    // object into DC"; the bitmap is empty after a failure.
    void SetSize(int width, int height);
    bool IsEmpty() const { return bits_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    gfx::Rect BoundsRect() const { return {0, 0, width_, height_}; }
    // Width * Height pixels, rows top first, no padding; null when empty.
    se::Pixel* Bits() { return bits_; }
    const se::Pixel* Bits() const { return bits_; }
    size_t PixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
    HDC DC() const { return dc_; }
    HBITMAP Handle() const { return handle_; }

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name) { name_ = name; }
    bool HasPartialAlpha() const { return hasPartialAlpha_; }
    void SetHasPartialAlpha(bool value) { hasPartialAlpha_ = value; }
    bool HasKeyColor() const { return hasKeyColor_; }
    void SetHasKeyColor(bool value) { hasKeyColor_ = value; }
    se::DrawMode Mode() const;

    void Fill(se::Pixel value);
    void SetAlpha(uint8_t alpha);
    void SetAlpha(uint8_t alpha, const gfx::Rect& rect);
    // 0 outside the bitmap; writes outside are ignored.
    se::Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, se::Pixel value);

    // Pixels within 5 of `c` in each of B, G and R become the key pixel; HasKeyColor tells whether
    // any did.
    void ReplaceKeyColor(COLORREF c);
    void UpdateAlphaFlag();
    void FlipVertical();
    // Every pixel with a non-zero alpha gets its hue turned by `delta` (1/255 of a turn).
    void ChangeHue(int delta);

    // Onto a device context (logical coordinates of that context).
    void DrawTo(HDC dc, int x, int y);
    void DrawTo(HDC dc, int x, int y, const gfx::Rect& src);
    void StretchTo(HDC dc, const gfx::Rect& dst, const gfx::Rect& src);
    // `src` repeated from the top-left of `dst`; tiles at the right and bottom are cut.
    void TileTo(HDC dc, const gfx::Rect& dst, const gfx::Rect& src);
    // The same onto a canvas: its device context.
    void DrawTo(TCanvas* canvas, int x, int y);
    void DrawTo(TCanvas* canvas, int x, int y, const gfx::Rect& src);
    void StretchTo(TCanvas* canvas, const gfx::Rect& dst, const gfx::Rect& src);
    void TileTo(TCanvas* canvas, const gfx::Rect& dst, const gfx::Rect& src);
    // Onto another bitmap (its pixel coordinates).
    void DrawToBitmap(TseBitmap& target, int x, int y);
    void DrawToBitmap(TseBitmap& target, int x, int y, const gfx::Rect& src);
    void StretchToBitmap(TseBitmap& target, const gfx::Rect& dst, const gfx::Rect& src);

    // For each pixel of `src` in `source` (clipped to it) and the pixel of this bitmap at the
    // matching place from (x, y): a pixel of this bitmap with alpha 0 becomes the source pixel,
    // one with alpha below 255 is blended (with its own alpha) over it, opaque ones stay.
    void MergeUnder(const TseBitmap& source, int x, int y, const gfx::Rect& src);
    // With partial alpha, `color` (a pixel value with its alpha) is blended over every pixel of
    // the rectangle; without, the rectangle is filled with it.
    void TintRect(const gfx::Rect& rect, se::Pixel color);
    // A region of every non-key pixel, moved by (x, y); a null handle for an empty bitmap.
    HRGN CreateRegion(int x, int y) const;

    // From another TseBitmap (same size, a raw copy), from a framework bitmap (a raw copy of its
    // canvas) or from any other picture (drawn stretched over magenta; what is not exactly magenta
    // is copied); every alpha then becomes 255. A TPicture gives its graphic.
    void Assign(TPersistent* source) override;
    // Into a framework bitmap (made 32-bit and the same size, this bitmap drawn at (0, 0)), or into
    // any other picture through a temporary framework bitmap.
    void AssignTo(TPersistent* dest) override;
    // The two ways in behind Assign: a raw copy of a context's pixels, and a drawing over magenta.
    void AssignFromDC(HDC dc, int width, int height);
    void AssignFromDrawing(int width, int height, const std::function<void(HDC dc, const RECT& rect)>& draw);

    // The bitmap record of the skin stream: name, width, height, pixels (see SeSkinStreamIO.h).
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    // The registered bitmap whose own context this is, or null.
    static TseBitmap* FromDC(HDC dc);

    se::PixelView View() const { return se::PixelView::topDown(bits_, width_, height_); }

private:
    void release();
    void drawOnto(HDC dc, const gfx::Rect& dst, const gfx::Rect& src);

    se::Pixel* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    HBITMAP handle_;
    HDC dc_;
    HGDIOBJ oldBitmap_;
    AnsiString name_;
    bool hasPartialAlpha_ = false;
    bool hasKeyColor_ = false;
};
