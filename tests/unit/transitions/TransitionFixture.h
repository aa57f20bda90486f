#pragma once
// Shared pieces of the transition tests: a headless screen with a virtual clock, a form, and a
// control that paints a picture in which every pixel differs from its neighbours, so a shifted or
// mixed-up image cannot pass for the right one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/sys/Clock.h"
#include "transitions/TransEff.h"
#include "transitions/teRender.h"

namespace tetest {

// A pattern keyed by `seed`: red from x, green from y, blue from the seed.
inline COLORREF patternColor(int seed, int x, int y) {
    return RGB(static_cast<uint8_t>(x * 2 + seed), static_cast<uint8_t>(y * 3 + seed * 5), static_cast<uint8_t>(seed));
}

class TPatternBox : public TCustomControl {
    QUIZ_CLASS(TPatternBox, TCustomControl);

public:
    explicit TPatternBox(TComponent* owner) : TCustomControl(owner) {}
    void SetSeed(int seed) {
        seed_ = seed;
        picture_.reset();
        Invalidate();
    }
    int Seed() const { return seed_; }
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        if (!picture_ || picture_->Width() != Width() || picture_->Height() != Height()) {
            picture_.reset(new TBitmap);
            picture_->SetPixelFormat(pf32bit);
            picture_->SetSize(Width(), Height());
            for (int y = 0; y < Height(); ++y) {
                auto* row = static_cast<uint32_t*>(picture_->ScanLine(y));
                for (int x = 0; x < Width(); ++x) {
                    const COLORREF c = patternColor(seed_, x, y);
                    row[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                }
            }
        }
        Canvas()->Draw(0, 0, picture_.get());
    }

private:
    int seed_ = 0;
    TOwned<TBitmap> picture_;
};

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        TEScreenPixelFormat(true);  // an earlier test may have left another display mode cached
        Application->ClearTerminated();
        form.reset(TCustomForm::Create<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, 100, 300, 200);
        form->SetColor(clBlack);
        box = new TPatternBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(20, 30, 160, 100);
        box->SetSeed(1);
        form->Show();
        ui::runUntilIdle();
    }
    void TearDown() override {
        TransitionRunning = false;
        form.reset();
    }

    // The screen's colour at a point of the box's client area.
    COLORREF boxPixel(int x, int y) const { return screen->screenPixel({120 + x, 130 + y}); }

    // Counts the pixels of the box on screen that differ from the pattern `seed`.
    int screenMismatches(int seed) const {
        const gfx::Surface shot = screen->screenshot();  // one composition, not one per pixel
        int bad = 0;
        for (int y = 0; y < box->Height(); ++y)
            for (int x = 0; x < box->Width(); ++x)
                if ((shot.rawPixel(120 + x, 130 + y) & 0xFFFFFF) != rgbToPacked(patternColor(seed, x, y))) ++bad;
        return bad;
    }
    static uint32_t rgbToPacked(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

    static int imageMismatches(TBitmap* image, int seed) {
        int bad = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x)
                if (image->Canvas()->Pixels(x, y) != patternColor(seed, x, y)) ++bad;
        return bad;
    }

    // Saves a picture for a person to look at when QUIZ_TE_PNG names a folder.
    static void look(TBitmap* image, const std::string& name) {
        const char* dir = std::getenv("QUIZ_TE_PNG");
        if (!dir || !image || !image->Surface()) return;
        gfx::savePng(*image->Surface(), std::string(dir) + "/" + name + ".png");
    }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TOwned<TForm> form;
    TPatternBox* box = nullptr;
};

}  // namespace tetest
