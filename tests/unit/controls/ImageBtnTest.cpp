// TImageBtn on the headless back end: the picture shown as the mouse enters, presses, releases and
// leaves, the pressed shift, the sounds, toggle mode and setting Down in code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "controls/ImageBtn.h"
#include "framework/Picture.h"
#include "platform/sys/PeModule.h"
#include "platform/sys/PeWriter.h"
#include "platform/sys/Sound.h"
#include "platform/sys/Wav.h"
#include "unit/framework/ControlFixture.h"

namespace {

// Counts its paints, so a press that changes nothing can be seen not to repaint.
class CountingBtn : public TImageBtn {
public:
    using TImageBtn::TImageBtn;
    // Incremented on each Paint; it is read before and after a press to show that the press caused
    // no repaint.
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        TImageBtn::Paint();
    }
};

// Builds a WAV of ms milliseconds at 11025 samples per second, every byte 0x80, the midpoint of
// unsigned 8-bit PCM. 40 ms gives 11025 * 40 / 1000 = 441 bytes and 20 ms gives 220, since the
// half sample is dropped.
std::vector<uint8_t> tone(int ms) {
    const sys::WavFormat f{1, 11025, 8};
    std::vector<uint8_t> pcm(static_cast<size_t>(11025) * ms / 1000, 0x80);
    return sys::makeWav(f, pcm);
}

// A 100 by 80 picture in one colour, the same size as the button, so the pixel sampled at the
// button's middle shows which picture is drawn.
TOwned<TPicture> solid(TColor color) {
    TOwned<TPicture> p(new TPicture);
    TBitmap* b = p->Bitmap();
    b->SetPixelFormat(pf24bit);
    b->SetSize(100, 80);
    b->Canvas()->Brush()->SetColor(color);
    b->Canvas()->FillRect(Rect(0, 0, 100, 80));
    return p;
}

