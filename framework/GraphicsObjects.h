#pragma once
// The drawing tools of a canvas: fonts, pens and brushes. Each is a persistent object with
// published properties; it makes its platform object (HFONT, HPEN, HBRUSH) on demand and makes it
// again after a change. A change fires OnChange, which is how a canvas reselects its tools and a
// control repaints when its font or colour changes. The old platform object is deleted only after
// OnChange has run, so a canvas that still has it selected can put its stock object back first.
#include <cstdint>

#include "framework/Colors.h"
#include "framework/EnumInfo.h"
#include "framework/Event.h"
#include "framework/Persistent.h"
#include "framework/Set.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Text.h"

QUIZ_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
using TFontStyles = TSet<TFontStyle>;
QUIZ_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed);
using TFontCharset = uint8_t;

QUIZ_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame);
QUIZ_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
          pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor);
QUIZ_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross);

class TBitmap;

class TGraphicsObject : public TPersistent {
    QUIZ_CLASS(TGraphicsObject, TPersistent);

public:
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

class TFont : public TGraphicsObject {
    QUIZ_CLASS(TFont, TGraphicsObject);

public:
    TFont();
    ~TFont() override;
    void Assign(TPersistent* source) override;

    // The platform font for the current settings (made on first use).
    HFONT Handle() const;
    // Takes the settings of an existing platform font; the handle stays the caller's.
    void SetHandle(HFONT font);

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name);
    // Character height in pixels when negative, cell height when positive.
    int Height() const { return height_; }
    void SetHeight(int height);
    // Points at PixelsPerInch: Size = -Height * 72 / PixelsPerInch.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi > 0 ? ppi : 96; }

    // The logical font these settings ask for.
    gfx::LogFont LogFont() const;
    bool SameAs(const TFont& other) const;

protected:
    void Changed() override;

private:
    AnsiString name_;
    int height_;
    TColor color_;
    TFontStyles style_;
    TFontCharset charset_;
    TFontPitch pitch_ = fpDefault;
    int pixelsPerInch_ = 96;
    mutable HFONT handle_;
};

class TPen : public TGraphicsObject {
    QUIZ_CLASS(TPen, TGraphicsObject);

public:
    TPen() = default;
    ~TPen() override;
    void Assign(TPersistent* source) override;

    HPEN Handle() const;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    int Width() const { return width_; }
    void SetWidth(int width);
    // The binary raster operation (R2_*) of the mode.
    int Rop2() const;

protected:
    void Changed() override;

private:
    TColor color_ = clBlack;
    TPenMode mode_ = pmCopy;
    TPenStyle style_ = psSolid;
    int width_ = 1;
    mutable HPEN handle_;
};

class TBrush : public TGraphicsObject {
    QUIZ_CLASS(TBrush, TGraphicsObject);

public:
    TBrush() = default;
    ~TBrush() override;
    void Assign(TPersistent* source) override;

    // The platform brush; a clear brush is the hollow stock brush.
    HBRUSH Handle() const;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    // A pattern bitmap (not owned; the brush uses it until it is set to null). It takes precedence
    // over the style, as on the platform.
    TBitmap* Bitmap() const { return bitmap_; }
    void SetBitmap(TBitmap* bitmap);

protected:
    void Changed() override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBitmap* bitmap_ = nullptr;
    mutable HBRUSH handle_;
};

// The default screen font of the framework's controls.
inline constexpr const char* kDefaultFontName = "MS Sans Serif";
inline constexpr int kDefaultFontHeight = -11;
