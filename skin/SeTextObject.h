#pragma once
// TSeTextObject: a skin object whose text changes font with the interaction state (a button's
// caption: hot, focused, pressed, disabled).
#include "skin/SeSkinObject.h"

class TSeTextObject : public TSeSkinObject {
    QUIZ_CLASS(TSeTextObject, TSeSkinObject);

public:
    explicit TSeTextObject(TComponent* owner = nullptr);

    // Published after the base's: FontHot, FontFocused, FontPressed, FontDisabled.
    TSeFont* FontHot() const { return hot_.get(); }
    void SetFontHot(TSeFont* v) { hot_->Assign(v); }
    TSeFont* FontFocused() const { return focused_.get(); }
    void SetFontFocused(TSeFont* v) { focused_->Assign(v); }
    TSeFont* FontPressed() const { return pressed_.get(); }
    void SetFontPressed(TSeFont* v) { pressed_->Assign(v); }
    TSeFont* FontDisabled() const { return disabled_.get(); }
    void SetFontDisabled(TSeFont* v) { disabled_->Assign(v); }

    TSeFont* GetFont() override;
    void Draw(HDC dc) override;
    void ChangeHue(int delta) override;
    void SetFontCharset(int charset) override;
    void Assign(TPersistent* source) override;

private:
    TOwned<TSeFont> hot_, focused_, pressed_, disabled_;
};
