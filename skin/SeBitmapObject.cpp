#include "skin/SeBitmapObject.h"

#include "framework/ClassBuilder.h"
#include "skin/SeBitmap.h"
#include "skin/SeBitmapList.h"

using namespace se;

QUIZ_CLASS_INFO(TSeBitmapObject) {
    c.property("Bitmap", &TSeBitmapObject::Bitmap, &TSeBitmapObject::SetBitmap);
    c.property("BorderTileStyle", &TSeBitmapObject::BorderTileStyle, &TSeBitmapObject::SetBorderTileStyle);
    c.property("MaskedBorder", &TSeBitmapObject::MaskedBorder, &TSeBitmapObject::SetMaskedBorder);
    c.property("MaskedAngles", &TSeBitmapObject::MaskedAngles, &TSeBitmapObject::SetMaskedAngles);
    c.property("TileStyle", &TSeBitmapObject::TileStyle, &TSeBitmapObject::SetTileStyle);
}

void CopyLink(TOwned<TseBitmapLink>& target, const TseBitmapLink* source) {
    if (!target) target.reset(new TseBitmapLink());
    if (source) target->Assign(const_cast<TseBitmapLink*>(source));
}

const TseBitmapLink& TseStateLinks::ForState(TSeObjectState state, const TseBitmapLink& normal) const {
    const TseBitmapLink* link = nullptr;
    switch (state) {
        case osFocused:
            link = focused.get();
            break;
        case osHot:
            link = hot.get();
            break;
        case osDisabled:
            link = disabled.get();
            break;
        case osPressed:
            link = pressed.get();
            break;
        default:
            break;
    }
    return link && link->IsUsable() ? *link : normal;
}

void TseStateLinks::Assign(const TseStateLinks& source) {
    CopyLink(hot, source.hot.get());
    CopyLink(focused, source.focused.get());
    CopyLink(pressed, source.pressed.get());
    CopyLink(disabled, source.disabled.get());
}

bool SeSeeThroughBitmap(const TSeSkinObject* object) {
    const auto* bitmapObject = dynamic_cast<const TSeBitmapObject*>(object);
    const TseBitmapLink* link = bitmapObject ? bitmapObject->Bitmap() : nullptr;
    return link && (link->Masked() || link->MaskedBorder() || link->MaskedAngles());
}

TSeBitmapObject::TSeBitmapObject(TComponent* owner) : TSeSkinObject(owner), bitmap_(new TseBitmapLink()) {}

Margins TSeBitmapObject::FrameMargins() const {
    return {MarginLeft(), MarginTop(), MarginRight(), MarginBottom()};
}

void ResolveLinkIn(const TseBitmapList* list, TOwned<TseBitmapLink>& link, const Margins& m) {
    if (!list) return;
    if (TOwned<TseBitmapLink> found = list->FindLink(link->Name(), link->Rect())) {
        link = std::move(found);
        link->AnalyzeMask(m.left, m.top, m.right, m.bottom);
    }
}

void TSeBitmapObject::ResolveLink(TOwned<TseBitmapLink>& link) {
    ResolveLinkIn(BitmapList(), link, FrameMargins());
}

void TSeBitmapObject::AfterLoad() {
    TSeSkinObject::AfterLoad();
    ResolveLink(bitmap_);
}

void TSeBitmapObject::DrawWithLink(HDC dc, const TseBitmapLink& link) {
    if (!Visible() || Width() <= 0 || Height() <= 0 || !link.IsUsable()) return;
    const Margins m = FrameMargins();
    if (m.none()) {
        // Without a fill colour a frameless bitmap object paints as a plain object.
        if (Color() == clNone) {
            TSeSkinObject::Draw(dc);
            return;
        }
        drawLinkWhole(dc, link, BoundsRect(), tileStyle_, link.Masked());
    } else {
        drawLinkFrame(dc, link, BoundsRect(), m, tileStyle_, borderTileStyle_,
                      {link.Masked(), link.MaskedBorder(), link.MaskedAngles()});
    }
    DrawText(dc);
    AlignChildren();
    DrawChildren(dc);
}

void TSeBitmapObject::Draw(HDC dc) {
    DrawWithLink(dc, *bitmap_);
}

HRGN TSeBitmapObject::CreateRegion() {
    if (Width() <= 0 || Height() <= 0) return HRGN();
    if (bitmap_->IsUsable() && Kind() != skClient && Masked()) return DrawnRegion();
    return TSeSkinObject::CreateRegion();
}

void TSeBitmapObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeBitmapObject*>(source)) {
        CopyLink(bitmap_, src->bitmap_.get());
        borderTileStyle_ = src->borderTileStyle_;
        maskedBorder_ = src->maskedBorder_;
        maskedAngles_ = src->maskedAngles_;
        tileStyle_ = src->tileStyle_;
    }
}
