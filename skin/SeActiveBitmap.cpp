#include "skin/SeActiveBitmap.h"

#include "framework/ClassBuilder.h"

using namespace se;

QUIZ_CLASS_INFO(TSeActiveBitmap) {
    c.property("ActiveBitmap", &TSeActiveBitmap::ActiveBitmap, &TSeActiveBitmap::SetActiveBitmap);
    c.property("ActiveFont", &TSeActiveBitmap::ActiveFont, &TSeActiveBitmap::SetActiveFont);
}

TSeActiveBitmap::TSeActiveBitmap(TComponent* owner)
    : TSeBitmapObject(owner), activeBitmap_(new TseBitmapLink()), activeFont_(new TSeFont()) {}

TSeFont* TSeActiveBitmap::GetFont() {
    return State() == osHot || State() == osFocused ? activeFont_.get() : TSeBitmapObject::GetFont();
}

const TseBitmapLink& TSeActiveBitmap::ActiveOrNormalLink() const {
    const bool active = Active() || State() == osHot || State() == osFocused;
    return active && activeBitmap_->IsUsable() ? *activeBitmap_ : *Bitmap();
}

void TSeActiveBitmap::Draw(HDC dc) {
    DrawWithLink(dc, ActiveOrNormalLink());
}

void TSeActiveBitmap::AfterLoad() {
    TSeBitmapObject::AfterLoad();
    ResolveLink(activeBitmap_);
}

void TSeActiveBitmap::SetFontCharset(int charset) {
    TSeBitmapObject::SetFontCharset(charset);
    activeFont_->SetCharset(charset);
}

void TSeActiveBitmap::Assign(TPersistent* source) {
    TSeBitmapObject::Assign(source);
    if (auto* src = dynamic_cast<TSeActiveBitmap*>(source)) {
        CopyLink(activeBitmap_, src->activeBitmap_.get());
        activeFont_->Assign(src->activeFont_.get());
    }
}
