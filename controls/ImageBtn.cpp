// TImageBtn: the picture button of the topic choice screen.
#include "controls/ImageBtn.h"

#include "framework/ClassBuilder.h"
#include "framework/ControlMessages.h"
#include "framework/Picture.h"
#include "platform/sys/PeModule.h"
#include "platform/sys/Sound.h"

QUIZ_CLASS_INFO(TImageBtn) {
    c.message(CM_MOUSEENTER, &TImageBtn::CMMouseEnter);
    c.message(CM_MOUSELEAVE, &TImageBtn::CMMouseLeave);

    c.property("movX", &TImageBtn::movX, &TImageBtn::SetmovX).defaultValue(0);
    c.property("movY", &TImageBtn::movY, &TImageBtn::SetmovY).defaultValue(0);
    c.property("HSoundOver", &TImageBtn::soundOverValue, &TImageBtn::setSoundOverValue).defaultValue(0);
    c.property("HSoundClick", &TImageBtn::soundClickValue, &TImageBtn::setSoundClickValue).defaultValue(0);
    c.property("PicUp", &TImageBtn::PicUp, &TImageBtn::SetPicUp);
    c.property("PicFocused", &TImageBtn::PicFocused, &TImageBtn::SetPicFocused);
    c.property("PicDown", &TImageBtn::PicDown, &TImageBtn::SetPicDown);
    c.property("isDown", &TImageBtn::isDown, &TImageBtn::SetisDown).defaultValue(false);
    c.property("Down", &TImageBtn::Down, &TImageBtn::SetDown).defaultValue(false);
    c.property("OnMouseEnter", &TImageBtn::OnMouseEnter, &TImageBtn::OnMouseEnter);
    c.property("OnMouseLeave", &TImageBtn::OnMouseLeave, &TImageBtn::OnMouseLeave);
}

void PlayImageBtnSound(HGLOBAL sound) {
    // Resource memory stays where it is while its module is loaded, so there is nothing to unlock.
    PlaySoundA(LockResource(sound), 0, SND_ASYNC | SND_MEMORY);
}

TImageBtn::TImageBtn(TComponent* owner)
    : TImage(owner), picUp_(new TPicture), picFocused_(new TPicture), picDown_(new TPicture) {}

TImageBtn::~TImageBtn() = default;

void TImageBtn::SetPicUp(TPicture* value) {
    picUp_->Assign(value);
    Picture()->Assign(value);
}

void TImageBtn::SetDown(bool value) {
    if (value == down_) return;
    down_ = value;
    if (!value) shift(-movX_, -movY_);
    Repaint();
}

void TImageBtn::Paint() {
    TPicture* chosen = down_ ? picDown_.get() : over_ ? picFocused_.get() : picUp_.get();
    TPicture* shown = Picture();
    // The shown picture changes on every paint; telling the image about it would paint again.
    const TNotifyEvent saved = shown->OnChange;
    shown->OnChange.Clear();
    try {
        shown->SetGraphic(chosen->Graphic());
        if (TGraphic* g = shown->Graphic()) g->SetTransparent(Transparent());
        TImage::Paint();
    } catch (...) {
        shown->OnChange = saved;
        throw;
    }
    shown->OnChange = saved;
}

void TImageBtn::MouseDown(TMouseButton button, TShiftState shift_, int x, int y) {
    TImage::MouseDown(button, shift_, x, y);
    if (soundClick_) PlayImageBtnSound(soundClick_);
    if (isDown_) {
        down_ = !down_;
        Repaint();
        return;
    }
    if (down_) return;
    down_ = true;
    shift(movX_, movY_);
    Repaint();
}

void TImageBtn::MouseUp(TMouseButton button, TShiftState shift_, int x, int y) {
    if (!ClientRect().contains(TPoint{x, y})) return;
    TImage::MouseUp(button, shift_, x, y);
    if (!down_) return;
    if (!isDown_) {
        down_ = false;
        Invalidate();
    }
    if (!down_) shift(-movX_, -movY_);
}

void TImageBtn::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam) return;
    if (soundOver_ && !down_) PlayImageBtnSound(soundOver_);
    over_ = true;
    Repaint();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TImageBtn::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam) return;
    over_ = false;
    if (!isDown_ && down_) {
        down_ = false;
        shift(-movX_, -movY_);
    }
    Repaint();
    if (OnMouseLeave) OnMouseLeave(this);
}
