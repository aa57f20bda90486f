// Window animations played: frames composed from the window and background images at a given
// progress, and whole animations on a window on the virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "framework/Canvas.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/sys/Clock.h"
#include "platform/ui/User.h"
#include "skin/SeAnimationFrame.h"
#include "skin/SeBitmap.h"
#include "skin/se_effect.h"

using se::Pixel;

namespace {

constexpr Pixel kBlue = 0xFF0000FF;
constexpr Pixel kRed = 0xFFFF0000;

// The window: a red-to-yellow gradient with a see-through notch at the top-right corner.
void makeWindow(TseBitmap& w, int width, int height) {
    w.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool notch = x >= width - 8 && y < 8;
            w.SetPixel(x, y, notch ? se::kKeyPixel : se::makePixel(255, static_cast<uint8_t>(x * 255 / width), 0, 255));
        }
}

void makeBackground(TseBitmap& b, int width, int height) {
    b.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? kBlue : 0xFF000080);
}

// The frame at P of an effect, composed onto a copy of the background.
struct Frame {
    TseBitmap window, background, work;
    TseAnimationRec settings;

    Frame(int width = 64, int height = 48) {
        makeWindow(window, width, height);
        makeBackground(background, width, height);
        work.SetSize(width, height);
    }
    TseBitmap& at(const char* effect, int P) {
        std::copy_n(background.Bits(), work.PixelCount(), work.Bits());
        const TseProcItem* item = FindEffect(effect);
        se::TseFrameComposer(settings, item, window).Compose(work, P);
        return work;
    }
    bool showsWindow(int x, int y) const { return work.GetPixel(x, y) == window.GetPixel(x, y); }
    bool showsBackground(int x, int y) const { return work.GetPixel(x, y) == background.GetPixel(x, y); }
};

// QUIZ_ANIMATION_PNG=<folder> writes the frames the tests look at, to be looked at by a person.
void keep(const TseBitmap& b, const std::string& name) {
    const char* dir = std::getenv("QUIZ_ANIMATION_PNG");
    if (!dir) return;
    gfx::Surface s(b.Width(), b.Height(), gfx::PixelFormat::Rgb32);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) s.setPixel(x, y, se::colorOf(b.GetPixel(x, y)));
    gfx::savePng(s, std::string(dir) + "/" + name + ".png");
}

}  // namespace

TEST(AnimationPlay, EveryEffectStartsWithTheBackgroundAndEndsWithTheWindowOverIt) {
    Frame f;
    std::vector<std::string> names;
    for (int i = 0; i < EffectList->Count(); ++i) names.push_back(EffectList->Items(i)->Name);
    for (const std::string& name : names) {
        for (TseRotation r : {krNone, krRotate90, krRotate180, krRotate270}) {
            f.settings.SetRotation(r);
            f.at(name.c_str(), 0);
            bool first = true, last = true;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) first = first && f.showsBackground(x, y);
            // Slide and Push start with the window just outside.
            EXPECT_TRUE(first) << name << " rotation " << r;
            f.at(name.c_str(), 100);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const bool key = se::isKey(f.window.GetPixel(x, y));
                    if (key && name.find("Push") != std::string::npos) continue;  // pushed background there
                    last = last && (key ? f.showsBackground(x, y)
                                        : (f.work.GetPixel(x, y) & 0xFFFFFF) == (f.window.GetPixel(x, y) & 0xFFFFFF));
                }
            EXPECT_TRUE(last) << name << " rotation " << r;
        }
    }
}

