#pragma once
// TPushTransition: the new image slides in from one edge while the old one slides out at the
// other, one row or column per step. When the area is all visible the old pixels are still on
// screen under the render window, so each frame scrolls them and draws only the uncovered strip
// of the new image; when it is covered the old image was painted from the control and both images
// are drawn at each step's position.
#include "transitions/teTimed.h"

class TPushTransition : public TTimedTransitionEffect {
    QUIZ_CLASS(TPushTransition, TTimedTransitionEffect);

public:
    explicit TPushTransition(TComponent* owner = nullptr);
    AnsiString Description() const override { return "Push"; }
    TPixelFormat GetPixelFormat() const override;
    bool NeedOldImage() override;
    bool Obscured() const { return obscured_; }

protected:
    void Initialize(TTETransitionData& data, int& totalSteps) override;
    void RenderStep(TTETransitionData& data, int step, int stepSize, int totalSteps, int prevStep) override;

private:
    bool obscured_ = false;
};
