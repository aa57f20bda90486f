#include "skin/SeTextObject.h"

#include "framework/ClassBuilder.h"
#include "skin/SeHue.h"

using namespace se;

QUIZ_CLASS_INFO(TSeTextObject) {
    c.property("FontHot", &TSeTextObject::FontHot, &TSeTextObject::SetFontHot);
    c.property("FontFocused", &TSeTextObject::FontFocused, &TSeTextObject::SetFontFocused);
    c.property("FontPressed", &TSeTextObject::FontPressed, &TSeTextObject::SetFontPressed);
    c.property("FontDisabled", &TSeTextObject::FontDisabled, &TSeTextObject::SetFontDisabled);
}

TSeTextObject::TSeTextObject(TComponent* owner)
    : TSeSkinObject(owner),
      hot_(new TSeFont()),
      focused_(new TSeFont()),
      pressed_(new TSeFont()),
      disabled_(new TSeFont()) {}

TSeFont* TSeTextObject::GetFont() {
    switch (State()) {
        case osHot:
            return hot_.get();
        case osPressed:
            return pressed_.get();
        case osFocused:
            return focused_.get();
        case osDisabled:
            return disabled_.get();
        default:
            return TSeSkinObject::GetFont();
    }
}

void TSeTextObject::Draw(HDC dc) {
    DrawOverride font(*this, nullptr, GetFont());
    TSeSkinObject::Draw(dc);
}

void TSeTextObject::ChangeHue(int delta) {
    TSeSkinObject::ChangeHue(delta);
    for (TSeFont* f : {hot_.get(), focused_.get(), pressed_.get(), disabled_.get()})
        if (f->Color() != clNone) f->SetColor(RotateHueColor(ColorToRGB(f->Color()), delta));
}

void TSeTextObject::SetFontCharset(int charset) {
    TSeSkinObject::SetFontCharset(charset);
    for (TSeFont* f : {hot_.get(), focused_.get(), pressed_.get(), disabled_.get()}) f->SetCharset(charset);
}

void TSeTextObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeTextObject*>(source)) {
        hot_->Assign(src->hot_.get());
        focused_->Assign(src->focused_.get());
        pressed_->Assign(src->pressed_.get());
        disabled_->Assign(src->disabled_.get());
    }
}
