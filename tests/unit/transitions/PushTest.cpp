// The push: every intermediate frame shows both images offset by the step, in every direction,
// whether the old pixels are scrolled on screen or painted from the covered control.
#include "TransitionFixture.h"
#include "transitions/tePush.h"

using namespace tetest;

namespace {

// Copies what the render window shows after chosen steps.
class TRecordingPush : public TPushTransition {
public:
    std::map<int, TOwned<TBitmap>> frames;
    int rendered = 0;

protected:
    void RenderStep(TTETransitionData& data, int step, int size, int total, int prev) override {
        TPushTransition::RenderStep(data, step, size, total, prev);
        ++rendered;
        if (!frames.count(step)) return;
        TOwned<TBitmap> copy(new TBitmap);
        copy->SetPixelFormat(pf32bit);
        copy->SetSize(data.Width, data.Height);
        BitBlt(copy->Canvas()->Handle(), 0, 0, data.Width, data.Height, data.TargetCanvas()->Handle(), 0, 0, SRCCOPY);
        frames[step] = std::move(copy);
    }
};

// Where pixel (x, y) of frame s comes from: the old (seed 1) or the new (seed 2) image.
COLORREF expectedPush(TTEEffectDirection d, int s, int w, int h, int x, int y) {
    switch (d) {
        case tedDown:
            return y < s ? patternColor(2, x, h - s + y) : patternColor(1, x, y - s);
        case tedUp:
            return y < h - s ? patternColor(1, x, y + s) : patternColor(2, x, y - (h - s));
        case tedRight:
            return x < s ? patternColor(2, w - s + x, y) : patternColor(1, x - s, y);
        default:
            return x < w - s ? patternColor(1, x + s, y) : patternColor(2, x - (w - s), y);
    }
}

class PushTest : public TransitionTest {};

TEST_F(PushTest, IntermediateFramesShowBothImagesOffsetByTheStep) {
    struct Case {
        TTEEffectDirection direction;
        bool reversed;
        bool offScreen;  // the box hangs past the screen's left edge: the old image is painted
        TTEEffectDirection moves;
    };
    const Case cases[] = {
        {tedDown, false, false, tedDown},   {tedUp, false, false, tedUp},  {tedLeft, false, false, tedLeft},
        {tedRight, false, false, tedRight}, {tedDown, true, false, tedUp}, {tedDown, false, true, tedDown},
        {tedLeft, false, true, tedLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " reversed " << c.reversed << " off screen "
                                        << c.offScreen);
        box->SetSeed(1);
        form->SetLeft(c.offScreen ? -130 : 100);
        ui::runUntilIdle();
        TRecordingPush push;
        push.SetDirection(c.direction);
        push.SetReversed(c.reversed);
        const int w = box->Width(), h = box->Height();
        for (int s : {1, 37, 99}) push.frames[s];
        ASSERT_TRUE(push.Prepare(box, box->ClientRect()));
        EXPECT_EQ(push.Obscured(), c.offScreen);
        EXPECT_EQ(push.OldImage() != nullptr, c.offScreen);
        box->SetSeed(2);
        push.Execute();
        const bool horizontal = c.moves == tedLeft || c.moves == tedRight;
        EXPECT_EQ(push.rendered, (horizontal ? w : h) - 1);  // one pixel per frame, the last is the new image
        for (auto& [s, frame] : push.frames) {
            ASSERT_TRUE(frame) << s;
            if (s == 37) look(frame.get(), "push_" + std::to_string(c.direction) + (c.offScreen ? "_painted" : ""));
            int bad = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (frame->Canvas()->Pixels(x, y) != expectedPush(c.moves, s, w, h, x, y)) ++bad;
            EXPECT_EQ(bad, 0) << "step " << s;
        }
        if (!c.offScreen) {
            EXPECT_EQ(screenMismatches(2), 0);
        }
    }
}

TEST_F(PushTest, OnlyTheFourStraightDirectionsAreTaken) {
    TPushTransition push;
    EXPECT_EQ(push.Direction(), tedDown);
    push.SetDirection(tedLeft);
    push.SetDirection(tedDownLeft);
    EXPECT_EQ(push.Direction(), tedLeft);
    EXPECT_EQ(push.Description(), "Push");
}

TEST_F(PushTest, AbortShowsTheNewImageWhole) {
    TRecordingPush push;
    push.SetAbortOnClick(true);
    int asked = 0;
    push.OnAbortQuery = [&](TObject*, TTransitionEffect*, bool&) { ++asked; };
    ASSERT_TRUE(push.Prepare(box, box->ClientRect()));
    box->SetSeed(2);
    screen->click({130, 140});  // on the render window
    push.Execute();
    EXPECT_TRUE(push.Aborted());
    EXPECT_EQ(push.rendered, 0);
    EXPECT_EQ(asked, 0);  // the click decided first
    EXPECT_EQ(screenMismatches(2), 0);
}

}  // namespace
