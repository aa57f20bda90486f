// TImage: a picture on the parent.
#include <cmath>

#include "framework/ClassBuilder.h"
#include "framework/ExtCtrls.h"

QUIZ_CLASS_INFO(TImage) {
    c.property("Align", &TImage::Align, &TImage::SetAlign).defaultValue(alNone);
    c.property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).defaultValue(false);
    c.property("Center", &TImage::Center, &TImage::SetCenter).defaultValue(false);
    c.property("Enabled", &TImage::Enabled, &TImage::SetEnabled).defaultValue(true);
    c.property("IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay).defaultValue(false);
    c.property("ParentShowHint", &TImage::ParentShowHint, &TImage::SetParentShowHint).defaultValue(true);
    c.property("Picture", &TImage::Picture, &TImage::SetPicture);
    c.property("Proportional", &TImage::Proportional, &TImage::SetProportional).defaultValue(false);
    c.property("ShowHint", &TImage::ShowHint, &TImage::SetShowHint).defaultValue(false);
    c.property("Stretch", &TImage::Stretch, &TImage::SetStretch).defaultValue(false);
    c.property("Transparent", &TImage::Transparent, &TImage::SetTransparent).defaultValue(false);
    c.property("Visible", &TImage::Visible, &TImage::SetVisible).defaultValue(true);
    c.property("OnClick", &TImage::OnClick, &TImage::OnClick);
    c.property("OnDblClick", &TImage::OnDblClick, &TImage::OnDblClick);
    c.property("OnMouseDown", &TImage::OnMouseDown, &TImage::OnMouseDown);
    c.property("OnMouseMove", &TImage::OnMouseMove, &TImage::OnMouseMove);
    c.property("OnMouseUp", &TImage::OnMouseUp, &TImage::OnMouseUp);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(new TPicture) {
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    picture_->SetOwner(this);
    picture_->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    width_ = 105;
    height_ = 105;
}

TImage::~TImage() = default;

TCanvas* TImage::Canvas() {
    if (!picture_->Graphic() || picture_->Graphic()->Empty()) {
        // An empty image gets a bitmap of its own size to draw on.
        TBitmap* bmp = picture_->Bitmap();
        bmp->SetSize(Width(), Height());
        return bmp->Canvas();
    }
    if (auto* bmp = dynamic_cast<TBitmap*>(picture_->Graphic())) return bmp->Canvas();
    throw EInvalidOperation("Can only modify an image if it contains a bitmap");
}

TRect TImage::DestRect() const {
    int w = picture_->Width(), h = picture_->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(std::trunc(cw / aspect));
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(std::trunc(ch * aspect));
                }
            } else {
                h = ch;
                w = static_cast<int>(std::trunc(ch * aspect));
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(std::trunc(cw / aspect));
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect r{0, 0, w, h};
    if (center_) r = r.offset((cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint() {
    const bool was = drawing_;
    drawing_ = true;
    try {
        if (TGraphic* g = picture_->Graphic(); g && !g->Empty()) TGraphicControl::Canvas()->StretchDraw(DestRect(), g);
    } catch (...) {
        drawing_ = was;
        throw;
    }
    drawing_ = was;
}

void TImage::PictureChanged(TObject*) {
    if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    if (TGraphic* g = picture_->Graphic()) {
        if (!dynamic_cast<TIcon*>(g) && g->Transparent() != transparent_) {
            // Setting it notifies again; this is the same change.
            const TNotifyEvent saved = picture_->OnChange;
            picture_->OnChange.Clear();
            g->SetTransparent(transparent_);
            picture_->OnChange = saved;
        }
        const TRect d = DestRect();
        // A picture that covers the whole control hides what is under it: no need to erase.
        if (!g->Transparent() && d.left <= 0 && d.top <= 0 && d.right >= Width() && d.bottom >= Height())
            SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
        else
            SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    } else {
        SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    }
    if (!drawing_) Invalidate();
}

void TImage::SetStretch(bool value) {
    if (value == stretch_) return;
    stretch_ = value;
    PictureChanged(this);
}

void TImage::SetCenter(bool value) {
    if (value == center_) return;
    center_ = value;
    PictureChanged(this);
}

void TImage::SetProportional(bool value) {
    if (value == proportional_) return;
    proportional_ = value;
    PictureChanged(this);
}

void TImage::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    PictureChanged(this);
}

void TImage::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    PictureChanged(this);
}
