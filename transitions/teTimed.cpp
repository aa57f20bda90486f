/*
 * Plays a transition as a series of steps from 0 to a total supplied by the descendant's
 * Initialize, either as fast as possible or spread over Milliseconds. ExecuteFrames brackets the
 * run with Initialize and Finalize, clears frameImage_ on every exit, and picks the untimed loop
 * or ExecuteTimed. Every path that finishes without throwing ends by blitting the new bitmap
 * whole.
 */
#include "transitions/teTimed.h"

#include <cmath>

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TTimedTransitionEffect) {
    // A default of 0 selects the untimed loop in ExecuteFrames.
    c.property("Milliseconds", &TTimedTransitionEffect::Milliseconds, &TTimedTransitionEffect::SetMilliseconds)
        .defaultValue(0);
}

TTimedTransitionEffect::TTimedTransitionEffect(TComponent* owner)
    : TTransitionEffect(owner), waitChrono_(new TTEChrono) {}

TTimedTransitionEffect::~TTimedTransitionEffect() = default;

void TTimedTransitionEffect::Initialize(TTETransitionData& data, int&) {
    // The list is rebuilt on each pass, with bounds covering the full frame.
    dirtyRects_ = std::make_unique<TFCDirtyRects>();
    dirtyRects_->Bounds = Rect(0, 0, data.Width, data.Height);
}

void TTimedTransitionEffect::Finalize(TTETransitionData&) {
    dirtyRects_.reset();
}

void TTimedTransitionEffect::RenderStep(TTETransitionData&, int, int, int, int) {
    ++framesRendered_;
    CheckAbort(true);
}

void TTimedTransitionEffect::copyNewImage(TTETransitionData& data) {
    // Without both a new bitmap and a canvas, no final frame is drawn.
    if (!data.NewBitmap || !data.Canvas) return;
    const HDC dc = data.Canvas->Handle();
    if (RenderWindow() && RenderWindow()->RealizedPalette()) SelectPalette(dc, RenderWindow()->RealizedPalette(), TRUE);
    BitBlt(dc, 0, 0, data.Width, data.Height, data.NewBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
    FlushFrame();
}

void TTimedTransitionEffect::ExecuteFrames(TTETransitionData& data) {
    framesRendered_ = 0;
    CheckAbort(false);
    if (Aborted()) return;
    int totalSteps = 0;
    Initialize(data, totalSteps);
    // On any exception, Finalize runs and frameImage_ is cleared before rethrowing, matching the
    // normal exit.
    try {
        CheckAbort(false);
        if (!Aborted()) {
            const int minStep = GetMinStep();
            // A descendant that leaves totalSteps at zero or below aborts the run through the
            // catch below.
            if (totalSteps <= 0) throw EAbort();
            frameImage_ = data.WorkBitmap;
            if (milliseconds_ > 0) {
                ExecuteTimed(minStep, totalSteps, data);
            } else {
                // The loop renders minStep, 2·minStep and so on, staying below totalSteps. With
                // totalSteps 10 and minStep 3, it renders steps 3, 6 and 9, and copyNewImage
                // supplies the end state.
                for (int step = minStep; step < totalSteps; step += minStep) {
                    RenderStep(data, step, minStep, totalSteps, step - minStep);
                    if (Aborted()) break;
                    PaintFrame(false);
                }
                copyNewImage(data);
            }
        }
    } catch (...) {
        Finalize(data);
        frameImage_ = nullptr;
        throw;
    }
    Finalize(data);
    frameImage_ = nullptr;
}

namespace {
// Nearest integer, ties to even.
int roundEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}
}  // namespace

void TTimedTransitionEffect::ExecuteTimed(int minStep, int totalSteps, TTETransitionData& data) {
    const float ms = static_cast<float>(milliseconds_);
    float frameBudget = ms / totalSteps;
    // Initially frameBudget is ms/totalSteps, so this is 1 before clamping. With 1000 ms and 50
    // steps, the budget is 20 and the increment is 1.
    float increment = totalSteps / (ms / frameBudget);
    if (increment < minStep) increment = static_cast<float>(minStep);
    if (increment > totalSteps) increment = static_cast<float>(totalSteps);
    float paintTime = 0, lastFrameEnd = 0;

    TTEChrono clock;
    clock.Start();
    auto now = [&clock] { return static_cast<float>(clock.Elapsed()); };
    try {
        int step = roundEven(increment);
        int prevStep = 0;
        while (step < totalSteps) {
            RenderStep(data, step, step - prevStep, totalSteps, prevStep);
            if (Aborted()) break;
            prevStep = step;

            const float oldPaintTime = paintTime;
            const float t0 = now();
            PaintFrame(false);
            paintTime = now() - t0;

            const float t1 = now();
            // The wait is the budget minus the previous frame's paint time, minus the time already
            // spent since the last frame ended.
            const float wait = (frameBudget - oldPaintTime) - (t1 - lastFrameEnd);
            if (wait > 0) {
                // Busy: sleeping would cost more than the frame budget on many systems.
                waitChrono_->Start();
                while (waitChrono_->Elapsed() < wait) {
                }
                waitChrono_->Stop();
            }
            const float waited = now() - t1;
            const float previousEnd = lastFrameEnd;
            lastFrameEnd = now();
            const float current = now();

            const float remaining = static_cast<float>(totalSteps - step);
            const float timeLeft = ms - current;
            const float frameCost = current - previousEnd - waited;
            if (timeLeft > 0) {
                // The remaining steps are divided by the number of frames that still fit at the
                // current cost. With 40 steps left, 800 ms left and a 40 ms cost, the increment is
                // 2.
                increment = remaining / (timeLeft / frameCost);
                if (increment < minStep) {
                    increment = static_cast<float>(minStep);
                } else if (minStep > 1 && roundEven(increment) % minStep != 0) {
                    // The increment is rounded up to the next multiple of minStep. With minStep 4
                    // and an increment of 5.3, it becomes 8.
                    increment = static_cast<float>(minStep * (roundEven(increment) / minStep + 1));
                }
                if (increment > remaining) increment = remaining;
            } else {
                increment = remaining;  // out of time: the next frame is the last
            }
            // With 800 ms left, 40 steps remaining and an increment of 2, each of the 20 frames
            // gets 40 ms.
            frameBudget = timeLeft / (remaining / increment);
            step = roundEven(step + increment);
        }
        copyNewImage(data);
    } catch (...) {
        // The clock is paused and frameImage_ cleared. ExecuteFrames' handler then finalizes.
        clock.Pause();
        frameImage_ = nullptr;
        throw;
    }
    clock.Pause();
    frameImage_ = nullptr;
}
