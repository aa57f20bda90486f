#pragma once
// TBlendTransition: a cross-fade from the old image to the new one, one blend level per step
// (255 steps on 24- and 32-bit screens, 32 on 15- and 16-bit ones). On a palette screen it
// dithers instead: 64 steps, each showing the new image in one more cell of every 8 x 8 tile.
#include <array>
#include <cstdint>

#include "transitions/teTimed.h"

class TBlendTransition : public TTimedTransitionEffect {
    QUIZ_CLASS(TBlendTransition, TTimedTransitionEffect);

public:
    explicit TBlendTransition(TComponent* owner = nullptr);
    AnsiString Description() const override { return "Alpha blend"; }
    TPixelFormat GetPixelFormat() const override;
    bool AllowPaintedOldImage() const override { return false; }
    bool NeedWorkBitmap() const override { return true; }
    bool OldImageIsWorkBitmap() const override;
    // Share of 32-bit words equal in the old and new images of the current pass.
    int EqualPercent() const { return equalPercent_; }

    // Rank (1..64) of each cell of the 8 x 8 dither tile: step s shows the cells of rank <= s.
    static const uint8_t kDitherRank[8][8];
    // For copying pixels between two 8-bit images: the index of `to`'s colour table that shows the
    // colour of each index of `from` (nearest entry). Each image carries its own table, and the
    // screen capture and the painted control need not have the same one.
    static std::array<uint8_t, 256> IndexMap(TBitmap* from, TBitmap* to);

protected:
    void Initialize(TTETransitionData& data, int& totalSteps) override;
    void Finalize(TTETransitionData& data) override;
    void RenderStep(TTETransitionData& data, int step, int stepSize, int totalSteps, int prevStep) override;

private:
    int equalPercent_ = 0;
    bool dither_ = false;
};
