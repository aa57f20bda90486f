#include "framework/GraphicsObjects.h"

#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/IdentMap.h"
#include "framework/MathUtils.h"
#include "platform/gfx/Cp1251.h"

QUIZ_CLASS_INFO(TGraphicsObject) {}

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

// ---- TFont -------------------------------------------------------------------------------------

QUIZ_CLASS_INFO(TFont) {
    c.property("Charset", &TFont::Charset, &TFont::SetCharset).idents(CharsetIdents()).typeName("TFontCharset");
    c.color("Color", &TFont::Color, &TFont::SetColor);
    c.property("Height", &TFont::Height, &TFont::SetHeight);
    c.property("Name", &TFont::Name, &TFont::SetName).typeName("TFontName");
    c.property("Pitch", &TFont::Pitch, &TFont::SetPitch).defaultValue(fpDefault);
    // Height says the same; Size is for people, not for stored data.
    c.property("Size", &TFont::Size, &TFont::SetSize).stored(false);
    c.property("Style", &TFont::Style, &TFont::SetStyle);
}

TFont::TFont()
    : name_(kDefaultFontName), height_(kDefaultFontHeight), color_(clWindowText), charset_(DEFAULT_CHARSET) {}

TFont::~TFont() {
    if (handle_) DeleteObject(handle_);
}

void TFont::Assign(TPersistent* source) {
    if (auto* f = dynamic_cast<TFont*>(source)) {
        if (f == this) return;
        name_ = f->name_;
        // Heights are pixels, which do not depend on the density the source was made for.
        height_ = f->height_;
        color_ = f->color_;
        style_ = f->style_;
        charset_ = f->charset_;
        pitch_ = f->pitch_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

gfx::LogFont TFont::LogFont() const {
    gfx::LogFont lf;
    lf.height = height_;
    lf.weight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.italic = style_.Contains(fsItalic);
    lf.underline = style_.Contains(fsUnderline);
    lf.strikeOut = style_.Contains(fsStrikeOut);
    lf.charSet = charset_;
    lf.pitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    lf.faceName = gfx::ansiToUtf8(name_);
    return lf;
}

HFONT TFont::Handle() const {
    if (!handle_ || !gfx::Gdi::instance().font(handle_)) handle_ = CreateFontIndirect(LogFont());
    return handle_;
}

void TFont::SetHandle(HFONT font) {
    const gfx::FontObject* fo = gfx::Gdi::instance().font(font);
    if (!fo) return;
    const gfx::LogFont& lf = fo->desc;
    name_ = gfx::utf8ToAnsi(lf.faceName);
    height_ = lf.height;
    style_ = {};
    if (lf.weight >= FW_SEMIBOLD) style_.Include(fsBold);
    if (lf.italic) style_.Include(fsItalic);
    if (lf.underline) style_.Include(fsUnderline);
    if (lf.strikeOut) style_.Include(fsStrikeOut);
    charset_ = lf.charSet;
    const int pitch = lf.pitchAndFamily & 3;
    pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    Changed();
}

void TFont::SetName(const AnsiString& name) {
    if (name.empty() || name == name_) return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    Changed();
}

int TFont::Size() const {
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, pixelsPerInch_, 72));
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    // Colour is not part of the platform font; only listeners need to hear of it.
    TGraphicsObject::Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == charset_) return;
    charset_ = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    Changed();
}

bool TFont::SameAs(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
           charset_ == o.charset_ && pitch_ == o.pitch_;
}

void TFont::Changed() {
    const HFONT old = handle_;
    handle_ = HFONT();
    TGraphicsObject::Changed();
    if (old) DeleteObject(old);
}

// ---- TPen --------------------------------------------------------------------------------------

QUIZ_CLASS_INFO(TPen) {
    c.color("Color", &TPen::Color, &TPen::SetColor).defaultValue(clBlack);
    c.property("Mode", &TPen::Mode, &TPen::SetMode).defaultValue(pmCopy);
    c.property("Style", &TPen::Style, &TPen::SetStyle).defaultValue(psSolid);
    c.property("Width", &TPen::Width, &TPen::SetWidth).defaultValue(1);
}

TPen::~TPen() {
    if (handle_) DeleteObject(handle_);
}

void TPen::Assign(TPersistent* source) {
    if (auto* p = dynamic_cast<TPen*>(source)) {
        if (p == this) return;
        color_ = p->color_;
        mode_ = p->mode_;
        style_ = p->style_;
        width_ = p->width_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

HPEN TPen::Handle() const {
    if (!handle_ || !gfx::Gdi::instance().pen(handle_)) {
        static constexpr int kStyles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                          PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        handle_ = CreatePen(kStyles[style_], width_, ColorToRGB(color_));
    }
    return handle_;
}

int TPen::Rop2() const {
    static constexpr int kRops[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                    R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                    R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                    R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    return kRops[mode_];
}

void TPen::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TPen::SetMode(TPenMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TPen::SetWidth(int width) {
    if (width < 0 || width == width_) return;
    width_ = width;
    Changed();
}

void TPen::Changed() {
    const HPEN old = handle_;
    handle_ = HPEN();
    TGraphicsObject::Changed();
    if (old) DeleteObject(old);
}

// ---- TBrush ------------------------------------------------------------------------------------

QUIZ_CLASS_INFO(TBrush) {
    c.color("Color", &TBrush::Color, &TBrush::SetColor).defaultValue(clWhite);
    c.property("Style", &TBrush::Style, &TBrush::SetStyle).defaultValue(bsSolid);
}

TBrush::~TBrush() {
    if (handle_) DeleteObject(handle_);
}

void TBrush::Assign(TPersistent* source) {
    if (auto* b = dynamic_cast<TBrush*>(source)) {
        if (b == this) return;
        color_ = b->color_;
        style_ = b->style_;
        bitmap_ = b->bitmap_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

HBRUSH TBrush::Handle() const {
    if (handle_ && gfx::Gdi::instance().brush(handle_)) return handle_;
    handle_ = HBRUSH();
    if (bitmap_ && !bitmap_->Empty()) {
        handle_ = CreatePatternBrush(bitmap_->Handle());
    } else if (style_ == bsClear) {
        return HBRUSH(GetStockObject(NULL_BRUSH));
    } else if (style_ == bsSolid) {
        handle_ = CreateSolidBrush(ColorToRGB(color_));
    } else {
        static constexpr int kHatches[] = {
            0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
        handle_ = CreateHatchBrush(kHatches[style_], ColorToRGB(color_));
    }
    return handle_;
}

void TBrush::SetColor(TColor color) {
    if (color == color_ && style_ != bsClear) return;
    color_ = color;
    // A colour makes a clear brush solid again, as the platform's brushes behave for the framework.
    if (style_ == bsClear) style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_ && !bitmap_) return;
    style_ = style;
    bitmap_ = nullptr;
    Changed();
}

void TBrush::SetBitmap(TBitmap* bitmap) {
    if (bitmap == bitmap_) return;
    bitmap_ = bitmap;
    Changed();
}

void TBrush::Changed() {
    const HBRUSH old = handle_;
    handle_ = HBRUSH();
    TGraphicsObject::Changed();
    if (old) DeleteObject(old);
}
