// The capture engine: images of controls as they look, the obscured test, the class registry and
// the refresh marks.
#include "TransitionFixture.h"
#include "framework/StdCtrls.h"
#include "platform/ui/DcRedirection.h"
#include "transitions/teRender.h"

using namespace tetest;

namespace {

// Adds nothing to TransitionTest; the form, box, screen and mismatch helpers used below come from
// it.
class CaptureTest : public TransitionTest {};

TEST_F(CaptureTest, PaintedControlLooksAsOnScreenEvenWhenCoveredOrOffScreen) {
    const TRect client = box->ClientRect();
    // Baseline: while nothing covers the box, a plain grab of its screen area at (120, 130)
    // already matches pattern 1, so the later zero-mismatch checks compare against an image known
    // to be right.
    TOwned<TBitmap> shot = CaptureScreen(Bounds(120, 130, box->Width(), box->Height()), pf32bit);
    EXPECT_EQ(imageMismatches(shot.get(), 1), 0);

    // A window over half of the box, a sibling over a corner, and the form half off the screen.
    TOwned<TForm> cover(TCustomForm::Create<TForm>(nullptr));
    cover->SetBorderStyle(bsNone);
    cover->SetBounds(150, 120, 100, 60);
    cover->SetColor(clRed);
    cover->Show();
    auto* sibling = new TPatternBox(form.get());
    sibling->SetParent(form.get());
    sibling->SetBounds(150, 100, 60, 60);
    sibling->SetSeed(9);
    ui::runUntilIdle();
    // This guard shows the cover and the sibling really change the screen, so the matches below
    // come from painting the box and not from reading what is on screen.
    ASSERT_GT(screenMismatches(1), 0);

    TOwned<TBitmap> painted = PaintControl(box, client, true, pf32bit);
    EXPECT_EQ(imageMismatches(painted.get(), 1), 0);
    look(painted.get(), "capture_covered");

    // Pushing the form 100 pixels left puts part of the box off screen; the image still matches,
    // and in 24-bit format too.
    form->SetLeft(-100);
    ui::runUntilIdle();
    painted = PaintControl(box, client, true, pf24bit);
    EXPECT_EQ(imageMismatches(painted.get(), 1), 0);
}

TEST_F(CaptureTest, PaintsChildrenInStackingOrderAndPartsOfTheArea) {
    auto* child = new TPatternBox(form.get());
    child->SetParent(box);
    child->SetBounds(10, 5, 30, 20);
    child->SetSeed(7);
    ui::runUntilIdle();
    // The area (5, 0)-(45, 30) of the box: box pattern around, the child's pattern inside.
    TOwned<TBitmap> img = PaintControl(box, Rect(5, 0, 45, 30), true, pf32bit);
    // The width is 45 - 5 = 40, the area's own width, not the box's.
    ASSERT_EQ(img->Width(), 40);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Image column x is box column x + 5 because the area starts at box x 5; for example,
            // x = 5 gives bx = 10, the child's first column.
            const int bx = x + 5;
            // From SetBounds(10, 5, 30, 20) the child spans box columns 10 to 39 and rows 5 to 24,
            // and the checked area holds all of it.
            const bool inChild = bx >= 10 && bx < 40 && y >= 5 && y < 25;
            // The child's pattern is indexed in its own coordinates, so its offset (10, 5) is
            // taken off; at bx = 10, y = 5 it wants pattern 7 at (0, 0).
            const COLORREF want = inChild ? patternColor(7, bx - 10, y - 5) : patternColor(1, bx, y);
            ASSERT_EQ(img->Canvas()->Pixels(x, y), want) << x << "," << y;
        }
}

TEST_F(CaptureTest, RenderWindowsNeverAppearInACapture) {
    TFlickerFreeTransition other;
    // The render window lies over the box's area (0, 0)-(50, 50), so a capture that read the
    // screen would pick it up.
    ASSERT_TRUE(other.PrepareRenderWindow(box, Rect(0, 0, 50, 50)));
    ASSERT_TRUE(other.RenderWindow());
    // Paint the render window purple on screen: it must still not show in the capture.
    const HDC dc = GetDC(other.RenderWindow()->Handle());
    const RECT all = Rect(0, 0, 50, 50);
    HBRUSH purple = CreateSolidBrush(clPurple);
    FillRect(dc, &all, purple);
    DeleteObject(purple);
    ReleaseDC(other.RenderWindow()->Handle(), dc);
    TOwned<TBitmap> img = PaintControl(box, box->ClientRect(), true, pf32bit);
    // Pattern 1 everywhere means the purple render window was left out of the capture.
    EXPECT_EQ(imageMismatches(img.get(), 1), 0);
    // Removed at the end so the window does not outlast this test.
    other.RemoveRenderWindow();
}

