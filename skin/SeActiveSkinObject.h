#pragma once
// TSeActiveSkinObject: a colour object of the second family that lights up under the mouse: in
// the hot and focused states it draws with ActiveColor and ActiveFont; entering and leaving set
// those states on its subtree.
#include "skin/SeSkinObject.h"

class TSeActiveSkinObject : public TSeSkinObject {
    QUIZ_CLASS(TSeActiveSkinObject, TSeSkinObject);

public:
    explicit TSeActiveSkinObject(TComponent* owner = nullptr);

    // Published after the base's: ActiveColor, ActiveFont.
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor v) { activeColor_ = v; }
    TSeFont* ActiveFont() const { return activeFont_.get(); }
    void SetActiveFont(TSeFont* v) { activeFont_->Assign(v); }

    void Draw(HDC dc) override;
    void ChangeHue(int delta) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Assign(TPersistent* source) override;

private:
    TColor activeColor_ = clBlack;
    TOwned<TSeFont> activeFont_;
};
