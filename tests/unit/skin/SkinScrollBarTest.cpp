// The skinned scroll bar: geometry (thumb length and place, pixel to position), the limits of
// its values, mouse tracking with auto-repeat on the virtual clock, the events of a press, and
// the stored skin's parts in their states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "framework/ExtCtrls.h"
#include "framework/MemoryStream.h"
#include "platform/gfx/codecs/Png.h"
#include "skin/SeSkinObject.h"
#include "skin/SeSkinPanel.h"
#include "skin/SeSkinScrollBar.h"
#include "tools/mkskin/StoredSkin.h"
#include "unit/framework/ControlFixture.h"

namespace {

class ScrollBar : public fwtest::ControlTest {
protected:
    // A bare bar (no border, no buttons) whose track is exactly `length` pixels.
    TSeCustomScrollBar* bare(TForm* f, int length) {
        auto* b = new TSeCustomScrollBar(f);
        b->SetParent(f);
        b->SetBorderWidth(0);
        b->SetShowButtons(false);
        b->SetBounds(0, 0, length, 17);
        return b;
    }
    TSeSkinScrollBar* vertical(TForm* f, TSeSkinEngine* engine, int left, int height) {
        auto* b = new TSeSkinScrollBar(f);
        b->SetParent(f);
        b->SetKind(sbVertical);
        b->FitThickness();
        b->SetBounds(left, 10, b->Width(), height);
        b->SetSkinEngine(engine);
        return b;
    }
    void press(TControl* c, TPoint p) {
        moveTo(c->ClientToScreen(p));
        screen->pressButton();
        ui::runUntilIdle();
    }
    void release() {
        screen->releaseButton();
        ui::runUntilIdle();
    }
    std::unique_ptr<TSeSkinEngine> steel() {
        auto e = std::make_unique<TSeSkinEngine>();
        LoadStoredSkin(*e);
        return e;
    }
};

}  // namespace

TEST_F(ScrollBar, ThumbPlaceAndLength) {
    auto f = form(0, 0, 400, 300);
    const int t = TSeCustomScrollBar::ThumbMetric();
    // A track of 83 + T pixels leaves 83 for the thumb to travel: position 50 of 100 is 41.5.
    TSeCustomScrollBar* b = bare(f.get(), 83 + t);
    b->SetPosition(50);
    auto g = b->Geometry();
    EXPECT_EQ(g.thumbLength, t);
    EXPECT_EQ(g.thumbStart - g.trackStart, 42);  // rounded half to even

    b->SetWidth(200);
    b->SetMax(19);
    b->SetPageSize(10);
    b->SetPosition(10);  // Max - PageSize + 1
    g = b->Geometry();
    EXPECT_EQ(g.thumbLength, 100);
    EXPECT_EQ(g.thumbStart + g.thumbLength, g.trackEnd);
    EXPECT_EQ(b->PixelToPosition(g.trackStart), 0);
    EXPECT_EQ(b->PixelToPosition(g.trackEnd), 10);
    EXPECT_EQ(b->PixelToPosition(g.trackStart + 50), 5);

    // A small page still gives a thumb of two thirds of T.
    b->SetMax(999);
    g = b->Geometry();
    EXPECT_EQ(g.thumbLength, (t / 3) * 2);

    // A track shorter than the thumb shows none; its page parts still cover the track.
    b->SetPageSize(0);
    b->SetWidth(16);
    g = b->Geometry();
    EXPECT_EQ(g.thumbLength, 0);
    EXPECT_EQ(g.before.width() + g.after.width(), 16);
}

TEST_F(ScrollBar, ValueLimits) {
    auto f = form();
    TSeCustomScrollBar* b = bare(f.get(), 100);
    EXPECT_EQ(b->BorderWidth(), 0);
    b->SetMax(19);
    b->SetPageSize(50);
    EXPECT_EQ(b->PageSize(), 20);
    b->SetPageSize(-3);
    EXPECT_EQ(b->PageSize(), 20);
    b->SetPosition(40);
    EXPECT_EQ(b->Position(), 19);
    b->SetMax(10);
    EXPECT_EQ(b->Position(), 10);
    EXPECT_EQ(b->PageSize(), 11);
    b->SetMin(30);  // lowered to Max
    EXPECT_EQ(b->Min(), 10);
    EXPECT_EQ(b->Position(), 10);
    EXPECT_EQ(b->PageSize(), 1);
    int changes = 0;
    b->OnChange = [&](TObject*) { ++changes; };
    b->SetPosition(10);
    EXPECT_EQ(changes, 0);

    TSeCustomScrollBar plain(nullptr);
    EXPECT_EQ(plain.BorderWidth(), 1);
    EXPECT_EQ(plain.Width(), 121);
    EXPECT_EQ(plain.Height(), TSeCustomScrollBar::ThumbMetric());  // set while the border was 0
    plain.SetKind(sbVertical);
    plain.FitThickness();
    EXPECT_EQ(plain.Width(), TSeCustomScrollBar::ThumbMetric() + 2);
}

