#include "skin/SeBitmapBoxObject.h"

#include "framework/ClassBuilder.h"
#include "skin/SeBitmapObject.h"

using namespace se;

QUIZ_CLASS_INFO(TSeBitmapBoxObject) {
    c.property("BorderTileStyle", &TSeBitmapBoxObject::BorderTileStyle, &TSeBitmapBoxObject::SetBorderTileStyle);
}

QUIZ_CLASS_INFO(TSeActiveBitmapBoxObject) {
    c.property("FocusedBitmap", &TSeActiveBitmapBoxObject::FocusedBitmap, &TSeActiveBitmapBoxObject::SetFocusedBitmap);
}

QUIZ_CLASS_INFO(TSeButtonBitmapBoxObject) {
    c.property("HotBitmap", &TSeButtonBitmapBoxObject::HotBitmap, &TSeButtonBitmapBoxObject::SetHotBitmap);
    c.property("FocusedBitmap", &TSeButtonBitmapBoxObject::FocusedBitmap, &TSeButtonBitmapBoxObject::SetFocusedBitmap);
    c.property("PressedBitmap", &TSeButtonBitmapBoxObject::PressedBitmap, &TSeButtonBitmapBoxObject::SetPressedBitmap);
    c.property("DisabledBitmap", &TSeButtonBitmapBoxObject::DisabledBitmap,
               &TSeButtonBitmapBoxObject::SetDisabledBitmap);
}

TSeBitmapBoxObject::TSeBitmapBoxObject(TComponent* owner) : TSeBitmapSkinObject(owner) {}

void TSeBitmapBoxObject::DrawBox(HDC dc, const TseBitmapLink& link) {
    if (!link.IsUsable() || Width() <= 0 || Height() <= 0) return;
    const Margins m{MarginLeft(), MarginTop(), MarginRight(), MarginBottom()};
    if (m.none()) {
        DrawPicture(dc, link);
        return;
    }
    const bool keyed = link.Masked();
    drawLinkFrame(dc, link, BoundsRect(), m, TileStyle(), borderTileStyle_, {keyed, keyed, keyed});
    DrawText(dc);
}

void TSeBitmapBoxObject::Draw(HDC dc) {
    DrawBox(dc, *Bitmap());
}

void TSeBitmapBoxObject::Assign(TPersistent* source) {
    TSeBitmapSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeBitmapBoxObject*>(source)) borderTileStyle_ = src->borderTileStyle_;
}

TSeActiveBitmapBoxObject::TSeActiveBitmapBoxObject(TComponent* owner)
    : TSeBitmapBoxObject(owner), focused_(new TseBitmapLink()) {}

void TSeActiveBitmapBoxObject::Draw(HDC dc) {
    if (!Bitmap()->IsUsable()) return;
    const bool hotLook = State() == osHot || State() == osFocused;
    DrawBox(dc, hotLook && focused_->IsUsable() ? *focused_ : *Bitmap());
}

void TSeActiveBitmapBoxObject::AfterLoad() {
    TSeBitmapBoxObject::AfterLoad();
    ResolveWholeLink(focused_);
}

void TSeActiveBitmapBoxObject::Assign(TPersistent* source) {
    TSeBitmapBoxObject::Assign(source);
    if (auto* src = dynamic_cast<TSeActiveBitmapBoxObject*>(source)) CopyLink(focused_, src->focused_.get());
}

TSeButtonBitmapBoxObject::TSeButtonBitmapBoxObject(TComponent* owner) : TSeBitmapBoxObject(owner) {}

void TSeButtonBitmapBoxObject::Draw(HDC dc) {
    if (!Bitmap()->IsUsable()) return;
    DrawBox(dc, links_.ForState(State(), *Bitmap()));
}

void TSeButtonBitmapBoxObject::AfterLoad() {
    TSeBitmapBoxObject::AfterLoad();
    links_.ForEach([this](TOwned<TseBitmapLink>& link) { ResolveWholeLink(link); });
}

void TSeButtonBitmapBoxObject::Assign(TPersistent* source) {
    TSeBitmapBoxObject::Assign(source);
    if (auto* src = dynamic_cast<TSeButtonBitmapBoxObject*>(source)) links_.Assign(src->links_);
}
