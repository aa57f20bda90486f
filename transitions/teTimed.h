#pragma once
// TTimedTransitionEffect: the base of effects that turn the old image into the new one in a fixed
// number of steps. Steps are played as fast as possible, or spread over Milliseconds: each frame's
// measured cost decides how many steps the next frame skips, and cheap frames wait (busy, on the
// stopwatch) so the run ends on time. The last frame is always the new image copied whole, also
// after an abort.
#include <memory>

#include "transitions/TransEff.h"

class TTimedTransitionEffect : public TTransitionEffect {
    QUIZ_CLASS(TTimedTransitionEffect, TTransitionEffect);

public:
    explicit TTimedTransitionEffect(TComponent* owner = nullptr);
    ~TTimedTransitionEffect() override;

    // Frames rendered by the last pass (RenderStep calls), for those who measure.
    int FramesRendered() const { return framesRendered_; }

protected:
    void ExecuteFrames(TTETransitionData& data) override;
    // Creates the dirty-rectangle list; descendants set TotalSteps and prepare their images.
    virtual void Initialize(TTETransitionData& data, int& totalSteps);
    virtual void Finalize(TTETransitionData& data);
    virtual void ExecuteTimed(int minStep, int totalSteps, TTETransitionData& data);
    // Polls for an abort; descendants then compose frame `step` into the work image.
    virtual void RenderStep(TTETransitionData& data, int step, int stepSize, int totalSteps, int prevStep);
    virtual int GetMinStep() const { return 1; }

private:
    void copyNewImage(TTETransitionData& data);
    std::unique_ptr<TTEChrono> waitChrono_;
    int framesRendered_ = 0;
};
