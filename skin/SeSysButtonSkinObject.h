#pragma once
// TSeSysButtonSkinObject: the older frame button of the second family. Visibility, the pressed
// state machine, the system menu icon and the actions are those of TSeSystemButton; its pictures
// are one per pressed state (Bitmap, BitmapHover, BitmapDown) drawn whole, with no active look.
// Action sbaRollPanel rolls the TSeRollPanelObject named by RollPanel in the same skin object.
#include "skin/SeBitmapSkinObject.h"
#include "skin/SeSysButtonLogic.h"

class TSeSysButtonSkinObject : public TSeBitmapSkinObject {
    QUIZ_CLASS(TSeSysButtonSkinObject, TSeBitmapSkinObject);

public:
    explicit TSeSysButtonSkinObject(TComponent* owner = nullptr);

    // Published after the base's: Action, BitmapHover, BitmapDown, RollPanel.
    se::TSeAction Action() const { return action_; }
    void SetAction(se::TSeAction v) { action_ = v; }
    TseBitmapLink* BitmapHover() const { return hover_.get(); }
    void SetBitmapHover(TseBitmapLink* v) { hover_->Assign(v); }
    TseBitmapLink* BitmapDown() const { return down_.get(); }
    void SetBitmapDown(TseBitmapLink* v) { down_->Assign(v); }
    const AnsiString& RollPanel() const { return rollPanel_; }
    void SetRollPanel(const AnsiString& v) { rollPanel_ = v; }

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

private:
    void runAction();

    se::TSeAction action_ = se::sbaNone;
    TOwned<TseBitmapLink> hover_, down_;
    AnsiString rollPanel_;
    se::SysButtonPressMachine press_;
};
