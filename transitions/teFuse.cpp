/*
 * Plays the fuse effect. Each run picks a style, possibly at random and mirrored when reversed,
 * and the style fixes the step count. Every rendered step adds that step's cells to a cumulative 8
 * x 8 mask. It then copies the new image into the work image wherever the tiled mask is set. A
 * random style stays in randomStyle_ until Finalize decides the run is over, so both passes of a
 * two-pass run share it.
 */
#include "transitions/teFuse.h"

#include <algorithm>
#include <cstring>

#include "framework/ClassBuilder.h"
#include "framework/Random.h"
#include "transitions/teBlend.h"
#include "transitions/teRender.h"

QUIZ_CLASS_INFO(TFuseTransition) {
    c.property("Reversed", &TFuseTransition::Reversed, &TFuseTransition::SetReversed).defaultValue(false);
    c.property("Style", &TFuseTransition::Style, &TFuseTransition::SetStyle).defaultValue(uint16_t(1));
    c.property("Milliseconds", &TFuseTransition::Milliseconds, &TFuseTransition::SetMilliseconds).defaultValue(0);
}

namespace {
// Registers the class during static initialisation; the bool only gives the call a place to run.
const bool registered = (RegisterTransition(&TFuseTransition::StaticClass()), true);
}

const uint8_t TFuseTransition::kSpiralRank[8][8] = {
    {64, 37, 38, 39, 40, 41, 42, 43}, {63, 36, 17, 18, 19, 20, 21, 44}, {62, 35, 16, 5, 6, 7, 22, 45},
    {61, 34, 15, 4, 1, 8, 23, 46},    {60, 33, 14, 3, 2, 9, 24, 47},    {59, 32, 13, 12, 11, 10, 25, 48},
    {58, 31, 30, 29, 28, 27, 26, 49}, {57, 56, 55, 54, 53, 52, 51, 50},
};

TFuseTransition::TFuseTransition(TComponent* owner) : TTimedTransitionEffect(owner) {}

void TFuseTransition::Assign(TPersistent* source) {
    TTimedTransitionEffect::Assign(source);
    // Only the configured style is copied; a pending random choice stays with this object.
    if (auto* f = dynamic_cast<TFuseTransition*>(source)) style_ = f->style_;
}

void TFuseTransition::SetStyle(uint16_t v) {
    // 0 is accepted and means random; values above 13 leave the style unchanged.
    if (v == style_ || v > kStyleCount) return;
    style_ = v;
}

int TFuseTransition::EffectiveStyle() {
    int s = style_;
    if (s == 0) {
        // The random pick is made once and reused until Finalize clears randomStyle_.
        if (randomStyle_ == 0) randomStyle_ = Random(kStyleCount) + 1;
        s = randomStyle_;
    }
    // Mirrors pair up 2-3, 4-5, ..., 12-13.
    if (EffectiveReversed() && s > 1) s = (s % 2 == 0) ? s + 1 : s - 1;
    return s;
}

int TFuseTransition::StepsOf(int style) {
    return (style == 1 || style == 8 || style == 9) ? 64 : 8;
}

void TFuseTransition::SetCells(TFuseMask& mask, int style, int c) {
    const int t = StepsOf(style);
    if (c < 1 || c > t) return;
    // Coordinates wrap to 0..7, so the diagonal styles can pass values beyond the tile.
    auto set = [&mask](int x, int y) { mask[y & 7][x & 7] = true; };
    switch (style) {
        case 1:
        case 8:
        case 9: {
            // Style 9 walks the spiral ranks from 64 down, that is from the rim inwards.
            const int rank = style == 9 ? t - c + 1 : c;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if ((style == 1 ? TBlendTransition::kDitherRank[y][x] : kSpiralRank[y][x]) == rank) set(x, y);
            break;
        }
        case 2:
        case 3:
            // Rows fill top-down for style 2 and bottom-up for style 3, where c = 1 sets row 7.
            for (int x = 0; x < 8; ++x) set(x, style == 2 ? c - 1 : t - c);
            break;
        case 4:
        case 5:
            for (int y = 0; y < 8; ++y) set(style == 4 ? c - 1 : t - c, y);
            break;
        case 6:
        case 7: {
            // Style 6 adds an L shape at x = k and y = k, growing a square from the top-left
            // corner. For example, c = 3 sets (2,0), (2,1), (2,2), (0,2) and (1,2). Style 7 starts
            // with k = 7, the outermost L.
            const int k = (style == 6 ? c : t - c + 1) - 1;
            for (int i = 0; i <= k; ++i) {
                set(k, i);
                set(i, k);
            }
            break;
        }
        case 10:
        case 11: {
            const int i = style == 10 ? c : t - c + 1;
            // Example: style 10 with c = 1 sets (1,0), (2,1), ..., (7,6), (0,7). c = 8 gives the
            // main diagonal, so eight steps cover all 64 cells.
            for (int y = 0; y < 8; ++y) set(y + i, y);  // x - y = i (mod 8)
            break;
        }
        case 12:
        case 13: {
            const int i = style == 12 ? c : t - c + 1;
            // The + 8 keeps the value non-negative before wrapping, since i - 1 - y can reach -7.
            for (int y = 0; y < 8; ++y) set(i - 1 - y + 8, y);  // x + y = i - 1 (mod 8)
            break;
        }
        default:
            break;
    }
}

