#pragma once
// TImageBtn: a button made of pictures. It shows PicUp normally, PicFocused while the mouse is
// over it and PicDown while it is pressed (or toggled on); a press can shift it by (movX, movY)
// until it is released or the mouse leaves, and it can play a sound when the mouse enters or
// presses it. With isDown every press flips Down instead (a toggle that never moves).
// Clicks come through the image control's ordinary OnClick.
#include "framework/ExtCtrls.h"
#include "platform/sys/WinTypes.h"

class TImageBtn : public TImage {
    QUIZ_CLASS(TImageBtn, TImage);

public:
    explicit TImageBtn(TComponent* owner);
    ~TImageBtn() override;

    int movX() const { return movX_; }
    void SetmovX(int value) { movX_ = value; }
    int movY() const { return movY_; }
    void SetmovY(int value) { movY_ = value; }
    // Loaded WAVE resources (LoadResource); not owned, they must outlive the button. Null: silent.
    HGLOBAL HSoundOver() const { return soundOver_; }
    void SetHSoundOver(HGLOBAL value) { soundOver_ = value; }
    HGLOBAL HSoundClick() const { return soundClick_; }
    void SetHSoundClick(HGLOBAL value) { soundClick_ = value; }

    // Setting a picture copies it; PicUp also becomes the picture shown.
    TPicture* PicUp() const { return picUp_.get(); }
    void SetPicUp(TPicture* value);
    TPicture* PicFocused() const { return picFocused_.get(); }
    void SetPicFocused(TPicture* value) { picFocused_->Assign(value); }
    TPicture* PicDown() const { return picDown_.get(); }
    void SetPicDown(TPicture* value) { picDown_->Assign(value); }

    bool isDown() const { return isDown_; }
    void SetisDown(bool value) { isDown_ = value; }
    bool Down() const { return down_; }
    // Setting it false moves the button back by (-movX, -movY); setting it true moves nothing.
    void SetDown(bool value);
    // True while the mouse is over the button.
    bool Over() const { return over_; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void shift(int dx, int dy) { SetBounds(Left() + dx, Top() + dy, Width(), Height()); }
    // The sound handles as stored numbers.
    uint64_t soundOverValue() const { return soundOver_.v; }
    void setSoundOverValue(uint64_t v) { soundOver_ = HGLOBAL(v); }
    uint64_t soundClickValue() const { return soundClick_.v; }
    void setSoundClickValue(uint64_t v) { soundClick_ = HGLOBAL(v); }

    int movX_ = 0;
    int movY_ = 0;
    HGLOBAL soundOver_;
    HGLOBAL soundClick_;
    TOwned<TPicture> picUp_;
    TOwned<TPicture> picFocused_;
    TOwned<TPicture> picDown_;
    bool isDown_ = false;
    bool down_ = false;
    bool over_ = false;
};

// Plays a loaded WAVE resource asynchronously from memory: the call returns at once and a new
// sound cuts off one still playing. A null handle only stops what plays.
void PlayImageBtnSound(HGLOBAL sound);
