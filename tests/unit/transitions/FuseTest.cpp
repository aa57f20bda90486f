// The fuse transition: the cells each style sets, mirrored styles, the random style per run, and
// frames that show the new image exactly where the tiled mask is set.
#include <gtest/gtest.h>

#include <set>

#include "tests/unit/transitions/TransitionFixture.h"
#include "transitions/teFuse.h"

namespace {

using tetest::TransitionTest;

// Adds up the masks of all steps of each style, so a count of exactly 1 in every one of the 64
// cells shows that the steps cover the 8 x 8 tile with no gap and no overlap. Styles 1, 8 and 9
// take 64 steps and the others spread the same 64 cells over 8.
TEST(FuseCells, EveryStyleSetsEachCellExactlyOnceOverItsSteps) {
    for (int style = 1; style <= TFuseTransition::kStyleCount; ++style) {
        int count[8][8] = {};
        const int steps = TFuseTransition::StepsOf(style);
        EXPECT_EQ(steps, (style == 1 || style == 8 || style == 9) ? 64 : 8) << style;
        for (int c = 1; c <= steps; ++c) {
            // Each step starts from a cleared mask, so the sum counts only the cells that SetCells
            // sets for step c.
            TFuseTransition::TFuseMask m{};
            TFuseTransition::SetCells(m, style, c);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) count[y][x] += m[y][x];
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(count[y][x], 1) << "style " << style << " cell " << x << "," << y;
    }
}

// The expected cells are (x, y) pairs while the mask is indexed [y][x], so the loop below inserts
// {x, y}. For example, style 2 step 1 is the whole top row, style 3 step 1 its mirror, the bottom
// row, and style 7 step 8 the single corner cell.
TEST(FuseCells, FirstCellsOfTheStyles) {
    struct Case {
        int style, c;
        std::set<std::pair<int, int>> cells;  // (x, y)
    } cases[] = {
        {1, 1, {{4, 4}}},
        {2, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}},
        {3, 1, {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}},
        {5, 2, {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}}},
        {6, 3, {{2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}}},
        {7, 8, {{0, 0}}},
        {8, 1, {{4, 3}}},
        {9, 1, {{0, 0}}},
        {10, 1, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {0, 7}}},
        {12, 1, {{0, 0}, {7, 1}, {6, 2}, {5, 3}, {4, 4}, {3, 5}, {2, 6}, {1, 7}}},
        {13, 1, {{7, 0}, {6, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {1, 6}, {0, 7}}},
    };
    for (const Case& k : cases) {
        TFuseTransition::TFuseMask m{};
        TFuseTransition::SetCells(m, k.style, k.c);
        std::set<std::pair<int, int>> got;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (m[y][x]) got.insert({x, y});
        EXPECT_EQ(got, k.cells) << "style " << k.style << " index " << k.c;
    }
}

// Style 14 is past the last style and is ignored, so the default 1 stays. Reversed gives the
// mirrored style through EffectiveStyle (2 becomes 3, 13 becomes 12) and leaves 1 as it is. Assign
// carries the style over.
TEST(FuseStyle, SettingAndMirroring) {
    TFuseTransition f;
    EXPECT_EQ(f.Style(), 1);
    f.SetStyle(14);
    EXPECT_EQ(f.Style(), 1);
    f.SetStyle(2);
    f.SetReversed(true);
    EXPECT_EQ(f.EffectiveStyle(), 3);  // rows from the bottom
    f.SetStyle(13);
    EXPECT_EQ(f.EffectiveStyle(), 12);
    f.SetStyle(1);
    EXPECT_EQ(f.EffectiveStyle(), 1);
    TFuseTransition copy;
    f.SetStyle(9);
    copy.Assign(&f);
    EXPECT_EQ(copy.Style(), 9);
}

// Checks every frame: the new image exactly where the tiled mask is set, the old one elsewhere.
class TFuseProbe : public TFuseTransition {
public:
    int badFrames = 0;
    int frames = 0;

protected:
    // The base step runs first so the work bitmap holds the finished frame. The check then samples
    // every second column of every third row, and the first wrong pixel marks the frame bad and
    // ends the scan.
    void RenderStep(TTETransitionData& data, int step, int stepSize, int totalSteps, int prevStep) override {
        TFuseTransition::RenderStep(data, step, stepSize, totalSteps, prevStep);
        ++frames;
        TCanvas* w = data.WorkBitmap->Canvas();
        for (int y = 0; y < data.Height; y += 3)
            for (int x = 0; x < data.Width; x += 2) {
                const COLORREF expected = tetest::patternColor(Mask()[y & 7][x & 7] ? 2 : 1, x, y);
                if (w->Pixels(x, y) != expected) {
                    ++badFrames;
                    return;
                }
            }
    }
};

class FuseTest : public TransitionTest {
protected:
    // Seed 1 is painted and settled before Prepare captures the old image. Seed 2 is set after it,
    // so the change Execute shows is the new pattern.
    void run(TFuseTransition& f) {
        box->SetSeed(1);
        ui::runUntilIdle();
        ASSERT_TRUE(f.Prepare(box, box->ClientRect()));
        box->SetSeed(2);
        f.Execute();
        ui::runUntilIdle();
    }
};

TEST_F(FuseTest, FramesShowTheNewImageThroughTheTiledMaskAndEndOnIt) {
    for (int style : {1, 2, 10, 13}) {
        TFuseProbe f;
        f.SetStyle(style);
        run(f);
        EXPECT_EQ(f.badFrames, 0) << style;
        // Allows one frame fewer than the style has steps, because the run ends on the new image.
        EXPECT_GE(f.frames, TFuseTransition::StepsOf(style) - 1) << style;  // Milliseconds 0: every step
        EXPECT_EQ(screenMismatches(2), 0) << style;
    }
}

// Style 0 makes each run pick its own style. OnStartTransition reads it once chosen, and 12 runs
// must give at least two different styles, each in 1..13.
TEST_F(FuseTest, RandomStyleIsChosenPerRun) {
    TFuseTransition f;
    f.SetStyle(0);
    std::set<int> styles;
    for (int i = 0; i < 12; ++i) {
        int seen = 0;
        f.OnStartTransition = [&](TObject*) { seen = f.EffectiveStyle(); };
        run(f);
        EXPECT_GE(seen, 1);
        EXPECT_LE(seen, 13);
        styles.insert(seen);
        EXPECT_EQ(screenMismatches(2), 0);
    }
    EXPECT_GT(styles.size(), 1u);
}

}  // namespace
