#pragma once
// TGameRollPanel: the game screen's roll-up panel until the skinned one lands. A caption bar with a
// roll button over a pale client area; rolled up, the panel is only its caption bar. Setting the
// rolled state to a new value calls OnBeforeRoll, changes the height (the caption bar or the stored
// open height) and calls OnRollup; setting the state it already has calls nothing. It rolls
// instantly. The skinned panel offers the same members, so the screen swaps one for the other.
#include "framework/Controls.h"

class TGameRollPanel : public TCustomControl {
    QUIZ_CLASS(TGameRollPanel, TCustomControl);

public:
    static constexpr int kCaptionHeight = 24;
    static constexpr int kRollButtonSize = 16;

    explicit TGameRollPanel(TComponent* owner);

    bool Rollup() const { return rollup_; }
    void SetRollup(bool value);
    // The height when open; kept from SetBounds while the panel is open.
    int NormalHeight() const { return normalHeight_; }
    void SetNormalHeight(int value);
    bool ShowRollButton() const { return showRollButton_; }
    void SetShowRollButton(bool value);
    // The roll button, in the panel's coordinates.
    TRect RollButtonRect() const;

    TNotifyEvent OnBeforeRoll;
    TNotifyEvent OnRollup;

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // The hand over the roll button, the arrow elsewhere.
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    bool rollup_ = false;
    bool showRollButton_ = true;
    bool rolling_ = false;
    int normalHeight_ = 0;
};
