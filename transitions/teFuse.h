#pragma once
// TFuseTransition: the new image shows through an 8 x 8 mask tiled over the whole area, filled
// cell by cell in one of 13 styles (dither order, rows, columns, a growing square, a spiral,
// diagonals). Each step sets one or more cells; frames are composed in the old image itself.
#include <array>
#include <cstdint>

#include "transitions/teTimed.h"

class TFuseTransition : public TTimedTransitionEffect {
    QUIZ_CLASS(TFuseTransition, TTimedTransitionEffect);

public:
    static constexpr int kStyleCount = 13;
    using TFuseMask = std::array<std::array<bool, 8>, 8>;  // [y][x], true: the new image shows

    explicit TFuseTransition(TComponent* owner = nullptr);
    void Assign(TPersistent* source) override;
    AnsiString Description() const override { return "Fuse"; }
    AnsiString EditorClassName() const override { return "TFuseTransitionEditor"; }
    bool AllowPaintedOldImage() const override { return false; }
    bool NeedWorkBitmap() const override { return true; }
    bool OldImageIsWorkBitmap() const override { return true; }

    // 1 ... 13, or 0 for a random style per run; larger values are ignored.
    uint16_t Style() const { return style_; }
    void SetStyle(uint16_t v);
    // The style the current (or next) run plays, mirrored when the run is reversed.
    int EffectiveStyle();
    // The steps a style takes: 64 for styles 1, 8 and 9, else 8.
    static int StepsOf(int style);
    // Sets in `mask` the cells of index c (1 ... steps) of a style.
    static void SetCells(TFuseMask& mask, int style, int c);
    const TFuseMask& Mask() const { return mask_; }

    // Rank (1..64) of each cell in the spiral from the centre outwards, [y][x].
    static const uint8_t kSpiralRank[8][8];

protected:
    void Initialize(TTETransitionData& data, int& totalSteps) override;
    void Finalize(TTETransitionData& data) override;
    void RenderStep(TTETransitionData& data, int step, int stepSize, int totalSteps, int prevStep) override;

private:
    uint16_t style_ = 1;
    int randomStyle_ = 0;
    int runStyle_ = 1;
    TFuseMask mask_{};
};
