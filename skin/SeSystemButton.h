#pragma once
// TSeSystemButton: a frame button of a skinned form (close, minimise, maximise, restore, roll
// up/down, tray, help, system menu, custom). It shows or hides itself by the window state and the
// form's border icons, tracks hot and pressed under the mouse, runs its action on the hosting form
// when released, and draws its hot and pressed pictures while the window is active. The system
// menu button draws the window's icon instead.
#include "skin/SeActiveBitmap.h"
#include "skin/SeSysButtonLogic.h"

class TSeSystemButton : public TSeActiveBitmap {
    QUIZ_CLASS(TSeSystemButton, TSeActiveBitmap);

public:
    explicit TSeSystemButton(TComponent* owner = nullptr);

    // Published after the base's: Action, BitmapHot, BitmapPressed.
    se::TSeAction Action() const { return action_; }
    void SetAction(se::TSeAction v) { action_ = v; }
    TseBitmapLink* BitmapHot() const { return hot_.get(); }
    void SetBitmapHot(TseBitmapLink* v) { hot_->Assign(v); }
    TseBitmapLink* BitmapPressed() const { return pressed_.get(); }
    void SetBitmapPressed(TseBitmapLink* v) { pressed_->Assign(v); }

    se::SysButtonPress PressState() const { return press_.State(); }

    void SetState(se::TSeObjectState state) override;
    void AfterLoad() override;
    void Draw(HDC dc) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(se::TSeMouseButton button, int x, int y) override;
    void MouseMove(se::TSeShiftState shift, int x, int y) override;
    void MouseUp(se::TSeMouseButton button, int x, int y) override;
    void DblClick(se::TSeMouseButton button, int x, int y) override;
    void Assign(TPersistent* source) override;

    // The small-icon size of the system menu button's icon.
    static constexpr int kSmallIconSize = 16;

private:
    void setChildrenState(se::TSeObjectState state);

    se::TSeAction action_ = se::sbaNone;
    TOwned<TseBitmapLink> hot_, pressed_;
    se::SysButtonPressMachine press_;
};