TEST_F(ScrollBar, ThumbDragSendsTrackThenPositionThenEnd) {
    auto f = form(0, 0, 400, 300);
    TSeCustomScrollBar* b = bare(f.get(), 200);
    b->SetTop(50);
    std::vector<std::pair<se::TSeScrollCode, int>> events;
    b->OnScroll = [&](TObject*, se::TSeScrollCode code, int& pos) { events.push_back({code, pos}); };
    show(f.get());
    const auto g = b->Geometry();
    press(b, {g.thumbStart, 8});  // the thumb's first pixel
    EXPECT_EQ(b->DragOffset(), 0);
    moveTo(b->ClientToScreen({g.trackStart + (g.trackEnd - g.trackStart - g.thumbLength) / 2, 8}));
    EXPECT_EQ(b->Position(), 50);
    release();
    EXPECT_EQ(b->DragOffset(), -1);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front().first, se::scTrack);
    EXPECT_EQ(events[events.size() - 2], std::make_pair(se::scPosition, 50));
    EXPECT_EQ(events.back(), std::make_pair(se::scEndScroll, 50));
}

TEST_F(ScrollBar, HeldButtonRepeatsAfterTheDelayAndPausesOffTheButton) {
    auto f = form(0, 0, 400, 300);
    auto* b = new TSeCustomScrollBar(f.get());
    b->SetParent(f.get());
    b->SetBounds(10, 10, 200, 17);
    show(f.get());
    const unsigned delay = TSeCustomScrollBar::RepeatDelay(), rate = TSeCustomScrollBar::RepeatRate();
    const auto g = b->Geometry();
    press(b, {g.second.left + 3, 8});
    EXPECT_EQ(b->Position(), 1);  // at once
    ui::runFor(delay - 1);
    EXPECT_EQ(b->Position(), 1);
    ui::runFor(1);
    EXPECT_EQ(b->Position(), 2);
    ui::runFor(rate * 3);
    EXPECT_EQ(b->Position(), 5);
    moveTo(b->ClientToScreen({100, 40}));  // off the button: paused
    ui::runFor(rate * 4);
    EXPECT_EQ(b->Position(), 5);
    moveTo(b->ClientToScreen({g.second.left + 3, 8}));
    ui::runFor(rate);
    EXPECT_EQ(b->Position(), 6);
    release();
    ui::runFor(rate * 4);
    EXPECT_EQ(b->Position(), 6);
}

TEST_F(ScrollBar, PagingStopsWhenTheThumbReachesThePointer) {
    auto f = form(0, 0, 400, 300);
    TSeCustomScrollBar* b = bare(f.get(), 300);
    b->SetTop(50);
    b->SetMax(99);
    b->SetPageSize(10);
    std::vector<se::TSeScrollCode> codes;
    b->OnScroll = [&](TObject*, se::TSeScrollCode code, int&) { codes.push_back(code); };
    show(f.get());
    press(b, {250, 8});
    ui::runFor(5000);
    const auto g = b->Geometry();
    EXPECT_TRUE(g.thumb.contains(TPoint{250, 8}) || g.thumbStart > 250) << g.thumbStart;
    EXPECT_LT(b->Position(), 90);
    const int stopped = b->Position();
    ui::runFor(2000);
    EXPECT_EQ(b->Position(), stopped);
    release();
    EXPECT_EQ(codes.back(), se::scEndScroll);
    EXPECT_EQ(codes.front(), se::scPageDown);
}

