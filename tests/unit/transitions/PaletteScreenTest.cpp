// On an 8-bit palette screen the blend dithers: each of 64 steps shows the new image in one more
// cell of every 8 x 8 tile, and the fuse fills its mask; both show the new image's colours as the
// old image's colour table can. Glass over a background dithers the same way.
#include "TransitionFixture.h"
#include "transitions/FormCont.h"
#include "transitions/teBlend.h"
#include "transitions/teFuse.h"
#include "transitions/teRender.h"

using namespace tetest;

namespace {

// The colours an image shows, row by row: each 8-bit image reads its indices through its own
// colour table, and the screen capture and the painted control do not share one.
using Rows = std::vector<std::vector<COLORREF>>;

Rows rowsOf(TBitmap* b) {
    Rows rows(static_cast<size_t>(b->Height()));
    for (int y = 0; y < b->Height(); ++y)
        for (int x = 0; x < b->Width(); ++x) rows[static_cast<size_t>(y)].push_back(b->Canvas()->Pixels(x, y));
    return rows;
}

// Records the old image, the new one and the frame of one step of a run composed in 8-bit images.
template <class Effect>
class TFrameRecorder : public Effect {
public:
    Rows oldRows, newRows, frame;
    int recordAt = 32, steps = 0, total = 0;

protected:
    void RenderStep(TTETransitionData& data, int step, int size, int totalSteps, int prev) override {
        if (step == 1) {
            oldRows = rowsOf(data.WorkBitmap);
            // The new image as the work image's colour table shows it: what a copy onto it gives.
            TOwned<TBitmap> asWork(new TBitmap);
            asWork->SetPixelFormat(pf8bit);
            asWork->SetSize(data.NewBitmap->Width(), data.NewBitmap->Height());
            asWork->SetPalette(data.WorkBitmap->Palette());
            BitBlt(asWork->Canvas()->Handle(), 0, 0, asWork->Width(), asWork->Height(),
                   data.NewBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
            newRows = rowsOf(asWork.get());
        }
        Effect::RenderStep(data, step, size, totalSteps, prev);
        ++steps;
        total = totalSteps;
        if (step == recordAt) frame = rowsOf(data.WorkBitmap);
    }
};

// An 8-bit palette screen with a form and a 64 x 40 pattern box on it.
class PaletteScreenRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::HeadlessBackend::Options options;
        options.modes = {ui::DisplayMode{800, 600, 8, 60, gfx::PixelFormat::Pal8}};
        options.userMode = 0;
        screen = &ui::resetHeadless(std::make_unique<ui::HeadlessBackend>(options));
        ASSERT_EQ(TEScreenPixelFormat(true), pf8bit);
        ASSERT_TRUE(TEPaletteScreen());
        form.reset(TCustomForm::Create<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, 100, 300, 200);
        box = new TPatternBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(20, 30, 64, 40);
        box->SetSeed(1);
        form->Show();
        ui::runUntilIdle();
    }
    void TearDown() override {
        form.reset();
        ui::resetHeadless();
        TEScreenPixelFormat(true);
    }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TOwned<TForm> form;
    TPatternBox* box = nullptr;
};