TEST(AnimationPlay, IntermediateFramesShowThePartTheEffectNames) {
    Frame f;
    // Half way down: the top rows show the window, the bottom rows the background.
    f.at("SlideDown", 50);
    keep(f.work, "SlideDown-50");
    EXPECT_TRUE(f.showsWindow(10, 5));
    EXPECT_TRUE(f.showsBackground(10, 40));
    EXPECT_TRUE(f.showsBackground(60, 2));  // the notch is see-through all the time
    // Turned by 90 degrees, the buffer's top comes in from the left.
    f.settings.SetRotation(krRotate90);
    f.at("SlideDown", 50);
    keep(f.work, "SlideDown-50-rot90");
    EXPECT_TRUE(f.showsWindow(5, 30));
    EXPECT_TRUE(f.showsBackground(60, 30));
    f.settings.SetRotation(krNone);

    // Fade half way: every window pixel halfway between the two.
    f.at("Fade", 50);
    keep(f.work, "Fade-50");
    const Pixel mid = f.work.GetPixel(0, 20);
    EXPECT_NEAR(se::redOf(mid), 128, 2);
    EXPECT_NEAR(se::blueOf(mid), 0x80 / 2, 2);

    // The direct slide from the left: a quarter of the window, its right-hand part, is in.
    f.at("Slide", 25);
    keep(f.work, "Slide-25");
    EXPECT_EQ(f.work.GetPixel(0, 30), f.window.GetPixel(48, 30));
    EXPECT_EQ(f.work.GetPixel(15, 30), f.window.GetPixel(63, 30));
    EXPECT_TRUE(f.showsBackground(16, 30));
    // Push moves the background on ahead of the window.
    f.at("Push", 25);
    keep(f.work, "Push-25");
    EXPECT_EQ(f.work.GetPixel(16, 30), f.background.GetPixel(0, 30));

    // Interlace half way: even rows come from the right, odd rows from the left.
    f.at("Interlace", 50);
    keep(f.work, "Interlace-50");
    EXPECT_EQ(f.work.GetPixel(0, 20), f.window.GetPixel(32, 20));
    EXPECT_TRUE(f.showsBackground(40, 20));
    EXPECT_EQ(f.work.GetPixel(40, 21), f.window.GetPixel(8, 21));
    EXPECT_TRUE(f.showsBackground(10, 21));

    // Two tiles: the shape repeats every 32 + 1 rows... every (48 / 2 + 1) = 25 rows.
    f.settings.SetTileCount(2);
    f.at("SlideDown", 50);
    keep(f.work, "SlideDown-50-tiles2");
    EXPECT_TRUE(f.showsWindow(10, 2));
    EXPECT_TRUE(f.showsBackground(10, 20));
    EXPECT_TRUE(f.showsWindow(10, 27));
    EXPECT_TRUE(f.showsBackground(10, 45));
    f.settings.SetTileCount(1);

    // Coarse cells: with Resolution 4 each 4 x 4 block is all window or all background.
    f.settings.SetResolution(4);
    f.at("Pixel", 50);
    keep(f.work, "Pixel-50-res4");
    int shown = 0;
    for (int by = 0; by < 48; by += 4)
        for (int bx = 0; bx < 56; bx += 4) {
            const bool w = f.showsWindow(bx, by);
            shown += w;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) ASSERT_EQ(f.showsWindow(bx + i, by + j), w) << bx << "," << by;
        }
    EXPECT_GT(shown, 30);
    EXPECT_LT(shown, 140);
    f.settings.SetResolution(1);

    for (const char* name : {"CircleSmoothOut", "DiamondFadeIn", "RotateSmooth", "Stream", "Plasma", "SmoothCrossOut",
                             "FadeRectIn", "Corner", "SlideDiagonalIn", "Pixel line"})
        for (int P : {25, 50, 75}) keep(f.at(name, P), std::string(name) + "-" + std::to_string(P));
}

TEST(AnimationPlay, TheBitmapWipeShowsBrightPartsOfItsMapFirst) {
    Frame f;
    f.settings.SetEffect(kBitmapEffectName);
    TBitmap* map = f.settings.Bitmap();
    map->SetSize(2, 1);
    map->Canvas()->SetPixels(0, 0, clWhite);
    map->Canvas()->SetPixels(1, 0, clBlack);
    TseBitmap& w = f.work;
    std::copy_n(f.background.Bits(), w.PixelCount(), w.Bits());
    se::TseFrameComposer(f.settings, nullptr, f.window).Compose(w, 50);
    keep(w, "Bitmap-50");
    EXPECT_TRUE(f.showsWindow(5, 30));
    EXPECT_TRUE(f.showsBackground(60, 30));
}

namespace {

class AnimationWindow : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        WNDCLASSEXA wc;
        wc.lpszClassName = "AnimTarget";
        wc.lpfnWndProc = DefWindowProcA;
        RegisterClassExA(&wc);
        hwnd = CreateWindowExA(0, "AnimTarget", "", WS_POPUP | WS_VISIBLE, 100, 80, 64, 48, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
        ui::runUntilIdle();
        screen->takePresents();
        makeWindow(window, 64, 48);
        makeBackground(background, 64, 48);
    }
    void TearDown() override { DestroyWindow(hwnd); }