void TFuseTransition::Initialize(TTETransitionData& data, int& totalSteps) {
    // The dirty-rectangle list of the base is not wanted: every frame covers the whole area.
    Randomize();
    // The mask starts empty, so the first frame shows only the first step's cells.
    mask_ = {};
    runStyle_ = EffectiveStyle();
    totalSteps = StepsOf(runStyle_);
    // The work image is normally the old image itself, so this copy happens only when the two
    // differ.
    if (data.WorkBitmap && data.OldBitmap && data.WorkBitmap != data.OldBitmap)
        BitBlt(data.WorkBitmap->Canvas()->Handle(), 0, 0, data.WorkBitmap->Width(), data.WorkBitmap->Height(),
               data.OldBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TFuseTransition::Finalize(TTETransitionData& data) {
    TTimedTransitionEffect::Finalize(data);
    mask_ = {};
    // Both passes of a two-pass run play the same random style; a first pass that was aborted has
    // no second one to share it with, so the next run picks afresh.
    if (Passes() == 1 || !AnimateFirstPass() || SecondPass() || Aborted()) randomStyle_ = 0;
}

void TFuseTransition::RenderStep(TTETransitionData& data, int step, int stepSize, int totalSteps, int prevStep) {
    TTimedTransitionEffect::RenderStep(data, step, stepSize, totalSteps, prevStep);
    // A step can advance by several indices, and all of them are applied. Example: step 10 with
    // stepSize 3 sets the cells of 8, 9 and 10. Because the mask is cumulative, earlier cells are
    // copied again each frame with the same result.
    for (int c = std::max(1, step - stepSize + 1); c <= step; ++c) SetCells(mask_, runStyle_, c);
    TBitmap* work = data.WorkBitmap;
    TBitmap* fresh = data.NewBitmap;
    if (!work || !fresh) return;
    // The new image where the tiled mask is set, the frame so far elsewhere: the copy through a
    // pattern brush with the raster operation $AC0744, done per pixel.
    const int width = std::min(work->Width(), fresh->Width());
    const int height = std::min(work->Height(), fresh->Height());
    const int bits = PixelFormatBits(work->PixelFormat());
    const bool sameFormat = work->PixelFormat() == fresh->PixelFormat() && bits >= 8;
    // 15-bit pixels take 2 bytes; 16, 24 and 32 bits give 2, 3 and 4 bytes.
    const int bytes = bits == 15 ? 2 : bits / 8;
    // Indices of 8-bit images mean what each image's own colour table says.
    const bool indexed = sameFormat && bits == 8;
    const std::array<uint8_t, 256> map = indexed ? TBlendTransition::IndexMap(fresh, work) : std::array<uint8_t, 256>{};
    for (int y = 0; y < height; ++y) {
        const auto& row = mask_[y & 7];
        // Matching formats of at least 8 bits copy raw scanline bytes. Anything else goes through
        // the canvases' pixel accessors, one pixel at a time.
        if (sameFormat) {
            auto* dst = static_cast<uint8_t*>(work->ScanLine(y));
            const auto* src = static_cast<const uint8_t*>(fresh->ScanLine(y));
            for (int x = 0; x < width; ++x)
                if (!row[x & 7])
                    continue;
                else if (indexed)
                    dst[x] = map[src[x]];
                else
                    std::memcpy(dst + x * bytes, src + x * bytes, bytes);
        } else {
            for (int x = 0; x < width; ++x)
                if (row[x & 7]) work->Canvas()->SetPixels(x, y, fresh->Canvas()->Pixels(x, y));
        }
    }
    // The whole work image is marked dirty, and the whole area is reported for update on every
    // step.
    work->Surface()->markDirty(Rect(0, 0, work->Width(), work->Height()));
    updateRect_ = Rect(0, 0, data.Width, data.Height);
}