class ImageBtnTest : public fwtest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        sys::SoundSystem::instance().setOutput(sys::makeRecordingOutput());
        sys::SoundSystem::instance().clearPlayed();
        // The sounds come from a resource library, as the game's do.
        dll = (std::filesystem::temp_directory_path() / ("imagebtn-" + std::to_string(getpid()) + ".dll")).string();
        sys::PeWriter w;
        w.add("WAVE", "OVER", tone(40));
        w.add("WAVE", "CLICK", tone(20));
        w.save(dll);
        module = LoadLibraryA(dll.c_str());
        ASSERT_TRUE(module);
        // These handles refer to resources of the loaded module and are passed to the button later
        // as its over and click sounds.
        over = LoadResource(module, FindResourceA(module, "OVER", "WAVE"));
        clickSound = LoadResource(module, FindResourceA(module, "CLICK", "WAVE"));

        f = form(0, 0, 300, 200);
        f->SetColor(clWhite);
        btn = new CountingBtn(f.get());
        // The button spans 50 to 150 across and 40 to 120 down. (100, 80) is its middle, and (250,
        // 180) lies outside it, where the mouse starts.
        btn->SetBounds(50, 40, 100, 80);
        btn->SetParent(f.get());
        btn->SetPicUp(solid(clRed).get());
        btn->SetPicFocused(solid(clLime).get());
        btn->SetPicDown(solid(clBlue).get());
        btn->OnMouseEnter = [this](TObject*) { ++entered; };
        btn->OnMouseLeave = [this](TObject*) { ++left; };
        btn->OnClick = [this](TObject*) { ++clicks; };
        show(f.get());
        moveTo({250, 180});
    }
    void TearDown() override {
        f.reset();
        // Playback is stopped and the output detached before FreeLibrary releases the module that
        // the resource handles point into.
        PlaySoundA(nullptr, 0, 0);
        sys::SoundSystem::instance().setOutput(nullptr);
        FreeLibrary(module);
        std::filesystem::remove(dll);
        ControlTest::TearDown();
    }

    void press() {
        screen->pressButton();
        ui::runUntilIdle();
    }
    void release() {
        screen->releaseButton();
        ui::runUntilIdle();
    }
    // The colour in the middle of where the button stands now.
    COLORREF shown() const { return screen->screenPixel({btn->Left() + 50, btn->Top() + 40}); }
    TPoint place() const { return {btn->Left(), btn->Top()}; }
    // Returns the names played since the last call and clears the list, so each check sees only
    // the sounds of its own steps.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& s : sys::SoundSystem::instance().played()) out.push_back(s.name);
        sys::SoundSystem::instance().clearPlayed();
        return out;
    }

    std::string dll;
    HMODULE module;
    HGLOBAL over, clickSound;
    TOwned<TForm> f;
    CountingBtn* btn = nullptr;
    int entered = 0, left = 0, clicks = 0;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(ImageBtnTest, ShowsItsThreePicturesAsTheMouseEntersPressesReleasesAndLeaves) {
    btn->SetmovX(2);
    btn->SetmovY(3);
    EXPECT_EQ(shown(), clRed);
    moveTo({100, 80});
    EXPECT_TRUE(btn->Over());
    EXPECT_EQ(shown(), clLime);
    EXPECT_EQ(entered, 1);
    press();
    EXPECT_TRUE(btn->Down());
    // Pressing shifts the button by movX and movY: 50 + 2 = 52 and 40 + 3 = 43.
    EXPECT_EQ(place(), (TPoint{52, 43}));
    EXPECT_EQ(shown(), clBlue);
    // (51, 41) lies inside the old place but left of and above the new corner (52, 43), so the
    // form's white shows there.
    EXPECT_EQ(screen->screenPixel({51, 41}), clWhite);  // what the shift uncovered
    release();
    EXPECT_FALSE(btn->Down());
    EXPECT_EQ(place(), (TPoint{50, 40}));
    EXPECT_EQ(shown(), clLime);
    EXPECT_EQ(clicks, 1);
    moveTo({250, 180});
    EXPECT_FALSE(btn->Over());
    EXPECT_EQ(shown(), clRed);
    EXPECT_EQ(left, 1);
}

TEST_F(ImageBtnTest, PressLeaveAndReleaseOutsideEndsUpWhereItStarted) {
    btn->SetmovX(2);
    btn->SetmovY(3);
    moveTo({100, 80});
    press();
    EXPECT_EQ(place(), (TPoint{52, 43}));
    // Leaving while pressed puts the button back at (50, 40) before the release, and the release
    // outside the button counts no click.
    moveTo({250, 180});
    EXPECT_FALSE(btn->Down());
    EXPECT_EQ(place(), (TPoint{50, 40}));
    release();
    EXPECT_FALSE(btn->Down());
    EXPECT_EQ(place(), (TPoint{50, 40}));
    EXPECT_EQ(shown(), clRed);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ImageBtnTest, ASecondPressWhileDownChangesNothingAndDoesNotRepaint) {
    btn->SetmovX(2);
    btn->SetmovY(3);
    moveTo({100, 80});
    press();
    const int paints = btn->paints;
    // Another button goes down while the first is held.
    btn->Perform(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(10, 10));
    ui::runUntilIdle();
    EXPECT_TRUE(btn->Down());
    EXPECT_EQ(place(), (TPoint{52, 43}));
    EXPECT_EQ(btn->paints, paints);
    release();
    EXPECT_EQ(place(), (TPoint{50, 40}));
}

