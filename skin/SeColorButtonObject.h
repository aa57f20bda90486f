#pragma once
// TSeColorButtonObject: a button of the second family drawn from colours alone: in the hot,
// pressed, focused and disabled states its fill and font become that state's.
#include "skin/SeSkinObject.h"

class TSeColorButtonObject : public TSeSkinObject {
    QUIZ_CLASS(TSeColorButtonObject, TSeSkinObject);

public:
    explicit TSeColorButtonObject(TComponent* owner = nullptr);

    // Published after the base's: HotColor, HotFont, PressedColor, PressedFont, FocusedColor,
    // FocusedFont, DisabledColor, DisabledFont.
    TColor HotColor() const { return hotColor_; }
    void SetHotColor(TColor v) { hotColor_ = v; }
    TSeFont* HotFont() const { return hotFont_.get(); }
    void SetHotFont(TSeFont* v) { hotFont_->Assign(v); }
    TColor PressedColor() const { return pressedColor_; }
    void SetPressedColor(TColor v) { pressedColor_ = v; }
    TSeFont* PressedFont() const { return pressedFont_.get(); }
    void SetPressedFont(TSeFont* v) { pressedFont_->Assign(v); }
    TColor FocusedColor() const { return focusedColor_; }
    void SetFocusedColor(TColor v) { focusedColor_ = v; }
    TSeFont* FocusedFont() const { return focusedFont_.get(); }
    void SetFocusedFont(TSeFont* v) { focusedFont_->Assign(v); }
    TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(TColor v) { disabledColor_ = v; }
    TSeFont* DisabledFont() const { return disabledFont_.get(); }
    void SetDisabledFont(TSeFont* v) { disabledFont_->Assign(v); }

    void Draw(HDC dc) override;
    void Assign(TPersistent* source) override;

private:
    TColor hotColor_ = clBlack, pressedColor_ = clBlack, focusedColor_ = clBlack, disabledColor_ = clBlack;
    TOwned<TSeFont> hotFont_, pressedFont_, focusedFont_, disabledFont_;
};