    // Plays on the window's own context, as the skinned frame does when its window appears.
    void play() {
        HDC dc = GetWindowDC(hwnd);
        TCanvas canvas;
        canvas.SetHandle(dc);
        PlayAnimation(&canvas, 0, 0, &settings, &window, &background);
        canvas.SetHandle(HDC());
        ReleaseDC(hwnd, dc);
    }
    COLORREF onScreen(int x, int y) const { return screen->screenPixel({100 + x, 80 + y}); }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    HWND hwnd;
    TseBitmap window, background;
    TseAnimationRec settings;
};

}  // namespace

TEST_F(AnimationWindow, APlayEndsWithTheWindowShownExactlyAsWithoutAnimation) {
    for (const char* effect : {"FadeDown", "Interlace", "Push", kRandomEffectName, kBitmapEffectName}) {
        settings.SetEffect(effect);
        settings.SetTime(50);
        const uint64_t start = sys::Clock::instance().nowMs();
        play();
        // The frames were shown one by one, and the stopwatch let the set time pass.
        EXPECT_GT(screen->takePresents().size(), 10u) << effect;
        EXPECT_GE(sys::Clock::instance().nowMs() - start, 50u) << effect;
        const gfx::Surface shot = screen->screenshot();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const Pixel w = window.GetPixel(x, y);
                const Pixel expected = se::isKey(w) ? background.GetPixel(x, y) : w;
                ASSERT_EQ(shot.pixel(100 + x, 80 + y), se::colorOf(expected)) << effect << " at " << x << "," << y;
            }
        // Another background for the next effect, so what it leaves is its own.
        for (size_t i = 0; i < background.PixelCount(); ++i) background.Bits()[i] ^= 0x00102030;
    }
}

TEST_F(AnimationWindow, NothingPlaysForAnUnknownEffectOrAnEmptyImage) {
    const COLORREF before = onScreen(10, 10);
    settings.SetEffect("NoSuchEffect");
    play();
    settings.SetEffect("Fade");
    TseBitmap empty;
    HDC dc = GetWindowDC(hwnd);
    TCanvas canvas;
    canvas.SetHandle(dc);
    PlayAnimation(&canvas, 0, 0, &settings, &empty, &background);
    PlayAnimation(&canvas, 0, 0, &settings, &window, &empty);
    canvas.SetHandle(HDC());
    ReleaseDC(hwnd, dc);
    EXPECT_TRUE(screen->takePresents().empty());
    EXPECT_EQ(onScreen(10, 10), before);
}

TEST(AnimationPlay, TheStopwatchTakesOffTheReadCostButNeverTheWholeReading) {
    sys::VirtualClockScope clock;  // every counter read moves time on by 1 ms
    TseTimer timer;
    timer.Mark();
    sys::Clock::instance().advanceMs(10);
    EXPECT_NEAR(timer.Elapsed(), 0.010, 1e-6);
    // Nothing but the read itself: half of it still counts, so a frame loop always advances.
    timer.Mark();
    EXPECT_NEAR(timer.Elapsed(), 0.0005, 1e-6);
    // Without the counter, milliseconds.
    sys::Clock::instance().setCounterAvailable(false);
    TseTimer coarse;
    coarse.Mark();
    sys::Clock::instance().advanceMs(20);
    EXPECT_NEAR(coarse.Elapsed(), 0.021, 1e-6);
}

TEST(AnimationPlay, ImagesOfDifferentSizesAndCoarseSettingsStayInsideTheirBuffers) {
    TseBitmap window, background, work;
    makeWindow(window, 80, 61);
    makeBackground(background, 37, 50);
    work.SetSize(37, 50);
    TseAnimationRec settings;
    for (int i = 0; i < EffectList->Count(); ++i)
        for (auto [res, tiles, rot] :
             {std::tuple{10, 1, krNone}, std::tuple{3, 20, krRotate90}, std::tuple{1, 7, krRotate270}}) {
            settings.SetResolution(res);
            settings.SetTileCount(tiles);
            settings.SetRotation(rot);
            se::TseFrameComposer composer(settings, EffectList->Items(i), window);
            for (int P : {0, 33, 100}) composer.Compose(work, P);
            se::TseFrameComposer other(settings, EffectList->Items(i), background);
            TseBitmap big;
            big.SetSize(80, 61);
            other.Compose(big, 50);
        }
    SUCCEED();
}
