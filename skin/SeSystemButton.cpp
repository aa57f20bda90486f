#include "skin/SeSystemButton.h"

#include "framework/ClassBuilder.h"

using namespace se;

QUIZ_CLASS_INFO(TSeSystemButton) {
    c.property("Action", &TSeSystemButton::Action, &TSeSystemButton::SetAction);
    c.property("BitmapHot", &TSeSystemButton::BitmapHot, &TSeSystemButton::SetBitmapHot);
    c.property("BitmapPressed", &TSeSystemButton::BitmapPressed, &TSeSystemButton::SetBitmapPressed);
}

TSeSystemButton::TSeSystemButton(TComponent* owner)
    : TSeActiveBitmap(owner), hot_(new TseBitmapLink()), pressed_(new TseBitmapLink()) {
    SetKind(skSysButton);
}

void TSeSystemButton::SetState(TSeObjectState state) {
    TSeActiveBitmap::SetState(state);
    if (ISeSkinForm* form = GetForm()) UpdateSysButtonVisibility(*this, action_, state, *form);
}

void TSeSystemButton::AfterLoad() {
    TSeActiveBitmap::AfterLoad();
    ResolveLink(hot_);
    ResolveLink(pressed_);
}

void TSeSystemButton::setChildrenState(TSeObjectState state) {
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->SetState(state);
}

void TSeSystemButton::Draw(HDC dc) {
    if (!Visible() || Width() <= 0 || Height() <= 0) return;
    if (action_ == sbaSysMenu) {
        if (ISeSkinForm* form = GetForm())
            form->SkinDrawIcon(dc, gfx::Rect::fromSize(Left(), Top(), kSmallIconSize, kSmallIconSize));
        return;
    }
    if (!Active()) {
        setChildrenState(osDisabled);
        TSeActiveBitmap::Draw(dc);
        setChildrenState(osNormal);
        return;
    }
    if (press_.State() == SysButtonPress::None) {
        TSeActiveBitmap::Draw(dc);
        return;
    }
    const bool pressed = press_.State() == SysButtonPress::Pressed;
    const TseBitmapLink& link = pressed ? *pressed_ : *hot_;
    setChildrenState(pressed ? osPressed : osHot);
    SetActive(false);
    if (link.IsUsable())
        DrawWithLink(dc, link);
    else
        TSeActiveBitmap::Draw(dc);
    SetActive(true);
    setChildrenState(osNormal);
}

void TSeSystemButton::MouseEnter() {
    press_.MouseEnter(*this);
}

void TSeSystemButton::MouseLeave() {
    press_.MouseLeave(*this);
}

void TSeSystemButton::MouseDown(TSeMouseButton button, int, int) {
    press_.MouseDown(*this, button);
}

void TSeSystemButton::MouseMove(TSeShiftState shift, int, int) {
    press_.MouseMove(*this, shift);
}

void TSeSystemButton::MouseUp(TSeMouseButton button, int, int) {
    if (press_.MouseUp(*this, button)) RunSysButtonAction(*this, action_, GetForm());
}

void TSeSystemButton::DblClick(TSeMouseButton button, int, int) {
    if (button == mbLeft && action_ == sbaSysMenu)
        if (ISeSkinForm* form = GetForm()) form->SkinClose();
}

void TSeSystemButton::Assign(TPersistent* source) {
    TSeActiveBitmap::Assign(source);
    if (auto* src = dynamic_cast<TSeSystemButton*>(source)) {
        action_ = src->action_;
        CopyLink(hot_, src->hot_.get());
        CopyLink(pressed_, src->pressed_.get());
    }
}
