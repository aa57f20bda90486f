#include "skin/SeActiveSkinObject.h"

#include "framework/ClassBuilder.h"
#include "skin/SeHue.h"

using namespace se;

QUIZ_CLASS_INFO(TSeActiveSkinObject) {
    c.color("ActiveColor", &TSeActiveSkinObject::ActiveColor, &TSeActiveSkinObject::SetActiveColor);
    c.property("ActiveFont", &TSeActiveSkinObject::ActiveFont, &TSeActiveSkinObject::SetActiveFont);
}

TSeActiveSkinObject::TSeActiveSkinObject(TComponent* owner) : TSeSkinObject(owner), activeFont_(new TSeFont()) {}

void TSeActiveSkinObject::Draw(HDC dc) {
    if (Width() <= 0 || Height() <= 0) return;
    if (State() == osHot || State() == osFocused) {
        DrawOverride look(*this, &activeColor_, activeFont_.get());
        TSeSkinObject::Draw(dc);
        return;
    }
    TSeSkinObject::Draw(dc);
}

void TSeActiveSkinObject::ChangeHue(int delta) {
    TSeSkinObject::ChangeHue(delta);
    if (activeColor_ != clNone) activeColor_ = RotateHueColor(ColorToRGB(activeColor_), delta);
    if (activeFont_->Color() != clNone) activeFont_->SetColor(RotateHueColor(ColorToRGB(activeFont_->Color()), delta));
}

void TSeActiveSkinObject::MouseEnter() {
    SetState(osHot);
    Invalidate();
}

void TSeActiveSkinObject::MouseLeave() {
    SetState(osNormal);
    Invalidate();
}

void TSeActiveSkinObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeActiveSkinObject*>(source)) {
        activeColor_ = src->activeColor_;
        activeFont_->Assign(src->activeFont_.get());
    }
}
