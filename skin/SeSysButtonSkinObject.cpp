#include "skin/SeSysButtonSkinObject.h"

#include "framework/ClassBuilder.h"
#include "skin/SeBitmapObject.h"
#include "skin/SeRollPanelObject.h"
#include "skin/SeSystemButton.h"

using namespace se;

QUIZ_CLASS_INFO(TSeSysButtonSkinObject) {
    c.property("Action", &TSeSysButtonSkinObject::Action, &TSeSysButtonSkinObject::SetAction);
    c.property("BitmapHover", &TSeSysButtonSkinObject::BitmapHover, &TSeSysButtonSkinObject::SetBitmapHover);
    c.property("BitmapDown", &TSeSysButtonSkinObject::BitmapDown, &TSeSysButtonSkinObject::SetBitmapDown);
    c.property("RollPanel", &TSeSysButtonSkinObject::RollPanel, &TSeSysButtonSkinObject::SetRollPanel).noDefault();
}

TSeSysButtonSkinObject::TSeSysButtonSkinObject(TComponent* owner)
    : TSeBitmapSkinObject(owner), hover_(new TseBitmapLink()), down_(new TseBitmapLink()) {
    SetKind(skSysButton);
}

void TSeSysButtonSkinObject::SetState(TSeObjectState state) {
    TSeBitmapSkinObject::SetState(state);
    if (ISeSkinForm* form = GetForm()) UpdateSysButtonVisibility(*this, action_, state, *form);
}

void TSeSysButtonSkinObject::AfterLoad() {
    TSeBitmapSkinObject::AfterLoad();
    ResolveWholeLink(hover_);
    ResolveWholeLink(down_);
}

void TSeSysButtonSkinObject::Draw(HDC dc) {
    if (Width() <= 0 || Height() <= 0) return;
    if (action_ == sbaSysMenu) {
        if (ISeSkinForm* form = GetForm())
            form->SkinDrawIcon(dc, gfx::Rect::fromSize(Left(), Top(), TSeSystemButton::kSmallIconSize,
                                                       TSeSystemButton::kSmallIconSize));
        return;
    }
    const TseBitmapLink* link = Bitmap();
    if (press_.State() == SysButtonPress::Hot && hover_->IsUsable()) link = hover_.get();
    if (press_.State() == SysButtonPress::Pressed && down_->IsUsable()) link = down_.get();
    if (!link->IsUsable()) return;
    DrawPicture(dc, *link);
}

void TSeSysButtonSkinObject::MouseEnter() {
    press_.MouseEnter(*this);
}

void TSeSysButtonSkinObject::MouseLeave() {
    press_.MouseLeave(*this);
}

void TSeSysButtonSkinObject::MouseDown(TSeMouseButton button, int, int) {
    press_.MouseDown(*this, button);
}

void TSeSysButtonSkinObject::MouseMove(TSeShiftState shift, int, int) {
    press_.MouseMove(*this, shift);
}

void TSeSysButtonSkinObject::MouseUp(TSeMouseButton button, int, int) {
    if (press_.MouseUp(*this, button)) runAction();
}

void TSeSysButtonSkinObject::DblClick(TSeMouseButton button, int, int) {
    if (button == mbLeft && action_ == sbaSysMenu)
        if (ISeSkinForm* form = GetForm()) form->SkinClose();
}

void TSeSysButtonSkinObject::runAction() {
    if (action_ != sbaRollPanel) {
        RunSysButtonAction(*this, action_, GetForm());
        return;
    }
    TSeSkinObject* top = this;
    while (TSeSkinObject* parent = top->ParentObject()) top = parent;
    if (auto* panel = dynamic_cast<TSeRollPanelObject*>(top->FindObjectByName(rollPanel_))) panel->Roll();
}

void TSeSysButtonSkinObject::Assign(TPersistent* source) {
    TSeBitmapSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeSysButtonSkinObject*>(source)) {
        action_ = src->action_;
        CopyLink(hover_, src->hover_.get());
        CopyLink(down_, src->down_.get());
        rollPanel_ = src->rollPanel_;
    }
}
