// The topic choice screen in the main window's form container, with the build's Media.dll and the
// stored skin "Steel": what a click on either component of a topic posts, the sounds, the
// picture buttons' pictures, and how the screen looks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "controls/ImageBtn.h"
#include "framework/ClassBuilder.h"
#include "framework/MemoryStream.h"
#include "framework/ResourceStream.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sound.h"
#include "quiz/ChoiceFormUnit.h"
#include "skin/SeSkinButton.h"
#include "skin/SeSkinEngine.h"
#include "tools/mkskin/StoredSkin.h"
#include "transitions/FormCont.h"
#include "transitions/teBlend.h"
#include "transitions/teForm.h"

// Stands in for the main window: its container, and the switch commands posted to it.
class TChoiceHost : public TForm {
    // Pairs with QUIZ_CLASS_INFO(TChoiceHost) below, which routes WM_SWITCHSCREEN to
    // WMSwitchScreen.
    QUIZ_CLASS(TChoiceHost, TForm);

public:
    // The host is borderless and 800 by 600 at the origin, and its container fills the client
    // area. That is why the choice form shown in it is expected at (0, 0, 800, 600), and why
    // control centres map straight to screen points.
    explicit TChoiceHost(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 800, 600);
        Container = new TFormContainer(this);
        Container->SetParent(this);
        Container->SetAlign(alClient);
        Container->SetColor(clBlack);
    }
    TFormContainer* Container = nullptr;
    // Holds the WParam and LParam of each WM_SWITCHSCREEN in the order they arrive. The click test
    // compares this against pairs such as {scGame, 6}.
    std::vector<std::pair<WPARAM, LPARAM>> Commands;

private:
    // Private, so it is reached only through the message map registered below.
    void WMSwitchScreen(TMessage& m) { Commands.emplace_back(m.WParam, m.LParam); }
};

QUIZ_CLASS_INFO(TChoiceHost) {
    c.message(WM_SWITCHSCREEN, &TChoiceHost::WMSwitchScreen);
}

namespace {

class ChoiceFormTest : public ::testing::Test {
protected:
    // The headless back end is reset and the sound output is set to recording before any form
    // exists, so every sound after this point is captured by name. The skin engine and background
    // are handed to TChoiceForm before the container creates the form.
    void SetUp() override {
        screen = &ui::resetHeadless();
        Application->ClearTerminated();
        sys::SoundSystem::instance().setOutput(sys::makeRecordingOutput());
        sys::SoundSystem::instance().clearPlayed();
#ifdef QUIZ_BUILD_DIR
        ExePath = QUIZ_BUILD_DIR "/";
        LoadMedia();
#endif
        // If QUIZ_BUILD_DIR is undefined, LoadMedia is not called here, so the test skips unless
        // MediaModule is already set. A skip in SetUp still runs TearDown with host still null.
        if (!MediaModule) GTEST_SKIP() << "no Media.dll beside the tests";
        engine.reset(new TSeSkinEngine());
        LoadStoredSkin(*engine);
        TResourceStream bg(MediaModule, "BACKGROUND", RT_RCDATA);
        background.LoadFromStream(bg);
        TChoiceForm::SetMainWindowParts(&background, engine.get());

        Application->CreateForm(host);
        host->Show();
        ui::runUntilIdle();
        choice = host->Container->CreateForm<TChoiceForm>();
        // The blend is a local object used only while ShowForm runs. After the show has run to
        // idle, the recorded sounds are cleared so each test starts from an empty record.
        TBlendTransition blend;
        blend.SetMilliseconds(1000);
        host->Container->ShowForm(choice, true, fcfaDefault, nullptr, &blend);
        ui::runUntilIdle();
        sys::SoundSystem::instance().clearPlayed();
    }
    // Each step undoes a SetUp step. The main window parts are cleared before the engine is reset,
    // so TChoiceForm is not left holding a pointer to the freed engine. PlaySoundA with a null
    // name stops any sound that is playing.
    void TearDown() override {
        if (host) host->Free();
        TChoiceForm::SetMainWindowParts(nullptr, nullptr);
        engine.reset();
        PlaySoundA(nullptr, 0, 0);
        sys::SoundSystem::instance().setOutput(nullptr);
        FreeMedia();
    }
    // Returns the names in play order and then clears the record, so each call sees only what
    // played since the previous call.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& s : sys::SoundSystem::instance().played()) out.push_back(s.name);
        sys::SoundSystem::instance().clearPlayed();
        return out;
    }
    // Returns screen coordinates. For example, a 137 by 49 control at (232, 520) in a form at the
    // screen origin gives (232 + 68, 520 + 24) = (300, 544).
    TPoint centre(TControl* c) {
        return c->ClientToScreen({c->Width() / 2, c->Height() / 2});
    }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TOwned<TSeSkinEngine> engine;
    TJPEGImage background;
    TChoiceHost* host = nullptr;
    TChoiceForm* choice = nullptr;
};

