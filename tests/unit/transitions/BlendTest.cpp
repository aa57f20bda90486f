// The blend: its pixel workers against the per-component rule, a whole run's frames, and timing.
#include <random>

#include "TransitionFixture.h"
#include "transitions/teBlend.h"
#include "transitions/teBlndWk.h"
#include "transitions/teRender.h"

using namespace tetest;
using teBlndWk::BlendComponent;

namespace {

TEST(BlendWorkerTest, EveryLevelMatchesTheComponentRuleIncludingBlockTails) {
    std::mt19937 rng(42);
    const size_t n = 1000 + 7;  // whole blocks and a tail
    std::vector<uint8_t> oldBytes(n), newBytes(n), work(n);
    for (size_t i = 0; i < n; ++i) {
        oldBytes[i] = static_cast<uint8_t>(rng());
        newBytes[i] = static_cast<uint8_t>(rng());
    }
    oldBytes[0] = 0, newBytes[0] = 255, oldBytes[1] = 255, newBytes[1] = 0;  // the extremes
    for (int level = 1; level <= 254; ++level) {
        teBlndWk::BlendBytes(oldBytes.data(), newBytes.data(), work.data(), n, level);
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(work[i], BlendComponent(oldBytes[i], newBytes[i], level, 255)) << "level " << level << " i " << i;
    }
    // The middle is the floor of the mean.
    EXPECT_EQ(BlendComponent(10, 21, 128, 255), 15);
    EXPECT_EQ(BlendComponent(21, 10, 128, 255), 15);
}

TEST(BlendWorkerTest, SixteenBitPixelsBlendPerComponent) {
    std::mt19937 rng(7);
    const size_t n = 301;
    std::vector<uint16_t> o(n), nw(n), w(n);
    for (size_t i = 0; i < n; ++i) {
        o[i] = static_cast<uint16_t>(rng());
        nw[i] = static_cast<uint16_t>(rng());
    }
    for (int level = 8; level <= 248; level += 8) {
        teBlndWk::Blend565(o.data(), nw.data(), w.data(), n, level);
        for (size_t i = 0; i < n; ++i) {
            const int r = BlendComponent(o[i] >> 11, nw[i] >> 11, level, 256);
            const int g = BlendComponent((o[i] >> 5) & 63, (nw[i] >> 5) & 63, level, 256);
            const int b = BlendComponent(o[i] & 31, nw[i] & 31, level, 256);
            ASSERT_EQ(w[i], (r << 11) | (g << 5) | b) << level;
        }
        teBlndWk::Blend555(o.data(), nw.data(), w.data(), n, level);
        for (size_t i = 0; i < n; ++i) {
            const int r = BlendComponent((o[i] >> 10) & 31, (nw[i] >> 10) & 31, level, 256);
            const int g = BlendComponent((o[i] >> 5) & 31, (nw[i] >> 5) & 31, level, 256);
            const int b = BlendComponent(o[i] & 31, nw[i] & 31, level, 256);
            ASSERT_EQ(w[i], (r << 10) | (g << 5) | b) << level;
        }
    }
    const uint32_t a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 0, 0};
    EXPECT_EQ(teBlndWk::EqualPercent(a, b, 4), 50);
    EXPECT_EQ(teBlndWk::EqualPercent(a, a, 4), 100);
    EXPECT_EQ(teBlndWk::EqualPercent(a, b, 0), 0);
}

// Keeps copies of the work image at chosen steps.
class TRecordingBlend : public TBlendTransition {
public:
    std::map<int, TOwned<TBitmap>> frames;
    std::vector<int> steps;
    int totalSteps = 0;

protected:
    void RenderStep(TTETransitionData& data, int step, int size, int total, int prev) override {
        TBlendTransition::RenderStep(data, step, size, total, prev);
        steps.push_back(step);
        totalSteps = total;
        if (!frames.count(step)) return;
        TOwned<TBitmap> copy(new TBitmap);
        copy->SetPixelFormat(pf32bit);
        copy->SetSize(data.Width, data.Height);
        BitBlt(copy->Canvas()->Handle(), 0, 0, data.Width, data.Height, data.WorkBitmap->Canvas()->Handle(), 0, 0,
               SRCCOPY);
        frames[step] = std::move(copy);
    }
};

class BlendTest : public TransitionTest {};