TEST_F(CaptureTest, ObscuredAreas) {
    struct Case {
        const char* what;
        TRect area;
        bool obscured;
    };
    // Areas are in screen coordinates, and the box's client starts at (120, 130).
    const Case cases[] = {
        {"inside the box", Bounds(125, 135, 50, 50), false},
        {"past the box's edge", Bounds(250, 135, 50, 50), true},
        {"past the screen's right edge", Bounds(1000, 135, 50, 50), true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsObscured(box, c.area), c.obscured) << c.what;

    auto* sibling = new TPatternBox(form.get());
    sibling->SetParent(form.get());
    sibling->SetBounds(170, 120, 40, 40);  // over the box's bottom-right corner
    // The large area reaches the sibling placed over the box's corner, so the box is obscured
    // there.
    EXPECT_TRUE(IsObscured(box, Bounds(120, 130, 160, 100)));
    // A 40 x 40 area at the box's top-left stays clear of that corner.
    EXPECT_FALSE(IsObscured(box, Bounds(120, 130, 40, 40)));
    sibling->Hide();
    // Once hidden, the sibling no longer counts.
    EXPECT_FALSE(IsObscured(box, Bounds(120, 130, 160, 100)));

    TOwned<TForm> above(TCustomForm::Create<TForm>(nullptr));
    above->SetBorderStyle(bsNone);
    above->SetBounds(130, 140, 20, 20);
    above->Show();
    ui::runUntilIdle();
    // A separate top-level window over (130, 140) counts as well, not only siblings.
    EXPECT_TRUE(IsObscured(box, Bounds(120, 130, 160, 100)));
}

TEST_F(CaptureTest, RegistryFindsTheNearestRegisteredClassAndDerivesTheRest) {
    TTERegControls& reg = TERegControls();
    TListBox list(nullptr);
    // TListBox has an entry of its own.
    EXPECT_EQ(reg.Lookup(&list).ClientMethod, tePaintPrint);
    // The box has no entry of its own, so the lookup walks up its class chain to TWinControl.
    EXPECT_EQ(reg.Lookup(box).ClientMethod, tePaintMessages);  // TWinControl's entry
    EXPECT_EQ(reg.Lookup(box).NonClientMethod, tePaintPrint);

    // A registry of its own, so the changes below leave the shared one alone.
    TTERegControls own;
    const int count = own.Count();
    // Names match without regard to case, so the existing entry is overwritten and the count stays
    // the same.
    own.Register("twincontrol", tePaintDerived, tePaintDerived);  // same name, other case: updated in place
    EXPECT_EQ(own.Count(), count);
    // Derived: no WM_PRINT handler gives messages for the client; TWinControl's WM_NCPAINT gives
    // the library's own frame drawing.
    EXPECT_EQ(own.Lookup(box).ClientMethod, tePaintMessages);
    EXPECT_EQ(own.Lookup(box).NonClientMethod, tePaintOwnFrame);
    // TPatternBox lands at the front of the list and is nearer to the box than TWinControl, so it
    // now decides the box's client method.
    own.Register("TPatternBox", tePaintNone, tePaintPrint);
    EXPECT_EQ(own.Names(0), "TPatternBox");
    EXPECT_EQ(own.Lookup(box).ClientMethod, tePaintPrint);
}

TEST_F(CaptureTest, RefreshMarksLeaveHelpContextAndTagAsTheyWere) {
    struct Case {
        int helpContext, tag;
    };
    // Each case puts the mark in a different place. HelpContext 0 takes it there. A set
    // HelpContext with Tag 0 puts it in Tag. With both set, no field is checked for it.
    for (Case c : {Case{0, 0}, Case{5, 0}, Case{5, 6}}) {
        box->SetHelpContext(c.helpContext);
        box->SetTag(c.tag);
        TOwned<TBitmap> img = PaintControl(box, box->ClientRect(), true, pf32bit);
        if (c.helpContext == 0) {
            EXPECT_EQ(box->HelpContext(), kPaintMarkNone);
        }
        if (c.helpContext != 0 && c.tag == 0) {
            EXPECT_EQ(box->Tag(), kPaintMarkNone);
        }
        // The marks stay until RefreshWindows runs; only after it do both fields hold the values
        // set before painting.
        RefreshWindows(box->Handle());
        EXPECT_EQ(box->HelpContext(), c.helpContext);
        EXPECT_EQ(box->Tag(), c.tag);
    }
}

TEST_F(CaptureTest, ScreenPixelFormatFollowsTheDisplayMode) {
    EXPECT_EQ(TEScreenPixelFormat(true), pf32bit);
    EXPECT_FALSE(TEPaletteScreen());
    // 3 pixels at 24 bits make 72 bits, which is 9 bytes, rounded up to a 4-byte boundary: 12.
    EXPECT_EQ(BytesPerScanLine(3, 24), 12);
    // 3 pixels at 15 bits make 45 bits, which is 6 bytes, rounded up: 8. A 9-pixel 1-bit line
    // takes 2 bytes, rounded up: 4.
    EXPECT_EQ(BytesPerScanLine(3, 15), 8);
    EXPECT_EQ(BytesPerScanLine(9, 1), 4);
    TOwned<TBitmap> solid = SolidImage(box, 10, 4, pf24bit, HPALETTE(), clNone);
    // A 10 x 4 request gives an image one pixel larger in each direction.
    EXPECT_EQ(solid->Width(), 11);
    EXPECT_EQ(solid->Height(), 5);
}

// A control that ignores the context its paint messages bring and draws through contexts it asks
// the window system for: GetDC in WM_PAINT, GetWindowDC in WM_NCPAINT.
class TOwnDcBox : public TWinControl {
    QUIZ_CLASS(TOwnDcBox, TWinControl);

public:
    // The red colour is what the erased background shows when the control's own drawing lands
    // elsewhere.
    explicit TOwnDcBox(TComponent* owner) : TWinControl(owner) { SetColor(clRed); }
    // Lime and yellow are the colours the on-screen checks expect; the test switches to navy and
    // blue before capturing.
    TColor clientColor = clLime, frameColor = clYellow;
    bool failPaint = false;

protected:
    void CreateParams(TCreateParams& params) override {
        TWinControl::CreateParams(params);
        // The border gives WMNCPaint a one-pixel frame to draw.
        params.Style |= WS_BORDER;
    }

private:
    static void fillWith(HDC dc, TColor c) {
        const HBRUSH b = CreateSolidBrush(ColorToRGB(c));
        // This rectangle is larger than the control, and the context's clip keeps the fill inside
        // the window.
        const RECT r{0, 0, 1000, 1000};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    void WMPaint(TMessage& m) {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint validate the update region before anything can throw, so a
        // failing paint is not asked for again in a loop.
        BeginPaint(Handle(), &ps);
        EndPaint(Handle(), &ps);
        if (failPaint) throw EInvalidOperation("paint failed");
        // It draws through GetDC and not ps.hdc, so only a redirected GetDC sends this drawing
        // into a capture.
        const HDC dc = GetDC(Handle());
        fillWith(dc, clientColor);
        ReleaseDC(Handle(), dc);
        m.Result = 0;
    }
    void WMNCPaint(TMessage& m) {
        const HDC dc = GetWindowDC(Handle());
        const int saved = SaveDC(dc);
        // For a 40 x 30 window this cuts out (1, 1)-(39, 29), leaving only the one-pixel frame to
        // fill.
        ExcludeClipRect(dc, 1, 1, Width() - 1, Height() - 1);
        fillWith(dc, frameColor);
        RestoreDC(dc, saved);
        ReleaseDC(Handle(), dc);
        m.Result = 0;
    }
};
QUIZ_CLASS_INFO(TOwnDcBox) {
    c.message(WM_PAINT, &TOwnDcBox::WMPaint);
    c.message(WM_NCPAINT, &TOwnDcBox::WMNCPaint);
}

TEST_F(CaptureTest, ContextsAControlAsksForItselfAreTheCapturesOnlyWithRedirection) {
    auto* own = new TOwnDcBox(form.get());
    own->SetParent(form.get());
    own->SetBounds(200, 20, 40, 30);  // (300, 120) on the screen, a 1-pixel border
    ui::runUntilIdle();
    // (310, 130) is inside the client and shows lime; (300, 120) is the frame's corner and shows
    // yellow.
    ASSERT_EQ(screen->screenPixel({310, 130}), RGB(0, 255, 0));
    ASSERT_EQ(screen->screenPixel({300, 120}), RGB(255, 255, 0));

    struct Case {
        TTEPaintMethod frame, client;
        COLORREF frameSeen, clientSeen;  // in the capture
    };
    const Case cases[] = {
        // The context goes with the messages only: what the control draws itself lands on the
        // window, the capture keeps the erased background and the printed border.
        {tePaintPrint, tePaintMessages, GetSysColor(COLOR_WINDOWFRAME), RGB(255, 0, 0)},
        {tePaintRedirected, tePaintRedirected, RGB(0, 0, 255), RGB(0, 0, 128)},
    };
    for (const Case& c : cases) {
        TERegControls().Register("TOwnDcBox", c.frame, c.client);
        // New colours before capturing let the capture be told apart from what is already on
        // screen.
        own->frameColor = clBlue;
        own->clientColor = clNavy;
        TOwned<TBitmap> shot = PaintControl(own, Rect(0, 0, 40, 30), false, pf32bit);
        EXPECT_EQ(shot->Canvas()->Pixels(0, 0), c.frameSeen) << c.client;
        EXPECT_EQ(shot->Canvas()->Pixels(10, 10), c.clientSeen) << c.client;
        if (c.client == tePaintRedirected) {
            // Nothing reached the window meanwhile.
            EXPECT_EQ(screen->screenPixel({310, 130}), RGB(0, 255, 0));
            EXPECT_EQ(screen->screenPixel({300, 120}), RGB(255, 255, 0));
        }
        // Clears the marks, restores the colours and repaints the client and, through
        // SWP_FRAMECHANGED, the frame, so the next case starts from the lime and yellow screen.
        RefreshWindows(own->Handle());
        own->frameColor = clYellow;
        own->clientColor = clLime;
        own->Invalidate();
        SetWindowPos(own->Handle(), HWND(), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        ui::runUntilIdle();
    }

    // A paint that throws ends the redirection with it.
    own->failPaint = true;
    EXPECT_THROW(PaintControl(own, own->ClientRect(), true, pf32bit), EInvalidOperation);
    // The exception still ends both redirections, for GetDC and for GetWindowDC.
    EXPECT_EQ(ui::DcRedirection::active(ui::DcRedirection::kGetDC), nullptr);
    EXPECT_EQ(ui::DcRedirection::active(ui::DcRedirection::kGetWindowDC), nullptr);
    own->failPaint = false;
    // TERegControls() is shared, so the class's entry goes back to derived methods for later
    // tests.
    TERegControls().Register("TOwnDcBox", tePaintDerived, tePaintDerived);
}

}  // namespace

namespace {

TEST(ScreenFormatTest, SixteenBitScreensAreToldApartByTheGreenLevelsTheyKeep) {
    struct Case {
        int bits;
        gfx::PixelFormat format;
        TPixelFormat expected;
    };
    const Case cases[] = {
        {16, gfx::PixelFormat::Rgb565, pf16bit}, {16, gfx::PixelFormat::Rgb555, pf15bit},
        {24, gfx::PixelFormat::Rgb24, pf24bit},  {8, gfx::PixelFormat::Pal8, pf8bit},
        {32, gfx::PixelFormat::Rgb32, pf32bit},
    };
    for (const Case& c : cases) {
        ui::HeadlessBackend::Options options;
        // One display mode per case, chosen through userMode 0.
        options.modes = {ui::DisplayMode{800, 600, c.bits, 60, c.format}};
        options.userMode = 0;
        ui::resetHeadless(std::make_unique<ui::HeadlessBackend>(options));
        EXPECT_EQ(TEScreenPixelFormat(true), c.expected) << c.bits << " bits";
    }
    ui::resetHeadless();
    // Restores the default backend and runs the detection again, so later tests do not see the
    // last case's format.
    TEScreenPixelFormat(true);
}

}  // namespace
