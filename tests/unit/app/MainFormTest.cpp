// The program's main form and its start-up pieces on the headless back end: the cursors handed to
// the screen object (one file missing), the form made without the media library (the error is
// reported in a message box and the form still comes up), and with the build's library and data
// files (the intro first, then hover and click sounds, a topic's book and totals).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/StandInMainForm.h"
#include "app/globals.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CursorFile.h"
#include "platform/sys/Sound.h"
#include "platform/ui/User.h"
#include "unit/sys/SysTestSupport.h"

namespace {

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        Application->ClearTerminated();
        sys::SoundSystem::instance().setOutput(sys::makeRecordingOutput());
        sys::SoundSystem::instance().clearPlayed();
        ::setenv("QUIZ_REGISTRY_FILE", dir.file("registry").c_str(), 1);
        ExePath = dir.path().string() + "/";
    }
    void TearDown() override {
        if (form) form->Free();
        for (int id : {crArrowCur, crHandCur, crClockCur}) Screen->SetCursors(id, HCURSOR());
        FreeMedia();
        PlaySoundA(nullptr, 0, 0);
        sys::SoundSystem::instance().setOutput(nullptr);
        ::unsetenv("QUIZ_REGISTRY_FILE");
    }
    // Creates the main form as the program does and shows it at the screen's top left.
    void createForm() {
        Application->CreateForm(form);
        form->SetPosition(poDesigned);
        form->SetLeft(0);
        form->SetTop(0);
        form->Show();
        screen->moveMouse(form->ClientToScreen({20, 400}));  // over the background, not a topic
        ui::runUntilIdle();
        sys::SoundSystem::instance().clearPlayed();
    }
    // A point of the screen inside topic n's tile.
    TPoint onTopic(int n) {
        const TTopicTile* tile = form->Topics[n - 1];
        return form->ClientToScreen({tile->Left() + 20, tile->Top() + 20});
    }
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const sys::PlayedSound& s : sys::SoundSystem::instance().played()) names.push_back(s.name);
        return names;
    }

    systest::TempDir dir;
    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TStandInMainForm* form = nullptr;
};

TEST_F(MainFormTest, AMissingCursorFileLeavesItsIdUnregisteredAndTheOthersWorking) {
    gfx::Surface picture(32, 32, gfx::PixelFormat::Rgb32);
    for (const char* name : {"arrow.cur", "clock.cur"})
        systest::writeAll(dir.file(name), sys::writeCursor(picture, {1, 1}));
    const HCURSOR standardArrow = LoadCursorA(HINSTANCE(), IDC_ARROW);

    LoadCursors();
    EXPECT_TRUE(Screen->Cursors(crArrowCur));
    EXPECT_NE(Screen->Cursors(crArrowCur), standardArrow);
    EXPECT_NE(Screen->Cursors(crClockCur), standardArrow);
    EXPECT_NE(Screen->Cursors(crArrowCur), Screen->Cursors(crClockCur));
    EXPECT_EQ(Screen->Cursors(crHandCur), standardArrow);  // "hand.cur" is missing: the default

    // The pointer over a topic (which asks for the hand) shows the default; over the background,
    // the program's arrow.
    createForm();
    screen->moveMouse(onTopic(3));
    ui::runUntilIdle();
    EXPECT_EQ(GetCursor(), standardArrow);
    screen->moveMouse(form->ClientToScreen({20, 400}));
    ui::runUntilIdle();
    EXPECT_EQ(GetCursor(), Screen->Cursors(crArrowCur));
}

TEST_F(MainFormTest, WithoutTheMediaLibraryTheFormReportsTheMissingPictureAndStillComesUp) {
    LoadMedia();
    ASSERT_FALSE(MediaModule);
    createForm();

    const auto boxes = screen->takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Resource BACKGROUND not found.");  // the report ends it with a full stop
    ASSERT_TRUE(form);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Background->Picture()->Graphic() == nullptr || form->Background->Picture()->Graphic()->Empty());

    // The topics still work, silently.
    screen->moveMouse(onTopic(1));
    ui::runUntilIdle();
    EXPECT_TRUE(form->Topics[0]->Hot());
    EXPECT_TRUE(played().empty());
}

TEST_F(MainFormTest, ATopicPlaysItsSoundsAndOpensItsBookAndTotals) {
#ifndef QUIZ_BUILD_DIR
    GTEST_SKIP() << "the build makes no installation";
#else
    ExePath = QUIZ_BUILD_DIR "/";
    if (!std::filesystem::exists(ExePath + "Media.dll") || !std::filesystem::exists(ExePath + "Data/5q.dat"))
        GTEST_SKIP() << "no Media.dll or Data/ in " << ExePath;
    LoadMedia();
    createForm();
    EXPECT_TRUE(screen->takeMessageBoxes().empty());
    EXPECT_FALSE(form->Background->Picture()->Graphic()->Empty());
    EXPECT_EQ(form->Caption(), "Квизарий"_cp);

    // The intro covers the form until it is clicked (or its five seconds pass).
    ASSERT_TRUE(form->Intro());
    screen->click(form->ClientToScreen({20, 400}));
    ui::runUntilIdle();
    EXPECT_FALSE(form->Intro());
    EXPECT_TRUE(played().empty());

    screen->moveMouse(onTopic(5));
    ui::runUntilIdle();
    EXPECT_TRUE(form->Topics[4]->Hot());
    screen->moveMouse(onTopic(5) + TPoint{5, 5});  // moving within the tile plays nothing more
    ui::runUntilIdle();
    screen->click(onTopic(5));
    ui::runUntilIdle();
    EXPECT_EQ(played(), (std::vector<std::string>{"OVER", "CLICK"}));
    const std::string status = gfx::ansiToUtf8(form->Status->Caption());
    EXPECT_NE(status.find("«Приметы»"), std::string::npos) << status;
    EXPECT_NE(status.find("верных 0, неверных 0"), std::string::npos) << status;
    // Reading the totals wrote the topic's key.
    EXPECT_NE(systest::readText(dir.file("registry")).find("Quizarium\\5]"), std::string::npos);

    screen->moveMouse(form->ClientToScreen({20, 400}));
    ui::runUntilIdle();
    EXPECT_FALSE(form->Topics[4]->Hot());
#endif
}

}  // namespace
