#include "skin/SeButtonObject.h"

#include "framework/ClassBuilder.h"

using namespace se;

QUIZ_CLASS_INFO(TSeButtonObject) {
    c.property("BitmapHot", &TSeButtonObject::BitmapHot, &TSeButtonObject::SetBitmapHot);
    c.property("BitmapFocused", &TSeButtonObject::BitmapFocused, &TSeButtonObject::SetBitmapFocused);
    c.property("BitmapPressed", &TSeButtonObject::BitmapPressed, &TSeButtonObject::SetBitmapPressed);
    c.property("BitmapDisabled", &TSeButtonObject::BitmapDisabled, &TSeButtonObject::SetBitmapDisabled);
}

TSeButtonObject::TSeButtonObject(TComponent* owner)
    : TSeBitmapObject(owner),
      hot_(new TseBitmapLink()),
      focused_(new TseBitmapLink()),
      pressed_(new TseBitmapLink()),
      disabled_(new TseBitmapLink()) {}

const TseBitmapLink& TSeButtonObject::LinkForState(TSeObjectState state) const {
    const TseBitmapLink* link = nullptr;
    switch (state) {
        case osFocused:
            link = focused_.get();
            break;
        case osHot:
            link = hot_.get();
            break;
        case osDisabled:
            link = disabled_.get();
            break;
        case osPressed:
            link = pressed_.get();
            break;
        default:
            break;
    }
    return link && link->IsUsable() ? *link : *Bitmap();
}

void TSeButtonObject::Draw(HDC dc) {
    if (!Bitmap()->IsUsable()) return;
    DrawWithLink(dc, LinkForState(State()));
}

void TSeButtonObject::AfterLoad() {
    TSeBitmapObject::AfterLoad();
    ResolveLink(hot_);
    ResolveLink(focused_);
    ResolveLink(pressed_);
    ResolveLink(disabled_);
}

void TSeButtonObject::Assign(TPersistent* source) {
    TSeBitmapObject::Assign(source);
    if (auto* src = dynamic_cast<TSeButtonObject*>(source)) {
        CopyLink(hot_, src->hot_.get());
        CopyLink(focused_, src->focused_.get());
        CopyLink(pressed_, src->pressed_.get());
        CopyLink(disabled_, src->disabled_.get());
    }
}
