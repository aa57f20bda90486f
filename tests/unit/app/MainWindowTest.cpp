// The main window on the headless back end with the build's media library and the virtual clock:
// the intro first with no frame buttons, the topic choice with its buttons after the intro,
// full-screen mode and back, leaving after the question (declined and accepted), and a window
// made without the media library.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/DialogFormUnit.h"
#include "app/IntroFormUnit.h"
#include "app/MainFormUnit.h"
#include "app/globals.h"
#include "controls/ImageBtn.h"
#include "framework/ExtCtrls.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CursorFile.h"
#include "platform/sys/Sound.h"
#include "platform/ui/User.h"
#include "quiz/ChoiceFormUnit.h"
#include "quiz/GameFormUnit.h"
#include "unit/sys/SysTestSupport.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // Each test starts on a fresh headless screen with the terminated flag cleared, since the quit
    // test ends the run. Sounds go to a recording output so tests can compare their names, and the
    // registry goes to a temporary file that tests read back.
    void SetUp() override {
        screen = &ui::resetHeadless();
        Application->ClearTerminated();
        sys::SoundSystem::instance().setOutput(sys::makeRecordingOutput());
        sys::SoundSystem::instance().clearPlayed();
        ::setenv("QUIZ_REGISTRY_FILE", dir.file("registry").c_str(), 1);
    }
    void TearDown() override {
        if (form) form->Free();
        // Running until idle after freeing the form lets messages and timers still pending from
        // the test drain before the media and the sound output go away.
        ui::runUntilIdle();
        // Cursors go back to a null handle, so a later test starts with none of the program's
        // cursors registered.
        for (int id : {crArrowCur, crHandCur, crClockCur}) Screen->SetCursors(id, HCURSOR());
        FreeMedia();
        PlaySoundA(nullptr, 0, 0);
        sys::SoundSystem::instance().setOutput(nullptr);
        ::unsetenv("QUIZ_REGISTRY_FILE");
        Application->ClearTerminated();
    }
    // True only when the build directory is known, Media.dll exists there and LoadMedia yields a
    // module. ExePath is set as a side effect, so later Data/ checks look in the same directory.
    bool useBuildsLibrary() {
#ifdef QUIZ_BUILD_DIR
        ExePath = QUIZ_BUILD_DIR "/";
        if (!std::filesystem::exists(ExePath + "Media.dll")) return false;
        LoadMedia();
        return MediaModule != HMODULE();
#else
        return false;
#endif
    }
    void create() {
        Application->CreateForm(form);
        form->Show();
        ui::runUntilIdle();
    }
    // Presses a key shortly after, from a timer: inside the question's modal loop.
    void pressLater(WORD key) {
        // The timer is created with the form as owner and turns itself off before acting, so it
        // fires once. It must be armed before the message is posted, because the question's loop
        // runs while that message is handled.
        auto* timer = new TTimer(form);
        timer->SetInterval(100);
        timer->SetOnTimer(TNotifyEvent([this, timer, key](TObject*) {
            timer->SetEnabled(false);
            screen->pressKey(key);
        }));
        timer->SetEnabled(true);
    }
    // Clicks "нет" in the question shortly after.
    void clickNoLater() {
        auto* timer = new TTimer(form);
        timer->SetInterval(100);
        timer->SetOnTimer(TNotifyEvent([this, timer](TObject*) {
            timer->SetEnabled(false);
            // A failed assertion here only returns from the lambda; the dialog must already be
            // showing when the 100 ms have passed.
            ASSERT_TRUE(DialogForm);
            const TControl* no = DialogForm->NoButton;
            // Clicks the middle of the "нет" button, converted to screen coordinates.
            screen->click(no->ClientToScreen({no->Width() / 2, no->Height() / 2}));
        }));
        timer->SetEnabled(true);
    }
    // Past the intro: a click on it, then the cross-fade to the topic choice.
    void toChoice() {
        // (400, 300) is the middle of the 800 by 600 client area; 1500 ms covers the whole
        // cross-fade.
        screen->click(form->ClientToScreen({400, 300}));
        ui::runFor(1500);
    }

    systest::TempDir dir;
    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TMainForm* form = nullptr;
};