TEST_F(ScrollBar, StoredSkinGivesItsPartsAndSizes) {
    auto engine = steel();
    auto f = form(0, 0, 300, 260);
    f->SetColor(clWhite);
    TSeSkinScrollBar* b = vertical(f.get(), engine.get(), 20, 200);
    ASSERT_NE(b->SkinCopy(), nullptr);
    EXPECT_TRUE(b->SkinUsable());
    EXPECT_EQ(b->Width(), 17);
    EXPECT_EQ(b->Geometry().first.height(), 17);
    EXPECT_EQ(b->Geometry().second.height(), 17);
    b->SetPageSize(20);

    // States side by side: normal, thumb hot, first button pressed, dragging, disabled, no skin.
    std::vector<TSeSkinScrollBar*> bars{b};
    for (int i = 1; i < 6; ++i) {
        bars.push_back(vertical(f.get(), i == 5 ? nullptr : engine.get(), 20 + i * 40, 200));
        bars.back()->SetPageSize(20);
        bars.back()->SetPosition(30);
    }
    bars[4]->SetEnabled(false);
    show(f.get());
    const auto g1 = bars[1]->Geometry();
    moveTo(bars[1]->ClientToScreen({8, g1.thumbStart + 3}));
    EXPECT_EQ(bars[1]->Geometry().thumb.contains(TPoint{8, g1.thumbStart + 3}), true);
    const gfx::Surface hotShot = screen->screenshot();

    // The skin's slider drawn in the hot state is what the screen shows at the thumb.
    TSeSkinObject* copy = TSeSkinObject::CloneObject(engine->FindSkinObject("ScrollBar"), nullptr);
    TSeSkinObject* slider = copy->FindObjectByName("VertSlider");
    ASSERT_NE(slider, nullptr);
    TseBitmap ref;
    ref.SetSize(17, g1.thumbLength);
    for (int y = 0; y < ref.Height(); ++y)
        for (int x = 0; x < 17; ++x) ref.SetPixel(x, y, se::kKeyPixel);
    slider->SetState(se::osHot);
    slider->SetBounds(gfx::Rect(0, 0, 17, g1.thumbLength));
    slider->Draw(ref.DC());
    copy->Free();
    const TPoint o = bars[1]->ClientToScreen({0, g1.thumbStart});
    int opaque = 0, same = 0;
    for (int y = 0; y < ref.Height(); ++y)
        for (int x = 0; x < 17; ++x) {
            const se::Pixel p = ref.GetPixel(x, y);
            if ((p >> 24) != 0xFF) continue;
            ++opaque;
            same += hotShot.pixel(o.x + x, o.y + y) == RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    EXPECT_GT(opaque, 17 * g1.thumbLength / 2);
    EXPECT_EQ(same, opaque);

    if (const char* dir = std::getenv("QUIZ_PNG_DIR")) {
        press(bars[2], {8, 5});
        const auto g3 = bars[3]->Geometry();
        release();
        press(bars[3], {8, g3.thumbStart + 2});
        screen->saveScreenshot(std::string(dir) + "/scrollbars.png");
        release();
    }

    // A skin change drops the copy and takes it again from the same engine.
    engine->SetDeltaHue(10);
    EXPECT_NE(b->SkinCopy(), nullptr);
    engine.reset();
    EXPECT_EQ(b->SkinCopy(), nullptr);
    EXPECT_FALSE(b->SkinUsable());
}

namespace {

// A see-through windowless control that draws nothing of its own.
class Glass : public TSeGraphicControl {
public:
    explicit Glass(TComponent* owner) : TSeGraphicControl(owner) { SetTransparent(true); }
};

TEST_F(ScrollBar, TransparentGraphicControlShowsWhatItsParentPaintsUnderIt) {
    // On a form and on a skinned control: the parent's own fill and the picture under the
    // control both show through it, for every way of composing.
    for (bool onPanel : {false, true})
        for (auto performance : {se::kspNoBuffer, se::kspSharedBuffer, se::kspDoubleBuffer}) {
            auto f = form(0, 0, 300, 200);
            f->SetColor(clWhite);
            TWinControl* parent = f.get();
            COLORREF background = RGB(255, 255, 255);
            if (onPanel) {
                auto* p = new TSeSkinPanel(f.get());
                p->SetParent(f.get());
                p->SetBounds(10, 10, 280, 180);
                p->SetShowCaption(false);
                p->SetShowBevel(false);
                p->SetColor(clYellow);
                parent = p;
                background = RGB(255, 255, 0);
            }
            auto* picture = new TShape(f.get());
            picture->SetParent(parent);
            picture->SetBounds(20, 20, 40, 40);
            picture->Brush()->SetColor(clRed);
            picture->Pen()->SetStyle(psClear);
            auto* glass = new Glass(f.get());
            glass->SetParent(parent);
            glass->SetBounds(10, 10, 100, 100);
            glass->SetPerformance(performance);
            show(f.get());
            glass->Invalidate();
            ui::runUntilIdle();
            const gfx::Surface shot = screen->screenshot();
            const TPoint red = parent->ClientToScreen({40, 40}), plain = parent->ClientToScreen({90, 90});
            EXPECT_EQ(shot.pixel(red.x, red.y), RGB(255, 0, 0)) << onPanel << " " << int(performance);
            EXPECT_EQ(shot.pixel(plain.x, plain.y), background) << onPanel << " " << int(performance);
        }
}

}  // namespace
