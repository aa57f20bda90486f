#include "skin/SeColorButtonObject.h"

#include "framework/ClassBuilder.h"

using namespace se;

QUIZ_CLASS_INFO(TSeColorButtonObject) {
    c.color("HotColor", &TSeColorButtonObject::HotColor, &TSeColorButtonObject::SetHotColor);
    c.property("HotFont", &TSeColorButtonObject::HotFont, &TSeColorButtonObject::SetHotFont);
    c.color("PressedColor", &TSeColorButtonObject::PressedColor, &TSeColorButtonObject::SetPressedColor);
    c.property("PressedFont", &TSeColorButtonObject::PressedFont, &TSeColorButtonObject::SetPressedFont);
    c.color("FocusedColor", &TSeColorButtonObject::FocusedColor, &TSeColorButtonObject::SetFocusedColor);
    c.property("FocusedFont", &TSeColorButtonObject::FocusedFont, &TSeColorButtonObject::SetFocusedFont);
    c.color("DisabledColor", &TSeColorButtonObject::DisabledColor, &TSeColorButtonObject::SetDisabledColor);
    c.property("DisabledFont", &TSeColorButtonObject::DisabledFont, &TSeColorButtonObject::SetDisabledFont);
}

TSeColorButtonObject::TSeColorButtonObject(TComponent* owner)
    : TSeSkinObject(owner),
      hotFont_(new TSeFont()),
      pressedFont_(new TSeFont()),
      focusedFont_(new TSeFont()),
      disabledFont_(new TSeFont()) {}

void TSeColorButtonObject::Draw(HDC dc) {
    if (Width() <= 0 || Height() <= 0) return;
    const TColor* color = nullptr;
    TSeFont* font = nullptr;
    switch (State()) {
        case osHot:
            color = &hotColor_, font = hotFont_.get();
            break;
        case osPressed:
            color = &pressedColor_, font = pressedFont_.get();
            break;
        case osFocused:
            color = &focusedColor_, font = focusedFont_.get();
            break;
        case osDisabled:
            color = &disabledColor_, font = disabledFont_.get();
            break;
        default:
            break;
    }
    // The object's own Color and Font are untouched: the state's pair stands in for one draw.
    DrawOverride look(*this, color, font);
    TSeSkinObject::Draw(dc);
}

void TSeColorButtonObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeColorButtonObject*>(source)) {
        hotColor_ = src->hotColor_;
        hotFont_->Assign(src->hotFont_.get());
        pressedColor_ = src->pressedColor_;
        pressedFont_->Assign(src->pressedFont_.get());
        focusedColor_ = src->focusedColor_;
        focusedFont_->Assign(src->focusedFont_.get());
        disabledColor_ = src->disabledColor_;
        disabledFont_->Assign(src->disabledFont_.get());
    }
}
