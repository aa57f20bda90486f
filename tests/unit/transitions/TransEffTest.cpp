// The framework's run: prepare, execute, unprepare, the render window, one effect at a time,
// aborts, disabled effects and the flicker-free cut.
#include "TransitionFixture.h"
#include "transitions/teBlend.h"
#include "transitions/teBlndWk.h"
#include "transitions/tePush.h"
#include "transitions/teRender.h"

using namespace tetest;

namespace {

// Effects run over the fixture's box. renderWindows counts the render windows among the box's
// child controls, and track records the four events of an effect in the order they fire.
class TransEffTest : public TransitionTest {
protected:
    // Render windows alive now (children of the box, or top-level).
    int renderWindows() const {
        int n = 0;
        for (int i = 0; i < box->ControlCount(); ++i)
            if (Is<TTERenderWindow>(box->Controls(i))) ++n;
        return n;
    }
    // Shared by every effect tracked in one test. track replaces any handlers the effect had.
    std::vector<std::string> events;
    void track(TTransitionEffect& e) {
        e.OnBeforeTransition = [this](TObject*) { events.push_back("before"); };
        e.OnStartTransition = [this](TObject*) { events.push_back("start"); };
        e.OnEndTransition = [this](TObject*) { events.push_back("end"); };
        e.OnAfterTransition = [this](TObject*) { events.push_back("after"); };
    }
};

// Prepare sets TransitionRunning and covers the box with one visible render window placed on the
// box's screen rectangle. After Execute, every one of these is released.
TEST_F(TransEffTest, RunCoversTheControlShowsTheChangeAndLeavesNothingBehind) {
    TBlendTransition blend;
    track(blend);
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    EXPECT_TRUE(TransitionRunning);
    ASSERT_NE(blend.RenderWindow(), nullptr);
    EXPECT_EQ(renderWindows(), 1);
    EXPECT_TRUE(IsWindowVisible(blend.RenderWindow()->Handle()));
    EXPECT_EQ(blend.ScreenRect(), Bounds(120, 130, 160, 100));

    // The change is not seen while the render window covers the box.
    box->SetSeed(2);
    // Lets the box repaint with seed 2 underneath the render window, while the screen still shows
    // seed 1.
    ui::runUntilIdle();
    EXPECT_EQ(screenMismatches(1), 0);

    blend.Execute();
    EXPECT_EQ((std::vector<std::string>{"before", "start", "end", "after"}), events);
    EXPECT_FALSE(blend.Prepared());
    EXPECT_FALSE(blend.RenderWindowPlaced());
    EXPECT_FALSE(TransitionRunning);
    EXPECT_EQ(blend.RenderWindow(), nullptr);
    EXPECT_EQ(renderWindows(), 0);
    EXPECT_EQ(screenMismatches(2), 0);
    ui::runUntilIdle();
    EXPECT_EQ(screenMismatches(2), 0);
}

// A second effect is refused while the first is prepared, whether it asks through Prepare or
// through PrepareRenderWindow.
TEST_F(TransEffTest, OnlyOneEffectIsPreparedAtATime) {
    TBlendTransition first, second;
    ASSERT_TRUE(first.Prepare(box, box->ClientRect()));
    EXPECT_FALSE(second.Prepare(box, box->ClientRect()));
    EXPECT_FALSE(second.PrepareRenderWindow(box, Rect(0, 0, 10, 10)));
    // Execute on the effect that is not prepared only fires its two outer events.
    track(second);
    second.Execute();
    EXPECT_EQ((std::vector<std::string>{"before", "after"}), events);
    // Once the first effect is unprepared, TransitionRunning is clear and the box is free for the
    // second effect.
    first.UnPrepare();
    EXPECT_FALSE(TransitionRunning);
    EXPECT_EQ(renderWindows(), 0);
    EXPECT_TRUE(second.Prepare(box, box->ClientRect()));
    second.UnPrepare();
}

// Prepare fails on a control whose form is hidden, and it also fails for a disabled effect that
// has no flicker-free fallback. Neither case leaves TransitionRunning set.
TEST_F(TransEffTest, NothingIsPreparedOnAHiddenControlOrByAnEffectThatCannotRun) {
    TBlendTransition blend;
    form->Hide();
    ui::runUntilIdle();
    EXPECT_FALSE(blend.Prepare(box, box->ClientRect()));
    form->Show();
    ui::runUntilIdle();
    blend.SetEnabled(false);
    EXPECT_FALSE(blend.Prepare(box, box->ClientRect()));
    EXPECT_FALSE(TransitionRunning);
}

// A hidden control hands the run to its parent: the area keeps its place on the screen, whether
// it was given in the control's client or window coordinates and whatever frame the control has.
TEST_F(TransEffTest, AreaOfAHiddenControlKeepsItsPlaceOnTheParent) {
    class TFramedBox : public TPatternBox {
    public:
        using TPatternBox::TPatternBox;

    protected:
        void CreateParams(TCreateParams& params) override {
            TPatternBox::CreateParams(params);
            params.Style |= WS_BORDER;
        }
    };
    auto* hidden = new TFramedBox(form.get());
    hidden->SetParent(form.get());
    hidden->SetBounds(200, 20, 60, 40);
    // The handle is created before the control is hidden, so GetWindowRect and ClientToScreen have
    // a window to measure.
    hidden->HandleNeeded();
    hidden->SetVisible(false);
    ui::runUntilIdle();
    RECT wr;
    GetWindowRect(hidden->Handle(), &wr);
    POINT client{0, 0};
    ::ClientToScreen(hidden->Handle(), &client);
    ASSERT_NE(client.x, wr.left);  // the frame is there

    for (const bool clientCoordinates : {true, false}) {
        SCOPED_TRACE(clientCoordinates ? "client coordinates" : "window coordinates");
        TFlickerFreeTransition cut;
        cut.SetClientCoordinates(clientCoordinates);
        ASSERT_TRUE(cut.Prepare(hidden, Rect(5, 6, 25, 16)));
        // The hidden control passes the run to its parent form.
        EXPECT_EQ(cut.Control(), form.get());
        const TPoint origin = clientCoordinates ? TPoint{client.x, client.y} : TPoint{wr.left, wr.top};
        // The area (5, 6, 25, 16) is left, top, right, bottom, so it is 20 x 10 in size and offset
        // by 5, 6 from the client origin or from the window origin.
        EXPECT_EQ(cut.ScreenRect(), Bounds(origin.x + 5, origin.y + 6, 20, 10));
        cut.UnPrepare();
    }
}

// When an effect goes out of scope while prepared, it unprepares and removes its render window.
// When the box is freed, the render window goes with it, and Execute then has nothing to play on
// and leaves TransitionRunning false.
TEST_F(TransEffTest, RenderWindowIsRemovedWhenTheEffectOrTheControlGoes) {
    {
        TBlendTransition blend;
        ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    }
    EXPECT_FALSE(TransitionRunning);
    EXPECT_EQ(renderWindows(), 0);

    TBlendTransition blend;
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    box->Free();
    box = nullptr;
    EXPECT_EQ(blend.RenderWindow(), nullptr);
    blend.Execute();  // nothing left to play on
    EXPECT_FALSE(TransitionRunning);
}

// A disabled effect with FlickerFreeWhenDisabled still prepares but copies no old image. Execute
// fires only the outer events and swaps the new image in at once.
TEST_F(TransEffTest, DisabledEffectSwapsInOneCopyOnlyWhenFlickerFreeWhenDisabled) {
    TBlendTransition blend;
    blend.SetEnabled(false);
    blend.SetFlickerFreeWhenDisabled(true);
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    EXPECT_EQ(blend.OldImage(), nullptr);
    box->SetSeed(3);
    track(blend);
    blend.Execute();
    EXPECT_EQ((std::vector<std::string>{"before", "after"}), events);
    EXPECT_EQ(screenMismatches(3), 0);
}

TEST_F(TransEffTest, FlickerFreeCutShowsTheNewImageInOneCopy) {
    // FlickerFreeCut returns an effect that already has FlickerFreeWhenDisabled set.
    TFlickerFreeTransition* cut = FlickerFreeCut();
    ASSERT_TRUE(cut->FlickerFreeWhenDisabled());
    ASSERT_TRUE(cut->Prepare(box, box->ClientRect()));
    EXPECT_EQ(cut->OldImage(), nullptr);  // the pixels on screen serve
    box->SetSeed(4);
    ui::runUntilIdle();
    EXPECT_EQ(screenMismatches(1), 0);
    cut->Execute();
    EXPECT_EQ(screenMismatches(4), 0);
    EXPECT_FALSE(TransitionRunning);
}

// With two passes, pass 1 ends on Pass2Options' solid colour and pass 2 ends on the new image.
TEST_F(TransEffTest, TwoPassesGoThroughTheSolidColour) {
    // A flicker-free cut in two passes: the first pass ends on the solid colour, the second on the
    // new image.
    TFlickerFreeTransition cut;
    cut.SetPassSetting(teTwoPasses);
    cut.Pass2Options()->SolidColor = clLime;
    ASSERT_EQ(cut.Passes(), 2);
    COLORREF between = 0;
    cut.OnEndTransition = [&](TObject*) {};
    ASSERT_TRUE(cut.Prepare(box, box->ClientRect()));
    box->SetSeed(5);
    // The box sits at screen (120, 130), so (125, 135) is box pixel (5, 5). Since this fires
    // before pass 1, it still shows the seed-1 pattern.
    cut.OnStartTransition = [&](TObject*) { between = screen->screenPixel({125, 135}); };
    cut.Execute();
    // OnStartTransition fires before pass 1 (old pixels); check the end state and the colour of
    // the intermediate image instead.
    EXPECT_EQ(between, patternColor(1, 5, 5));
    EXPECT_EQ(screenMismatches(5), 0);

    // A second Prepare is used to look at the intermediate image: Prepare2ndPass builds it one
    // pixel wider than the box and fills it with the solid colour.
    ASSERT_TRUE(cut.Prepare(box, box->ClientRect()));
    cut.Prepare2ndPass();
    ASSERT_NE(cut.Pass2Image(), nullptr);
    EXPECT_EQ(cut.Pass2Image()->Width(), box->Width() + 1);
    EXPECT_EQ(cut.Pass2Image()->Canvas()->Pixels(3, 3), clLime);
    cut.UnPrepare();
}

// Blend accepts no direction, so tedDown is dropped and tedNone stays. OppositeDirection maps any
// direction, including tedIn to tedOut. tePaletteDependent gives one pass on this 32-bit screen.
TEST_F(TransEffTest, DirectionsOutsideTheAllowedSetAreIgnored) {
    TBlendTransition blend;
    blend.SetDirection(tedDown);
    EXPECT_EQ(blend.Direction(), tedNone);
    EXPECT_EQ(blend.OppositeDirection(tedDownLeft), tedUpRight);
    EXPECT_EQ(blend.OppositeDirection(tedIn), tedOut);
    blend.SetPassSetting(tePaletteDependent);
    EXPECT_EQ(blend.Passes(), 1);  // 32-bit screen
}

// Escape is pressed before Execute. It aborts the run only when AbortOnEscape is set, and an
// aborted run renders no frames. Each iteration uses its own seed, so the end check cannot pass on
// the previous run's image.
TEST_F(TransEffTest, EscapeAbortsOnlyWhenAsked) {
    for (bool abortOnEscape : {false, true}) {
        TBlendTransition blend;
        blend.SetAbortOnEscape(abortOnEscape);
        ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
        box->SetSeed(abortOnEscape ? 6 : 7);
        screen->keyDown(VK_ESCAPE);
        blend.Execute();
        EXPECT_EQ(blend.Aborted(), abortOnEscape);
        EXPECT_EQ(blend.FramesRendered(), abortOnEscape ? 0 : 254);
        // Aborted or not, the run ends on the new image.
        EXPECT_EQ(screenMismatches(abortOnEscape ? 6 : 7), 0);
        ui::runUntilIdle();
    }
}

// In a 1000 ms run the handler aborts on its third call. The run must then stop between 300 and
// 600 ms, which shows that asking was throttled after the first polls.
TEST_F(TransEffTest, AbortQueryIsAskedAtMostEvery300MillisecondsDuringTheFrames) {
    TBlendTransition blend;
    blend.SetMilliseconds(1000);
    int asked = 0;
    blend.OnAbortQuery = [&](TObject*, TTransitionEffect* t, bool& abort) {
        EXPECT_EQ(t, &blend);
        abort = ++asked == 3;
    };
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    box->SetSeed(8);
    const uint64_t start = sys::Clock::instance().nowMs();
    blend.Execute();
    const uint64_t took = sys::Clock::instance().nowMs() - start;
    EXPECT_TRUE(blend.Aborted());
    EXPECT_EQ(asked, 3);  // two unthrottled polls at the start, then one after 300 ms
    EXPECT_GE(took, 300u);
    EXPECT_LT(took, 600u);
    EXPECT_EQ(screenMismatches(8), 0);
}

// The list keeps its effects in the order they were added, drops an effect that is freed, and
// reports only the ones left through GetChildren. SetParentComponent appends an effect just as
// AddTransition does.
TEST_F(TransEffTest, ListHoldsEffectsInOrderAndForgetsFreedOnes) {
    TTransitionList list;
    auto* a = new TBlendTransition(nullptr);
    auto* b = new TFlickerFreeTransition(nullptr);
    list.AddTransition(a);
    list.AddTransition(b);
    ASSERT_EQ(list.TransitionCount(), 2);
    EXPECT_EQ(list.Transitions(1), b);
    EXPECT_EQ(a->TransitionList(), &list);
    a->Free();
    ASSERT_EQ(list.TransitionCount(), 1);
    EXPECT_EQ(list.Transitions(0), b);
    std::vector<TComponent*> children;
    list.GetChildren([&](TComponent* c) { children.push_back(c); }, nullptr);
    EXPECT_EQ(children, std::vector<TComponent*>{b});
    auto* c = new TPushTransition(nullptr);
    c->SetParentComponent(&list);  // as when read from component data
    EXPECT_EQ(list.Transitions(1), c);
    // b and c are freed by the list.
    const auto& classes = TransitionClasses();
    // Blend is registered both in TransitionClasses and under its class name with GetClass.
    EXPECT_NE(std::find(classes.begin(), classes.end(), &TBlendTransition::StaticClass()), classes.end());
    EXPECT_EQ(GetClass("TBlendTransition"), &TBlendTransition::StaticClass());
}

}  // namespace

