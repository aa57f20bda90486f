#include "skin/SeBitmapSkinObject.h"

#include "framework/ClassBuilder.h"
#include "skin/SeBitmap.h"
#include "skin/SeBitmapList.h"
#include "skin/SeBitmapObject.h"

using namespace se;

QUIZ_CLASS_INFO(TSeBitmapSkinObject) {
    c.property("Bitmap", &TSeBitmapSkinObject::Bitmap, &TSeBitmapSkinObject::SetBitmap);
    c.property("TileStyle", &TSeBitmapSkinObject::TileStyle, &TSeBitmapSkinObject::SetTileStyle);
}

QUIZ_CLASS_INFO(TSeFormBitmapSkinObject) {
    c.property("InactiveBitmap", &TSeFormBitmapSkinObject::InactiveBitmap, &TSeFormBitmapSkinObject::SetInactiveBitmap);
}

TSeBitmapSkinObject::TSeBitmapSkinObject(TComponent* owner) : TSeSkinObject(owner), bitmap_(new TseBitmapLink()) {}

void TSeBitmapSkinObject::ResolveWholeLink(TOwned<TseBitmapLink>& link) {
    ResolveLinkIn(BitmapList(), link, {});
}

void TSeBitmapSkinObject::AfterLoad() {
    TSeSkinObject::AfterLoad();
    ResolveWholeLink(bitmap_);
}

void TSeBitmapSkinObject::DrawPicture(HDC dc, const TseBitmapLink& link) {
    drawLinkWhole(dc, link, BoundsRect(), tileStyle_, link.Masked());
    DrawText(dc);
}

void TSeBitmapSkinObject::Draw(HDC dc) {
    if (!bitmap_->IsUsable() || Width() <= 0 || Height() <= 0) return;
    DrawPicture(dc, *bitmap_);
}

HRGN TSeBitmapSkinObject::CreateRegion() {
    if (!bitmap_->IsUsable() || Width() <= 0 || Height() <= 0) return HRGN();
    if (Kind() == skClient) return TSeSkinObject::CreateRegion();
    return DrawnRegion();
}

void TSeBitmapSkinObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeBitmapSkinObject*>(source)) {
        CopyLink(bitmap_, src->bitmap_.get());
        tileStyle_ = src->tileStyle_;
    }
}

TSeFormBitmapSkinObject::TSeFormBitmapSkinObject(TComponent* owner)
    : TSeBitmapSkinObject(owner), inactive_(new TseBitmapLink()) {}

void TSeFormBitmapSkinObject::Draw(HDC dc) {
    if (!Active() && inactive_->IsUsable()) {
        if (Width() <= 0 || Height() <= 0) return;
        DrawPicture(dc, *inactive_);
        return;
    }
    TSeBitmapSkinObject::Draw(dc);
}

void TSeFormBitmapSkinObject::AfterLoad() {
    TSeBitmapSkinObject::AfterLoad();
    ResolveWholeLink(inactive_);
}

void TSeFormBitmapSkinObject::Assign(TPersistent* source) {
    TSeBitmapSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeFormBitmapSkinObject*>(source)) CopyLink(inactive_, src->inactive_.get());
}
