#include "skin/SeFont.h"

#include "framework/ClassBuilder.h"
#include "framework/IdentMap.h"
#include "platform/gfx/Cp1251.h"

QUIZ_CLASS_INFO(TSeFont) {
    // Skin data stores every value of a font, the empty style set included.
    c.property("Charset", &TSeFont::Charset, &TSeFont::SetCharset).idents(CharsetIdents());
    c.color("Color", &TSeFont::Color, &TSeFont::SetColor);
    c.property("Height", &TSeFont::Height, &TSeFont::SetHeight);
    c.property("Name", &TSeFont::Name, &TSeFont::SetName).noDefault();
    c.property("Style", &TSeFont::Style, &TSeFont::SetStyle);
}

TSeFont::~TSeFont() {
    changed();
}

void TSeFont::changed() {
    if (handle_) DeleteObject(handle_);
    handle_ = HFONT();
}

void TSeFont::SetCharset(int value) {
    if (value == charset_) return;
    charset_ = value;
    changed();
}

void TSeFont::SetHeight(int value) {
    if (value == height_) return;
    height_ = value;
    changed();
}

void TSeFont::SetName(const AnsiString& value) {
    if (value == name_) return;
    name_ = value;
    changed();
}

void TSeFont::SetStyle(se::TFontStyles value) {
    if (value == style_) return;
    style_ = value;
    changed();
}

gfx::LogFont TSeFont::ToLogFont() const {
    gfx::LogFont lf;
    lf.height = height_;
    lf.weight = style_.Contains(se::fsBold) ? FW_BOLD : FW_NORMAL;
    lf.italic = style_.Contains(se::fsItalic);
    lf.underline = style_.Contains(se::fsUnderline);
    lf.strikeOut = style_.Contains(se::fsStrikeOut);
    lf.charSet = static_cast<uint8_t>(charset_);
    lf.faceName = gfx::ansiToUtf8(name_);
    return lf;
}

HFONT TSeFont::Handle() const {
    if (!handle_) handle_ = CreateFontIndirect(ToLogFont());
    return handle_;
}

void TSeFont::Assign(TPersistent* source) {
    if (auto* f = dynamic_cast<TSeFont*>(source)) {
        SetCharset(f->charset_);
        color_ = f->color_;
        SetHeight(f->height_);
        SetName(f->name_);
        SetStyle(f->style_);
        return;
    }
    TPersistent::Assign(source);
}

bool TSeFont::SameAs(const TSeFont& o) const {
    return charset_ == o.charset_ && color_ == o.color_ && height_ == o.height_ && name_ == o.name_ &&
           style_ == o.style_;
}

TSeFontSelection::TSeFontSelection(HDC dc, const TSeFont& font) : dc_(dc), previous_(SelectObject(dc, font.Handle())) {}

TSeFontSelection::~TSeFontSelection() {
    if (previous_) SelectObject(dc_, previous_);
}
