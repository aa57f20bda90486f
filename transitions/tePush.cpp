/*
 * Plays the push effect: the new image slides in from one edge and pushes the old one out, one
 * pixel per step. When the old image has to be painted, each frame is rebuilt from the old and new
 * images. Otherwise the previous frame on the target is scrolled by the step's advance, and only
 * the newly exposed strip is copied from the new image.
 */
#include "transitions/tePush.h"

#include "framework/ClassBuilder.h"
#include "transitions/teRender.h"

QUIZ_CLASS_INFO(TPushTransition) {
    c.property("Direction", &TPushTransition::Direction, &TPushTransition::SetDirection).defaultValue(tedDown);
    c.property("Reversed", &TPushTransition::Reversed, &TPushTransition::SetReversed).defaultValue(false);
    c.property("Milliseconds", &TPushTransition::Milliseconds, &TPushTransition::SetMilliseconds).defaultValue(0);
}

namespace {
const bool registered = (RegisterTransition(&TPushTransition::StaticClass()), true);
}

TPushTransition::TPushTransition(TComponent* owner) : TTimedTransitionEffect(owner) {
    allowedDirections_ = TTEEffectDirections{tedRight, tedLeft, tedDown, tedUp};
    direction_ = tedDown;
}

TPixelFormat TPushTransition::GetPixelFormat() const {
    return TEScreenPixelFormat();
}

bool TPushTransition::NeedOldImage() {
    // The answer is kept in obscured_, where it later picks RenderStep's path.
    obscured_ = MustPaintOldImage();
    return obscured_;
}

void TPushTransition::Initialize(TTETransitionData& data, int& totalSteps) {
    inherited::Initialize(data, totalSteps);
    const TTEEffectDirection d = EffectiveDirection();
    // One step per pixel of the pushed dimension: a 640 x 480 area pushed left takes 640 steps.
    totalSteps = (d == tedRight || d == tedLeft) ? data.Width : data.Height;
    if (data.WorkBitmap && data.OldBitmap)
        BitBlt(data.WorkBitmap->Canvas()->Handle(), 0, 0, data.Width, data.Height, data.OldBitmap->Canvas()->Handle(),
               0, 0, SRCCOPY);
}

void TPushTransition::RenderStep(TTETransitionData& data, int s, int d, int totalSteps, int prevStep) {
    inherited::RenderStep(data, s, d, totalSteps, prevStep);
    if (!data.NewBitmap) return;
    const HDC target = data.TargetCanvas()->Handle();
    const HDC newDc = data.NewBitmap->Canvas()->Handle();
    const int w = data.Width, h = data.Height;
    const TTEEffectDirection dir = EffectiveDirection();
    // s is the total offset. Example for tedRight with w = 100 and s = 30: old columns 0..69 go to
    // 30..99, and new columns 70..99 go to 0..29.
    if (obscured_ && data.OldBitmap) {
        const HDC oldDc = data.OldBitmap->Canvas()->Handle();
        switch (dir) {
            case tedRight:
                BitBlt(target, s, 0, w - s, h, oldDc, 0, 0, SRCCOPY);
                BitBlt(target, 0, 0, s, h, newDc, w - s, 0, SRCCOPY);
                break;
            case tedLeft:
                BitBlt(target, 0, 0, w - s, h, oldDc, s, 0, SRCCOPY);
                BitBlt(target, w - s, 0, s, h, newDc, 0, 0, SRCCOPY);
                break;
            case tedUp:
                BitBlt(target, 0, 0, w, h - s, oldDc, 0, s, SRCCOPY);
                BitBlt(target, 0, h - s, w, s, newDc, 0, 0, SRCCOPY);
                break;
            default:  // tedDown
                BitBlt(target, 0, s, w, h - s, oldDc, 0, 0, SRCCOPY);
                BitBlt(target, 0, 0, w, s, newDc, 0, h - s, SRCCOPY);
                break;
        }
        return;
    }
    // d is the advance since the last frame; this path relies on the target still holding that
    // frame.
    const RECT all = Rect(0, 0, w, h);
    switch (dir) {
        case tedRight:
            ScrollDC(target, d, 0, &all, &all, HRGN(), nullptr);
            // Example: w = 100, s = 30 and d = 10 scroll the target by 10 and copy new columns
            // 70..79 to 0..9. The columns 80..99 already shown move to 10..29.
            BitBlt(target, 0, 0, d, h, newDc, w - s, 0, SRCCOPY);
            break;
        case tedLeft:
            ScrollDC(target, -d, 0, &all, &all, HRGN(), nullptr);
            // Example: s = 30 and d = 10 copy new columns 20..29 into 90..99, behind the part
            // scrolled left.
            BitBlt(target, w - d, 0, d, h, newDc, s - d, 0, SRCCOPY);
            break;
        case tedUp:
            ScrollDC(target, 0, -d, &all, &all, HRGN(), nullptr);
            BitBlt(target, 0, h - d, w, d, newDc, 0, s - d, SRCCOPY);
            break;
        default:  // tedDown
            ScrollDC(target, 0, d, &all, &all, HRGN(), nullptr);
            BitBlt(target, 0, 0, w, d, newDc, 0, h - s, SRCCOPY);
            break;
    }
}
