#pragma once
// TSeActiveObject: a skin object with a second look for the active window and the hot, pressed
// and focused states: ActiveColor and ActiveFont replace Color and Font for such a draw (a list
// item highlighted, a menu line under the mouse).
#include "skin/SeSkinObject.h"

class TSeActiveObject : public TSeSkinObject {
    QUIZ_CLASS(TSeActiveObject, TSeSkinObject);

public:
    explicit TSeActiveObject(TComponent* owner = nullptr);

    // Published after the base's: ActiveColor, ActiveFont.
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor v) { activeColor_ = v; }
    TSeFont* ActiveFont() const { return activeFont_.get(); }
    void SetActiveFont(TSeFont* v) { activeFont_->Assign(v); }

    // ActiveFont in the hot, pressed and focused states.
    TSeFont* GetFont() override;
    void Draw(HDC dc) override;
    void ChangeHue(int delta) override;
    void SetFontCharset(int charset) override;
    void Assign(TPersistent* source) override;

private:
    TColor activeColor_ = clWhite;
    TOwned<TSeFont> activeFont_;
};