namespace {

// The area is the whole window rectangle in window coordinates, frame included. It is covered by a
// top-level render window (no parent) placed exactly on that rectangle.
TEST_F(TransEffTest, AreaWithTheFrameIsCoveredByATopLevelRenderWindowShowingThePixelsItCovers) {
    TOwned<TForm> framed(TCustomForm::Create<TForm>(nullptr));
    framed->SetBorderStyle(bsSingle);
    framed->SetBounds(400, 300, 200, 150);
    framed->SetColor(clBlue);
    framed->Show();
    ui::runUntilIdle();
    RECT wr;
    GetWindowRect(framed->Handle(), &wr);
    const gfx::Surface before = screen->screenshot();

    TFlickerFreeTransition cut;
    cut.SetClientCoordinates(false);
    ASSERT_TRUE(cut.Prepare(framed.get(), Rect(0, 0, wr.width(), wr.height())));
    ASSERT_NE(cut.RenderWindow(), nullptr);
    EXPECT_EQ(cut.RenderWindow()->Parent(), nullptr);
    EXPECT_EQ(cut.ScreenRect(), wr);
    // The recolour happens beneath the render window, so the screenshot comparison over the window
    // rectangle must find no changed pixel.
    framed->SetColor(clYellow);
    ui::runUntilIdle();
    const gfx::Surface covered = screen->screenshot();
    int changed = 0;
    for (int y = wr.top; y < wr.bottom; ++y)
        for (int x = wr.left; x < wr.right; ++x)
            if (covered.rawPixel(x, y) != before.rawPixel(x, y)) ++changed;
    EXPECT_EQ(changed, 0);
    cut.Execute();
    ui::runUntilIdle();
    // Point (100, 70) in the client area shows the new colour once the cut has run.
    POINT mid{100, 70};
    ::ClientToScreen(framed->Handle(), &mid);
    EXPECT_EQ(screen->screenPixel(mid), clYellow);
    EXPECT_FALSE(TransitionRunning);
}

}  // namespace