TEST_F(BlendTest, FramesHaveTheirLevelAndTheRunEndsOnTheNewImage) {
    TRecordingBlend blend;
    for (int s : {1, 64, 128, 200, 254}) blend.frames[s];
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    box->SetSeed(2);
    blend.Execute();
    EXPECT_EQ(blend.totalSteps, 255);
    EXPECT_EQ(blend.steps.size(), 254u);  // untimed: every step, the last frame is the new image
    EXPECT_EQ(blend.EqualPercent(), 0);
    for (auto& [step, image] : blend.frames) {
        ASSERT_TRUE(image) << step;
        look(image.get(), "blend_step_" + std::to_string(step));
        for (int y = 0; y < box->Height(); y += 7)
            for (int x = 0; x < box->Width(); x += 5) {
                const COLORREF o = patternColor(1, x, y), n = patternColor(2, x, y);
                const COLORREF want = RGB(BlendComponent(GetRValue(o), GetRValue(n), step, 255),
                                          BlendComponent(GetGValue(o), GetGValue(n), step, 255),
                                          BlendComponent(GetBValue(o), GetBValue(n), step, 255));
                ASSERT_EQ(image->Canvas()->Pixels(x, y), want) << "step " << step << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(screenMismatches(2), 0);
}

TEST_F(BlendTest, IdenticalImagesAreAllEqual) {
    TRecordingBlend blend;
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    blend.Execute();
    EXPECT_EQ(blend.EqualPercent(), 100);
    EXPECT_EQ(screenMismatches(1), 0);
}

TEST_F(BlendTest, TimedRunEndsWithinItsMillisecondsOnTheVirtualClock) {
    struct Case {
        int milliseconds;
        size_t maxFrames;
    };
    for (Case c : {Case{1000, 254}, Case{700, 254}, Case{20, 10}}) {
        TRecordingBlend blend;
        blend.SetMilliseconds(c.milliseconds);
        ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
        box->SetSeed(box->Seed() + 1);
        const uint64_t start = sys::Clock::instance().nowMs();
        blend.Execute();
        const uint64_t took = sys::Clock::instance().nowMs() - start;
        EXPECT_GE(took, static_cast<uint64_t>(c.milliseconds)) << c.milliseconds;
        EXPECT_LE(took, static_cast<uint64_t>(c.milliseconds) + 40) << c.milliseconds;
        EXPECT_LE(blend.steps.size(), c.maxFrames) << c.milliseconds;
        EXPECT_TRUE(std::is_sorted(blend.steps.begin(), blend.steps.end()));
        EXPECT_LT(blend.steps.back(), 255);
        EXPECT_EQ(screenMismatches(box->Seed()), 0) << c.milliseconds;
    }
}

TEST_F(BlendTest, SixteenBitScreenRunsThirtyTwoSteps) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    mode.dmBitsPerPel = 16;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(TEScreenPixelFormat(true), pf16bit);
    ui::runUntilIdle();
    TRecordingBlend blend;
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    box->SetSeed(3);
    blend.Execute();
    EXPECT_EQ(blend.totalSteps, 32);
    EXPECT_EQ(blend.steps.size(), 31u);
    ChangeDisplaySettingsA(nullptr, 0);
    EXPECT_EQ(TEScreenPixelFormat(true), pf32bit);
}

}  // namespace

namespace {

// Records the middle frame of each pass.
class TTwoPassBlend : public TBlendTransition {
public:
    COLORREF middle[2] = {0, 0};

protected:
    void RenderStep(TTETransitionData& data, int step, int size, int total, int prev) override {
        TBlendTransition::RenderStep(data, step, size, total, prev);
        if (step == 128) middle[SecondPass() ? 1 : 0] = data.WorkBitmap->Canvas()->Pixels(4, 6);
    }
};

TEST_F(BlendTest, TwoPassesBlendThroughTheSolidColourAndShareTheTimeWhenAsked) {
    struct Case {
        bool distributed;
        uint64_t expectMs;
    };
    for (Case c : {Case{false, 0}, Case{true, 600}, Case{false, 1200}}) {
        TTwoPassBlend blend;
        blend.SetPassSetting(teTwoPasses);
        blend.Pass2Options()->SolidColor = RGB(200, 100, 50);
        blend.Pass2Options()->DistributedTime = c.distributed;
        blend.SetMilliseconds(c.distributed || c.expectMs ? 600 : 0);
        ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
        box->SetSeed(box->Seed() + 1);
        const uint64_t start = sys::Clock::instance().nowMs();
        blend.Execute();
        const uint64_t took = sys::Clock::instance().nowMs() - start;
        EXPECT_EQ(blend.Milliseconds(), c.distributed || c.expectMs ? 600 : 0);  // restored after the run
        EXPECT_GE(took, c.expectMs);
        EXPECT_LE(took, c.expectMs + 80);
        EXPECT_EQ(screenMismatches(box->Seed()), 0);
        if (c.expectMs == 0) {
            const COLORREF o = patternColor(box->Seed() - 1, 4, 6), n = patternColor(box->Seed(), 4, 6);
            const COLORREF s = RGB(200, 100, 50);
            auto mid = [](COLORREF a, COLORREF b) {
                return RGB(BlendComponent(GetRValue(a), GetRValue(b), 128, 255),
                           BlendComponent(GetGValue(a), GetGValue(b), 128, 255),
                           BlendComponent(GetBValue(a), GetBValue(b), 128, 255));
            };
            EXPECT_EQ(blend.middle[0], mid(o, s));
            EXPECT_EQ(blend.middle[1], mid(s, n));
        }
    }
}

}  // namespace