TEST_F(ImageBtnTest, ToggleModeFlipsDownOnEveryPressAndNeverMoves) {
    // isDown selects toggle mode: each press flips Down, and the button never shifts by movX and
    // movY.
    btn->SetisDown(true);
    btn->SetmovX(2);
    btn->SetmovY(3);
    moveTo({100, 80});
    press();
    release();
    EXPECT_TRUE(btn->Down());
    EXPECT_EQ(shown(), clBlue);
    moveTo({250, 180});  // leaving keeps it down
    EXPECT_TRUE(btn->Down());
    EXPECT_EQ(shown(), clBlue);
    sys::Clock::instance().advanceMs(1000);  // a press of its own, not the second half of a double click
    moveTo({100, 80});
    press();
    EXPECT_FALSE(btn->Down());
    EXPECT_EQ(shown(), clLime);  // up, and the mouse is over it
    release();
    moveTo({250, 180});
    EXPECT_EQ(shown(), clRed);
    EXPECT_EQ(place(), (TPoint{50, 40}));
    // One click for each of the two presses.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ImageBtnTest, PlaysItsSoundsOnEnteringWhileUpAndOnEveryPress) {
    btn->SetHSoundOver(over);
    btn->SetHSoundClick(clickSound);
    moveTo({100, 80});
    EXPECT_EQ(sounds(), Names{"OVER"});
    press();
    release();
    press();
    release();
    EXPECT_EQ(sounds(), (Names{"CLICK", "CLICK"}));
    moveTo({250, 180});
    moveTo({100, 80});
    EXPECT_EQ(sounds(), Names{"OVER"});
    // Entering while down (set in code) is silent.
    moveTo({250, 180});
    // Down is set in code while the mouse is outside, so the next entry happens while the button
    // is down.
    btn->SetDown(true);
    moveTo({100, 80});
    EXPECT_EQ(sounds(), Names{});
    // Without handles it is silent too.
    btn->SetDown(false);
    btn->SetHSoundOver(HGLOBAL());
    btn->SetHSoundClick(HGLOBAL());
    moveTo({250, 180});
    moveTo({100, 80});
    press();
    release();
    EXPECT_EQ(sounds(), Names{});
}

TEST_F(ImageBtnTest, DownSetInCodeMovesOnlyWhenItGoesUp) {
    btn->SetmovX(2);
    btn->SetmovY(3);
    btn->SetDown(true);
    EXPECT_EQ(place(), (TPoint{50, 40}));
    ui::runUntilIdle();
    EXPECT_EQ(shown(), clBlue);
    btn->SetDown(true);  // unchanged: nothing
    EXPECT_EQ(place(), (TPoint{50, 40}));
    btn->SetDown(false);
    // Going up subtracts the shift even though setting Down added none: 50 - 2 = 48 and 40 - 3 =
    // 37.
    EXPECT_EQ(place(), (TPoint{48, 37}));
    ui::runUntilIdle();
    EXPECT_EQ(shown(), clRed);
}

TEST_F(ImageBtnTest, PicturesAreCopiesAndThePropertiesArePublishedInOrder) {
    auto pic = solid(clYellow);
    btn->SetPicUp(pic.get());
    // SetPicUp stores a copy, so painting the source black afterwards leaves yellow on screen.
    EXPECT_NE(btn->PicUp(), pic.get());
    pic->Bitmap()->Canvas()->Brush()->SetColor(clBlack);
    pic->Bitmap()->Canvas()->FillRect(Rect(0, 0, 100, 80));
    ui::runUntilIdle();
    EXPECT_EQ(shown(), clYellow);

    std::vector<std::string> names;
    for (const TPropInfo* p : btn->ClassType()->PropList()) names.push_back(p->Name);
    const Names own = {"movX",    "movY",   "HSoundOver", "HSoundClick",  "PicUp",       "PicFocused",
                       "PicDown", "isDown", "Down",       "OnMouseEnter", "OnMouseLeave"};
    // The search starts at movX, so properties listed before it do not matter; the eleven names
    // from there on must follow in exactly this order.
    auto at = std::find(names.begin(), names.end(), own.front());
    ASSERT_NE(at, names.end());
    EXPECT_EQ(Names(at, at + static_cast<ptrdiff_t>(own.size())), own);
}
