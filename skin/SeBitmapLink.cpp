#include "skin/SeBitmapLink.h"

#include "framework/ClassBuilder.h"
#include "skin/SeBitmap.h"

QUIZ_CLASS_INFO(TseBitmapLink) {
    // Every value is stored, the empty name of a link without a bitmap included.
    c.property("Name", &TseBitmapLink::Name, &TseBitmapLink::SetName).noDefault();
    c.property("Left", &TseBitmapLink::Left, &TseBitmapLink::SetLeft);
    c.property("Top", &TseBitmapLink::Top, &TseBitmapLink::SetTop);
    c.property("Right", &TseBitmapLink::Right, &TseBitmapLink::SetRight);
    c.property("Bottom", &TseBitmapLink::Bottom, &TseBitmapLink::SetBottom);
}

bool TseBitmapLink::IsUsable() const {
    return image_ != nullptr && !rect_.empty();
}

void TseBitmapLink::AnalyzeMask(int marginLeft, int marginTop, int marginRight, int marginBottom) {
    masked_ = maskedBorder_ = maskedAngles_ = false;
    if (!image_ || image_->IsEmpty()) return;
    const gfx::Rect area = rect_.intersect(image_->BoundsRect());
    if (area.empty()) return;
    const int w = rect_.width(), h = rect_.height();
    const int l = marginLeft, t = marginTop, r = marginRight, b = marginBottom;
    const bool margins = l != 0 || t != 0 || r != 0 || b != 0;
    const gfx::Rect corners[4] = {{0, 0, l, t}, {w - r, 0, w, t}, {w - r, h - b, w, h}, {0, h - b, l, h}};
    const gfx::Rect edges[4] = {{l, 0, w - r, t}, {l, h - b, w - r, h}, {0, t, l, h - b}, {w - r, t, w, h - b}};
    const gfx::Rect centre{l, t, w - r, h - b};

    for (int y = area.top; y < area.bottom; ++y) {
        const se::Pixel* row = image_->Bits() + static_cast<size_t>(y) * image_->Width();
        for (int x = area.left; x < area.right; ++x) {
            const se::Pixel p = row[x];
            if (p == 0x33333333u || !(se::isKey(p) || se::alphaOf(p) < 255)) continue;
            if (!margins) {
                masked_ = true;
                return;
            }
            const gfx::Point at{x - rect_.left, y - rect_.top};
            for (const gfx::Rect& c : corners)
                if (c.contains(at)) maskedAngles_ = true;
            for (const gfx::Rect& e : edges)
                if (e.contains(at)) maskedBorder_ = true;
            if (centre.contains(at)) masked_ = true;
        }
    }
}

void TseBitmapLink::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TseBitmapLink*>(source)) {
        image_ = other->image_;
        rect_ = other->rect_;
        name_ = other->name_;
        masked_ = other->masked_;
        maskedBorder_ = other->maskedBorder_;
        maskedAngles_ = other->maskedAngles_;
        return;
    }
    TPersistent::Assign(source);
}
