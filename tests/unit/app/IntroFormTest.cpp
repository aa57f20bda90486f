// The intro screen on the headless back end with the virtual clock: it asks the main window for
// the topic choice after five seconds or at a click, once; a key press stops the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/IntroFormUnit.h"
#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "platform/sys/Clock.h"
#include "platform/ui/User.h"
#include "unit/app/AppFixture.h"

// Stands in for the main window: records the switch commands the screens post to it.
class TSwitchRecorder : public TForm {
    QUIZ_CLASS(TSwitchRecorder, TForm);

public:
    explicit TSwitchRecorder(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 800, 600);
    }
    // Holds the WParam of every WM_SWITCHSCREEN received, in arrival order, so a repeated switch
    // shows up as a second entry instead of being lost.
    std::vector<WPARAM> Commands;

private:
    void WMSwitchScreen(TMessage& m) { Commands.push_back(m.WParam); }
};

// Routes WM_SWITCHSCREEN to WMSwitchScreen; without this entry the commands posted by the intro
// would reach no handler and Commands would stay empty.
QUIZ_CLASS_INFO(TSwitchRecorder) {
    c.message(WM_SWITCHSCREEN, &TSwitchRecorder::WMSwitchScreen);
}

namespace {

class IntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main window is shown before the intro is made and parented to it, so the intro sits
        // inside a visible window that can receive its command.
        screen = &apptest::startHeadlessWithMedia();
        Application->CreateForm(main);
        main->Show();
        intro = TCustomForm::Create<TIntroForm>(main);
        intro->SetParent(main);
        intro->SetBounds(0, 0, 800, 600);
        intro->Show();
        ui::runUntilIdle();
        // Counts the message boxes raised while the intro loaded its picture; only the picture
        // test checks it, and only when the media library is present.
        boxes = screen->takeMessageBoxes().size();
    }
    void TearDown() override {
        main->Free();
        FreeMedia();
    }
    void clickIntro() {
        screen->click(intro->ClientToScreen({400, 300}));
        ui::runUntilIdle();
    }

    // The virtual clock lets runFor advance time without waiting, so the five-second timer is
    // reached at once.
    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TSwitchRecorder* main = nullptr;
    TIntroForm* intro = nullptr;
    size_t boxes = 0;
};

const std::vector<WPARAM> kOneChoice{scChoice};

TEST_F(IntroTest, ShowsThePictureAtFullSize) {
    EXPECT_EQ(intro->ClientWidth(), 800);
    EXPECT_EQ(intro->ClientHeight(), 600);
    if (!MediaModule) GTEST_SKIP() << "no Media.dll beside the tests";
    EXPECT_EQ(boxes, 0u);
    ASSERT_TRUE(intro->Image->Picture()->Graphic());
    EXPECT_EQ(intro->Image->Picture()->Graphic()->Width(), 800);
    EXPECT_EQ(intro->Image->Picture()->Graphic()->Height(), 600);
}

TEST_F(IntroTest, WithoutInputTheChoiceFollowsAfterFiveSecondsOnce) {
    // At 4900 ms nothing has fired. The next 200 ms reach 5100 ms, past the deadline. The further
    // 20000 ms then show that the timer does not fire again.
    ui::runFor(4900);
    EXPECT_TRUE(main->Commands.empty());
    ui::runFor(200);
    EXPECT_EQ(main->Commands, kOneChoice);
    EXPECT_EQ(main->Commands.size(), 1u);
    ui::runFor(20000);
    EXPECT_EQ(main->Commands, kOneChoice);
}

TEST_F(IntroTest, AClickSwitchesAtOnceAndTheTimerNeverFiresAfterwards) {
    ui::runFor(1000);
    clickIntro();
    EXPECT_EQ(main->Commands, kOneChoice);
    ui::runFor(20000);
    EXPECT_EQ(main->Commands, kOneChoice);
}

TEST_F(IntroTest, AKeyStopsTheClockAndTheIntroStaysUntilClicked) {
    ui::runFor(1000);
    // The intro takes the focus first so that the space key reaches it and not the main window.
    intro->SetFocus();
    screen->pressKey(VK_SPACE);
    ui::runUntilIdle();
    ui::runFor(20000);
    EXPECT_TRUE(main->Commands.empty());
    clickIntro();
    EXPECT_EQ(main->Commands, kOneChoice);
}

}  // namespace