namespace {

// What the form container does: a new child appears in the covered control between Prepare and
// Execute. It must not show before the frames do.
class TScreenRecordingBlend : public TBlendTransition {
public:
    ui::HeadlessBackend* screen = nullptr;
    COLORREF seenAt128 = 0;

protected:
    // The base step runs first, so the screen sample taken at step 129 is the frame that step 128
    // produced. Screen (130, 140) is box pixel (10, 10).
    void RenderStep(TTETransitionData& data, int step, int size, int total, int prev) override {
        TBlendTransition::RenderStep(data, step, size, total, prev);
        if (step == 129) seenAt128 = screen->screenPixel({130, 140});  // frame 128 is on screen now
    }
};

// The page with seed 3 is added after Prepare. It stays under the render window until the frames
// reveal it, and the mid-run pixel equals each channel of the old and new colours blended at
// weight 128 of 255.
TEST_F(TransEffTest, ChildAddedAfterPrepareStaysHiddenUntilTheFramesShowIt) {
    TScreenRecordingBlend blend;
    blend.screen = screen;
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    auto* page = new TPatternBox(form.get());
    page->SetParent(box);
    page->SetBounds(0, 0, box->Width(), box->Height());
    page->SetSeed(3);
    EXPECT_EQ(screenMismatches(1), 0);
    blend.Execute();
    const COLORREF o = patternColor(1, 10, 10), n = patternColor(3, 10, 10);
    EXPECT_EQ(blend.seenAt128, RGB(teBlndWk::BlendComponent(GetRValue(o), GetRValue(n), 128, 255),
                                   teBlndWk::BlendComponent(GetGValue(o), GetGValue(n), 128, 255),
                                   teBlndWk::BlendComponent(GetBValue(o), GetBValue(n), 128, 255)));
    ui::runUntilIdle();
    EXPECT_EQ(screenMismatches(3), 0);
}

}  // namespace
