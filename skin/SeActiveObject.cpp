#include "skin/SeActiveObject.h"

#include "framework/ClassBuilder.h"
#include "skin/SeHue.h"

using namespace se;

QUIZ_CLASS_INFO(TSeActiveObject) {
    c.color("ActiveColor", &TSeActiveObject::ActiveColor, &TSeActiveObject::SetActiveColor);
    c.property("ActiveFont", &TSeActiveObject::ActiveFont, &TSeActiveObject::SetActiveFont);
}

namespace {

bool interacting(TSeObjectState s) {
    return s == osHot || s == osPressed || s == osFocused;
}

}  // namespace

TSeActiveObject::TSeActiveObject(TComponent* owner) : TSeSkinObject(owner), activeFont_(new TSeFont()) {}

TSeFont* TSeActiveObject::GetFont() {
    return interacting(State()) ? activeFont_.get() : TSeSkinObject::GetFont();
}

void TSeActiveObject::Draw(HDC dc) {
    if (Active() || interacting(State())) {
        DrawOverride look(*this, &activeColor_, activeFont_.get());
        TSeSkinObject::Draw(dc);
        return;
    }
    TSeSkinObject::Draw(dc);
}

void TSeActiveObject::ChangeHue(int delta) {
    TSeSkinObject::ChangeHue(delta);
    if (activeColor_ != clNone) activeColor_ = RotateHueColor(ColorToRGB(activeColor_), delta);
    if (activeFont_->Color() != clNone) activeFont_->SetColor(RotateHueColor(ColorToRGB(activeFont_->Color()), delta));
}

void TSeActiveObject::SetFontCharset(int charset) {
    TSeSkinObject::SetFontCharset(charset);
    activeFont_->SetCharset(charset);
}

void TSeActiveObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeActiveObject*>(source)) {
        activeColor_ = src->activeColor_;
        activeFont_->Assign(src->activeFont_.get());
    }
}
