#include "skin/SeButtonObject.h"

#include "framework/ClassBuilder.h"

using namespace se;

QUIZ_CLASS_INFO(TSeButtonObject) {
    c.property("BitmapHot", &TSeButtonObject::BitmapHot, &TSeButtonObject::SetBitmapHot);
    c.property("BitmapFocused", &TSeButtonObject::BitmapFocused, &TSeButtonObject::SetBitmapFocused);
    c.property("BitmapPressed", &TSeButtonObject::BitmapPressed, &TSeButtonObject::SetBitmapPressed);
    c.property("BitmapDisabled", &TSeButtonObject::BitmapDisabled, &TSeButtonObject::SetBitmapDisabled);
}

TSeButtonObject::TSeButtonObject(TComponent* owner) : TSeBitmapObject(owner) {}

const TseBitmapLink& TSeButtonObject::LinkForState(TSeObjectState state) const {
    return links_.ForState(state, *Bitmap());
}

void TSeButtonObject::Draw(HDC dc) {
    if (!Bitmap()->IsUsable()) return;
    DrawWithLink(dc, LinkForState(State()));
}

void TSeButtonObject::AfterLoad() {
    TSeBitmapObject::AfterLoad();
    links_.ForEach([this](TOwned<TseBitmapLink>& link) { ResolveLink(link); });
}

void TSeButtonObject::Assign(TPersistent* source) {
    TSeBitmapObject::Assign(source);
    if (auto* src = dynamic_cast<TSeButtonObject*>(source)) links_.Assign(src->links_);
}