TEST_F(MainWindowTest, TheIntroComesFirstWithoutFrameButtonsThenTheChoiceWithThem) {
    if (!useBuildsLibrary()) GTEST_SKIP() << "no Media.dll beside the tests";
    create();
    EXPECT_TRUE(screen->takeMessageBoxes().empty());
    EXPECT_EQ(form->ClientWidth(), 800);
    EXPECT_EQ(form->ClientHeight(), 600);
    ASSERT_TRUE(dynamic_cast<TIntroForm*>(form->CurrentForm()));
    // While the intro shows, none of the three frame buttons has a parent.
    for (TControl* b : {form->FullScreenButton(), form->ExitButton(), form->AboutButton()})
        EXPECT_EQ(b->Parent(), nullptr);

    toChoice();
    auto* choice = dynamic_cast<TChoiceForm*>(form->CurrentForm());
    ASSERT_TRUE(choice);
    EXPECT_EQ(form->FormContainer->ActiveForm(), choice);
    EXPECT_EQ(form->FormContainer->FormCount(), 1);  // the intro is gone
    EXPECT_EQ(form->FullScreenButton()->Parent(), choice);
    EXPECT_EQ(form->AboutButton()->Parent(), choice);
    EXPECT_EQ(form->ExitButton()->Parent(), choice);
    EXPECT_FALSE(form->ExitButton()->Visible());
    // In window mode the buttons stack 27 pixels apart, starting at 2. In full screen the visible
    // exit button takes the top slot, and both move down by 27, to 29 and 56.
    EXPECT_EQ(form->FullScreenButton()->Top(), 2);
    EXPECT_EQ(form->AboutButton()->Top(), 29);
}

TEST_F(MainWindowTest, AKeyOnTheIntroKeepsItUntilItIsClicked) {
    // The key goes to whatever has the focus in the main window: the intro must hear it.
    if (!useBuildsLibrary()) GTEST_SKIP() << "no Media.dll beside the tests";
    create();
    // One second in, the key stops the clock. The following ten seconds, twice the intro's five,
    // show that no switch happens.
    ui::runFor(1000);
    screen->pressKey(VK_SPACE);
    ui::runFor(10000);
    EXPECT_TRUE(dynamic_cast<TIntroForm*>(form->CurrentForm()));
    toChoice();
    EXPECT_TRUE(dynamic_cast<TChoiceForm*>(form->CurrentForm()));
}

TEST_F(MainWindowTest, ATopicOpensTheGameScreenWithItsQuestions) {
    if (!useBuildsLibrary()) GTEST_SKIP() << "no Media.dll beside the tests";
    if (!std::filesystem::exists(ExePath + "Data/5q.dat")) GTEST_SKIP() << "no Data/ beside the tests";
    create();
    toChoice();
    auto* choice = dynamic_cast<TChoiceForm*>(form->CurrentForm());
    ASSERT_TRUE(choice);
    sys::SoundSystem::instance().clearPlayed();
    // Index 4 is the fifth topic, which the game screen reports as Part 5 with the name
    // TopicNames[5].
    const TControl* picture = choice->PartImage[4];
    screen->click(picture->ClientToScreen({40, 40}));
    ui::runFor(1500);

    auto* game = dynamic_cast<TGameForm*>(form->CurrentForm());
    ASSERT_TRUE(game);
    EXPECT_EQ(form->FormContainer->FormCount(), 1);  // the choice screen is gone
    EXPECT_EQ(form->FullScreenButton()->Parent(), game);
    EXPECT_EQ(form->AboutButton()->Parent(), nullptr);  // no About button while playing
    EXPECT_FALSE(form->ExitButton()->Visible());
    EXPECT_EQ(game->Part(), 5);
    EXPECT_EQ(game->PartLabel->Caption(), TopicNames[5]);
    // The played list was cleared just before the click, so the click sound comes first; at throws
    // if nothing was played.
    EXPECT_EQ(sys::SoundSystem::instance().played().at(0).name, "CLICK");

    // Back to a fresh topic choice; the game's totals reach the hive as the game screen goes.
    PostMessageA(form->Handle(), WM_SWITCHSCREEN, scChoice, 0);
    ui::runFor(1500);
    EXPECT_TRUE(dynamic_cast<TChoiceForm*>(form->CurrentForm()));
    EXPECT_EQ(form->AboutButton()->Parent(), form->CurrentForm());
    // The totals show up as the text Quizarium\5] in the registry file, written as the game screen
    // closed.
    EXPECT_NE(systest::readText(dir.file("registry")).find("Quizarium\\5]"), std::string::npos);
}