TEST_F(ChoiceFormTest, FillsTheContainerAndAnswersItsBackgroundQuery) {
    EXPECT_EQ(host->Container->ActiveForm(), choice);
    EXPECT_EQ(choice->BoundsRect(), TRect::fromSize(0, 0, 800, 600));
    EXPECT_EQ(TFCBackgroundOptions::OptionsOf(choice), choice->FormTransitions1->BackgroundOptions());
    EXPECT_FALSE(choice->FormTransitions1->DestroyTransitions());
    EXPECT_EQ(choice->FormTransitions1->ShowTransition(), nullptr);
    ASSERT_TRUE(choice->Image->Picture()->Graphic());
    EXPECT_EQ(choice->Image->Picture()->Width(), background.Width());
    // The arrays are zero-based, while control names and the posted topic numbers are one-based:
    // element 5 is "Part6B" and posts topic 6.
    EXPECT_EQ(choice->PartB[5]->Name(), "Part6B");
    EXPECT_EQ(choice->PartB[5]->BoundsRect(), TRect::fromSize(232, 520, 137, 49));
    EXPECT_EQ(choice->PartImage[3]->BoundsRect(), TRect::fromSize(632, 88, 137, 161));
    EXPECT_EQ(choice->PartImage[3]->Cursor(), crHandCur);
    // The title's lines are whole and centred on the screen's design (Label2 about x = 407).
    EXPECT_EQ(choice->Label2->Left() + choice->Label2->Width() / 2, 183 + 448 / 2);
    // The bitmap exists only to measure text in the label's font. The label must be at least as
    // wide as its caption text, so no part of the caption is cut off.
    TBitmap measure;
    measure.Canvas()->SetFont(choice->Label2->Font());
    EXPECT_GE(choice->Label2->Width(), measure.Canvas()->TextWidth(choice->Label2->Caption()));

    // Saves a screenshot only when QUIZ_TE_PNG is set; no assertion depends on it.
    if (const char* dir = std::getenv("QUIZ_TE_PNG"))
        gfx::savePng(screen->screenshot(), std::string(dir) + "/choice.png");
}

TEST_F(ChoiceFormTest, PictureAndCaptionOfATopicBothAskForItsGame) {
    screen->click(centre(choice->PartImage[5]));
    ui::runUntilIdle();
    screen->click(centre(choice->PartB[5]));
    ui::runUntilIdle();
    screen->click(centre(choice->PartB[0]));
    ui::runUntilIdle();
    // The picture and the caption of topic 6 both post {scGame, 6}, and PartB[0] posts topic 1.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{scGame, 6}, {scGame, 6}, {scGame, 1}};
    EXPECT_EQ(host->Commands, expected);
    int clicks = 0;
    // Other sounds may also be recorded, so only "CLICK" is counted; the bool adds 0 or 1, giving
    // one per click.
    for (const auto& s : sounds()) clicks += s == "CLICK";
    EXPECT_EQ(clicks, 3);
}

TEST_F(ChoiceFormTest, CaptionButtonsSoundOnEntryPictureButtonsShowTheirPictures) {
    TImageBtn* picture = choice->PartImage[2];
    // Which of the topic's three pictures the screen shows at the button's centre.
    auto shown = [&]() {
        const TPoint c = centre(picture);
        const COLORREF onScreen = screen->screenPixel({c.x, c.y});
        // Builds a decimal number from every picture whose middle pixel equals the screen pixel.
        // One match k gives k, pictures 1 and 2 both matching gives 12, and no match gives 0, so a
        // shared colour fails the check.
        int match = 0;
        for (int k = 1; k <= 3; ++k) {
            TBitmap b;
            b.SetPixelFormat(pf32bit);
            b.SetSize(picture->Width(), picture->Height());
            b.Canvas()->Draw(0, 0, choice->Picture(3, k));
            if (b.Canvas()->Pixels(picture->Width() / 2, picture->Height() / 2) == onScreen) match = match * 10 + k;
        }
        return match;
    };
    // Parking the mouse at (5, 60) puts the button in its normal state, which shows picture 1. The
    // sounds() call discards whatever the move played.
    screen->moveMouse({5, 60});
    ui::runUntilIdle();
    sounds();
    EXPECT_EQ(shown(), 1);

    screen->moveMouse(centre(picture));
    ui::runUntilIdle();
    // Entering a picture button plays nothing and shows picture 2. Pressing shows picture 3, and
    // releasing returns to picture 2.
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(shown(), 2);
    screen->pressButton();
    ui::runUntilIdle();
    EXPECT_EQ(shown(), 3);
    screen->releaseButton();
    ui::runUntilIdle();
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(picture->Left(), 432);                         // no move offset
    EXPECT_EQ(sounds(), std::vector<std::string>{"CLICK"});  // the screen's click sound, not the button's
    screen->moveMouse({5, 60});
    ui::runUntilIdle();

    // The loop runs twice to show that "OVER" plays on every entry into the caption button, not
    // only the first, and that a move within the button adds nothing.
    for (int entry = 0; entry < 2; ++entry) {
        screen->moveMouse(centre(choice->PartB[2]));
        ui::runUntilIdle();
        const TPoint c = centre(choice->PartB[2]);
        screen->moveMouse({c.x + 3, c.y + 1});  // moving within plays nothing more
        ui::runUntilIdle();
        EXPECT_EQ(sounds(), std::vector<std::string>{"OVER"}) << "entry " << entry;
        screen->moveMouse({5, 60});
        ui::runUntilIdle();
    }
}

}  // namespace
