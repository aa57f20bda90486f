#pragma once
// TSeFont: the font of a skin object, stored under dotted names ("Font.Name", "Font.Height",
// "ActiveFont.Color"). It is a plain description (name, height, colour, styles, character set)
// that makes a drawing font on demand; skin objects draw on device contexts only, so they do not
// depend on the framework's control font. A skinned control copies the fields it needs into its
// canvas font.
#include "framework/Colors.h"
#include "framework/Persistent.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Text.h"
#include "skin/SeSkinTypes.h"

class TSeFont : public TPersistent {
    QUIZ_CLASS(TSeFont, TPersistent);

public:
    TSeFont() = default;
    ~TSeFont() override;

    // Published, in stored order.
    int Charset() const { return charset_; }
    void SetCharset(int value);
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }  // the colour does not change the drawing font
    // Below zero: the character height in pixels; above: the cell height.
    int Height() const { return height_; }
    void SetHeight(int value);
    const AnsiString& Name() const { return name_; }  // code page 1251
    void SetName(const AnsiString& value);
    se::TFontStyles Style() const { return style_; }
    void SetStyle(se::TFontStyles value);

    // The drawing font of this description, made on first use and kept until a field that shapes
    // the glyphs changes. Owned by the font.
    HFONT Handle() const;
    gfx::LogFont ToLogFont() const;

    // From another TSeFont: every field.
    void Assign(TPersistent* source) override;
    bool SameAs(const TSeFont& other) const;

private:
    void changed();

    int charset_ = DEFAULT_CHARSET;
    TColor color_ = clBlack;
    int height_ = -11;
    AnsiString name_ = "Arial";
    se::TFontStyles style_;
    mutable HFONT handle_;
};

// Selects a skin font into a context for a scope and puts the previous font back.
class TSeFontSelection {
public:
    TSeFontSelection(HDC dc, const TSeFont& font);
    ~TSeFontSelection();
    TSeFontSelection(const TSeFontSelection&) = delete;
    TSeFontSelection& operator=(const TSeFontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