TEST_F(MainWindowTest, AMissingCursorFileLeavesItsIdOnTheDefaultAndTheOthersWorking) {
    gfx::Surface picture(32, 32, gfx::PixelFormat::Rgb32);
    for (const char* name : {"arrow.cur", "clock.cur"})
        systest::writeAll(dir.file(name), sys::writeCursor(picture, {1, 1}));
    // Only arrow.cur and clock.cur are written into the temporary directory that ExePath now
    // points to, so hand.cur cannot be found.
    ExePath = dir.path().string() + "/";
    const HCURSOR standardArrow = LoadCursorA(HINSTANCE(), IDC_ARROW);
    LoadCursors();
    EXPECT_TRUE(Screen->Cursors(crArrowCur));
    EXPECT_NE(Screen->Cursors(crArrowCur), standardArrow);
    EXPECT_NE(Screen->Cursors(crClockCur), standardArrow);
    EXPECT_NE(Screen->Cursors(crArrowCur), Screen->Cursors(crClockCur));
    EXPECT_EQ(Screen->Cursors(crHandCur), standardArrow);  // "hand.cur" is missing: the default
}

TEST_F(MainWindowTest, FullScreenAndBackKeepTheScreenAndRestoreTheDisplay) {
    if (!useBuildsLibrary()) GTEST_SKIP() << "no Media.dll beside the tests";
    // The display mode before the test, compared against the mode after leaving full screen.
    const ui::DisplayMode user = screen->currentMode();
    create();
    toChoice();
    TCustomForm* choice = form->CurrentForm();

    form->SetFullScreen(true);
    ui::runUntilIdle();
    EXPECT_TRUE(form->FullScreen());
    // Full screen switches the display to 800 by 600 and puts the frameless window at the origin.
    EXPECT_EQ(screen->currentMode().width, 800);
    EXPECT_EQ(screen->currentMode().height, 600);
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_TRUE(form->ExitButton()->Visible());
    EXPECT_EQ(form->FullScreenButton()->Top(), 29);
    EXPECT_EQ(form->AboutButton()->Top(), 56);
    // The screen shown before the switch is still the current one, so the mode change does not
    // rebuild it.
    EXPECT_EQ(form->CurrentForm(), choice);

    form->SetFullScreen(false);
    ui::runUntilIdle();
    EXPECT_FALSE(form->FullScreen());
    EXPECT_EQ(screen->currentMode(), user);
    EXPECT_FALSE(form->ExitButton()->Visible());
    EXPECT_EQ(form->FullScreenButton()->Top(), 2);
    EXPECT_EQ(form->AboutButton()->Top(), 29);
    EXPECT_EQ(form->CurrentForm(), choice);
}

TEST_F(MainWindowTest, LeavingAsksFirstAndLeavesFullScreenBeforeTheEnd) {
    if (!useBuildsLibrary()) GTEST_SKIP() << "no Media.dll beside the tests";
    const ui::DisplayMode user = screen->currentMode();
    create();
    toChoice();
    form->SetFullScreen(true);
    ui::runUntilIdle();
    TCustomForm* choice = form->CurrentForm();

    // "нет": nothing changes.
    clickNoLater();
    // clickNoLater was armed before this post, so its timer fires inside the question's loop and
    // declines; 1500 ms leaves time for any fade that would follow.
    PostMessageA(form->Handle(), WM_SWITCHSCREEN, scQuit, 0);
    ui::runFor(1500);
    EXPECT_EQ(form->CurrentForm(), choice);
    EXPECT_EQ(form->ExitButton()->Parent(), choice);
    EXPECT_TRUE(form->FullScreen());
    EXPECT_TRUE(form->Visible());

    // "да" (Enter): window mode first, then the screen fades out and the run ends.
    pressLater(VK_RETURN);
    // The 1500 ms let the fade finish. Afterwards the container holds no form and no frame button
    // keeps a parent.
    PostMessageA(form->Handle(), WM_SWITCHSCREEN, scQuit, 0);
    ui::runFor(1500);
    EXPECT_EQ(screen->currentMode(), user);
    EXPECT_EQ(form->CurrentForm(), nullptr);
    EXPECT_EQ(form->FormContainer->FormCount(), 0);
    for (TControl* b : {form->FullScreenButton(), form->ExitButton(), form->AboutButton()})
        EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(MainWindowTest, WithoutTheMediaLibraryTheFirstGlyphIsReportedAndNoScreenComes) {
    // ExePath points to the empty temporary directory, so LoadMedia finds no library there.
    ExePath = dir.path().string() + "/";
    LoadMedia();
    ASSERT_FALSE(MediaModule);
    create();
    const auto boxes = screen->takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Only one message box appears, naming the first glyph; the window is still shown but gets no
    // screen.
    EXPECT_EQ(boxes[0].text, "Resource FSArrow1 not found.");
    EXPECT_EQ(form->CurrentForm(), nullptr);
    EXPECT_TRUE(form->Visible());
    PostMessageA(form->Handle(), WM_SWITCHSCREEN, scChoice, 0);  // nothing to switch with
    ui::runUntilIdle();
    EXPECT_EQ(form->CurrentForm(), nullptr);
}

}  // namespace