TEST_F(PaletteScreenRunTest, BlendDithersInSixtyFourStepsAndTheFuseMasksInTheNewColours) {
    TFrameRecorder<TBlendTransition> blend;
    EXPECT_TRUE(blend.OldImageIsWorkBitmap());
    EXPECT_EQ(blend.GetPixelFormat(), pf8bit);
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    box->SetSeed(40);
    blend.Execute();
    EXPECT_EQ(blend.total, 64);
    EXPECT_EQ(blend.steps, 63);
    ASSERT_EQ(blend.frame.size(), 40u);
    int fromNew = 0, wrong = 0;
    for (size_t y = 0; y < 40; ++y)
        for (size_t x = 0; x < 64; ++x) {
            const bool shown = TBlendTransition::kDitherRank[y & 7][x & 7] <= 32;
            const COLORREF want = shown ? blend.newRows[y][x] : blend.oldRows[y][x];
            if (blend.frame[y][x] != want) ++wrong;
            if (shown) ++fromNew;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(fromNew, 64 * 40 / 2);

    // The fuse copies through its mask the same way: rows 0 to 3 of every tile after step 4.
    box->SetSeed(1);
    ui::runUntilIdle();
    TFrameRecorder<TFuseTransition> fuse;
    fuse.SetStyle(2);
    fuse.recordAt = 4;
    ASSERT_TRUE(fuse.Prepare(box, box->ClientRect()));
    box->SetSeed(40);
    fuse.Execute();
    ASSERT_EQ(fuse.frame.size(), 40u);
    wrong = 0;
    for (size_t y = 0; y < 40; ++y)
        for (size_t x = 0; x < 64; ++x)
            if (fuse.frame[y][x] != ((y & 7) < 4 ? fuse.newRows[y][x] : fuse.oldRows[y][x])) ++wrong;
    EXPECT_EQ(wrong, 0);
}

// A two-pass run on a palette screen: pass 2 starts from the solid colour pass 1 ended on, with the
// same colours (every image carries its own colour table here: giving the intermediate image the
// new image's table would change what its indices show).
TEST_F(PaletteScreenRunTest, TwoPassDitherStartsPassTwoOnTheColourPassOneShowed) {
    class TPassRecorder : public TBlendTransition {
    public:
        COLORREF intermediate = 0, onScreen = 1;
        ui::HeadlessBackend* screen = nullptr;

    protected:
        void RenderStep(TTETransitionData& data, int step, int size, int totalSteps, int prev) override {
            if (SecondPass() && step == 1) {
                intermediate = data.OldBitmap->Canvas()->Pixels(5, 5);
                onScreen = screen->screenPixel({125, 135});
            }
            TBlendTransition::RenderStep(data, step, size, totalSteps, prev);
        }
    } blend;
    blend.screen = screen;
    blend.SetPassSetting(teTwoPasses);
    blend.Pass2Options()->SolidColor = clBlue;
    ASSERT_TRUE(blend.Prepare(box, box->ClientRect()));
    box->SetSeed(40);
    blend.Execute();
    ui::runUntilIdle();
    EXPECT_EQ(blend.intermediate, RGB(0, 0, 255));
    EXPECT_EQ(blend.onScreen, blend.intermediate);
}

TEST(PaletteScreenTest, GlassIsADitherAlignedToTheParentForm) {
    ui::HeadlessBackend::Options options;
    options.modes = {ui::DisplayMode{800, 600, 8, 60, gfx::PixelFormat::Pal8}};
    options.userMode = 0;
    ui::resetHeadless(std::make_unique<ui::HeadlessBackend>(options));
    ASSERT_EQ(TEScreenPixelFormat(true), pf8bit);
    {
        TOwned<TForm> form(TCustomForm::Create<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, 100, 300, 200);
        auto* fc = new TFormContainer(form.get());
        fc->SetParent(form.get());
        fc->SetBounds(13, 21, 64, 40);  // not on the 8-pixel grid of the form
        fc->SetColor(clBlack);
        form->Show();
        ui::runUntilIdle();
        TFCBackgroundOptions* glass = fc->BackgroundOptions();
        glass->SetGlassColor(clLime);

        struct Case {
            int translucency, level;  // level: cells of 64 where the background stays
        };
        for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{128, 32}, Case{254, 63}}) {
            glass->SetGlassTranslucency(c.translucency);
            TBitmap image;
            image.SetPixelFormat(pf32bit);
            image.SetSize(64, 40);
            const TRect part{5, 3, 37, 27};  // a partial repaint continues the same pattern
            glass->DrawBackground(image.Canvas()->Handle(), part);
            int wrong = 0, glassCells = 0;
            for (int y = part.top; y < part.bottom; ++y)
                for (int x = part.left; x < part.right; ++x) {
                    const bool isGlass = TBlendTransition::kDitherRank[(y + 21) & 7][(x + 13) & 7] > c.level;
                    const COLORREF want = isGlass ? RGB(0, 255, 0) : RGB(0, 0, 0);
                    if (image.Canvas()->Pixels(x, y) != want) ++wrong;
                    if (isGlass && x < part.left + 8 && y < part.top + 8) ++glassCells;
                }
            EXPECT_EQ(wrong, 0) << c.translucency;
            EXPECT_EQ(glassCells, 64 - c.level) << c.translucency;
            EXPECT_EQ(image.Canvas()->Pixels(0, 0), RGB(0, 0, 0));  // outside the repainted part
        }
    }
    ui::resetHeadless();
    TEScreenPixelFormat(true);
}

}  // namespace
