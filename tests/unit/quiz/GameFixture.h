#pragma once
// The game screen on the headless back end: a virtual clock, recorded sounds, a scratch hive, the
// build's question files and Media.dll, and a stand-in main window that records the switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/Registry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sound.h"
#include "platform/ui/User.h"
#include "quiz/GameFormUnit.h"
#include "quiz/GameLinks.h"
#include "unit/sys/SysTestSupport.h"

// Stands in for the main window: records the switch commands the screen posts to it.
class TGameHost : public TForm {
    QUIZ_CLASS(TGameHost, TForm);

public:
    explicit TGameHost(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 800, 600);
    }
    std::vector<WPARAM> Commands;

private:
    void WMSwitchScreen(TMessage& m) { Commands.push_back(m.WParam); }
};

// Stands in for the main window's verdict blend: records what the verdict picture shows at each run.
class TVerdictRecorder : public TFlickerFreeTransition {
    QUIZ_CLASS(TVerdictRecorder, TFlickerFreeTransition);

public:
    explicit TVerdictRecorder(TComponent* owner) : TFlickerFreeTransition(owner) {}
    struct Run {
        int width;
        TColor middle;  // the picture's middle pixel
        uint64_t atMs;
    };
    TImage* image = nullptr;
    std::vector<Run> runs;

protected:
    void ExecuteFrames(TTETransitionData& data) override {
        const TGraphic* g = image ? image->Picture()->Graphic() : nullptr;
        auto* bmp = dynamic_cast<const TBitmap*>(g);
        const TColor middle =
            bmp ? const_cast<TBitmap*>(bmp)->Canvas()->Pixels(g->Width() / 2, g->Height() / 2) : clNone;
        runs.push_back({g ? g->Width() : 0, middle, sys::Clock::instance().nowMs()});
        TFlickerFreeTransition::ExecuteFrames(data);
    }
};

namespace gametest {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef QUIZ_DATA_DIR
        GTEST_SKIP() << "the build writes no question files";
#else
        const std::string data = QUIZ_DATA_DIR;
        const std::string build = data.substr(0, data.size() - std::string("Data/").size());
        if (!std::filesystem::exists(data + "2q.dat")) GTEST_SKIP() << "no " << data << "2q.dat";
        hive_ = dir_.file("registry");
        ::setenv("QUIZ_REGISTRY_FILE", hive_.c_str(), 1);
        sys::SoundSystem::instance().setOutput(sys::makeRecordingOutput());
        screen = &ui::resetHeadless();
        Application->ClearTerminated();
        ExePath = build;
        LoadMedia();
        GameLinks = TGameLinks{};
        GameLinks.Ask = [this](const AnsiString& q) {
            questions.push_back(q);
            return answer;
        };
        Application->CreateForm(host);
        host->Show();
        ui::runUntilIdle();
#endif
    }
    void TearDown() override {
        if (host) host->Free();
        ui::runUntilIdle();
        FreeMedia();
        GameLinks = TGameLinks{};
        PlaySoundA(nullptr, 0, 0);
        sys::SoundSystem::instance().setOutput(nullptr);
        ::unsetenv("QUIZ_REGISTRY_FILE");
    }

    // Creates the screen in the host and starts topic `part`, as the main window does.
    void start(int part) {
        game = TCustomForm::Create<TGameForm>(host);
        game->SetParent(host);
        game->SetBounds(0, 0, 800, 600);
        game->StartPart(part);
        game->Show();
        ui::runUntilIdle();
        sys::SoundSystem::instance().clearPlayed();
    }
    // The sounds played since the last call; "OVER" (the mouse entering a button on its way to a
    // click) only when asked for.
    static std::vector<std::string> sounds(bool withOver = false) {
        std::vector<std::string> names;
        for (const sys::PlayedSound& s : sys::SoundSystem::instance().played())
            if (withOver || s.name != "OVER") names.push_back(s.name);
        sys::SoundSystem::instance().clearPlayed();
        return names;
    }
    static int count(const std::vector<std::string>& v, const std::string& name) {
        return static_cast<int>(std::count(v.begin(), v.end(), name));
    }
    static void store(int part, int32_t t, int32_t f) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TStatistik::KeyPath(part), true));
        reg.WriteInteger("TrueAnswersCount", t);
        reg.WriteInteger("FalseAnswersCount", f);
    }
    static std::pair<int32_t, int32_t> stored(int part) {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(TStatistik::KeyPath(part))) return {-1, -1};
        return {reg.ReadInteger("TrueAnswersCount"), reg.ReadInteger("FalseAnswersCount")};
    }

    void clickAt(TControl* c, TPoint p) {
        // Two clicks on one control in no time would make a double click.
        if (c == lastClicked) ui::runFor(800);
        lastClicked = c;
        screen->click(c->ClientToScreen(p));
        ui::runUntilIdle();
    }
    void clickControl(TControl* c) {
        clickAt(c, TPoint(c->Width() / 2, c->Height() / 2));
    }
    // Clicks item i of a list, scrolling it into view first.
    void clickItem(TSeCustomListBox* list, int i) {
        list->SetTopItem(i);
        ui::runUntilIdle();
        for (const TSeCustomListBox::Place& p : list->VisibleItems()) {
            if (p.index != i) continue;
            clickAt(list, TPoint(p.item.left + 40, (p.item.top + p.item.bottom) / 2));
            return;
        }
        FAIL() << "item " << i << " not visible";
    }
    // Picks question q (a position in the list), opens the answers and answers with answer item a.
    void answerWith(int a) {
        clickItem(game->AnswListBox, a);
        clickControl(game->SelectButton);
    }
    // The answer item that belongs to question item q.
    int rightAnswerOf(int q) {
        return game->FindAnswer(game->QuestSet()[q].Index);
    }
    int wrongAnswerOf(int q) {
        return (rightAnswerOf(q) + 1) % TGameForm::kSetSize;
    }
    void openAnswers(int q) {
        clickItem(game->QuestListBox, q);
        clickControl(game->SelectButton);
    }
    std::vector<int> counters() const {
        auto n = [](TLabel* l) { return std::stoi(l->Caption()); };
        return {n(game->CurTrueAnsE), n(game->CurFalseAnsE), n(game->GlobalTrueAnsE), n(game->GlobalFalseAnsE)};
    }
    static std::string u8(const AnsiString& s) {
        return gfx::ansiToUtf8(s);
    }

    sys::VirtualClockScope clock;
    systest::TempDir dir_;
    std::string hive_;
    ui::HeadlessBackend* screen = nullptr;
    TGameHost* host = nullptr;
    TGameForm* game = nullptr;
    TControl* lastClicked = nullptr;
    std::vector<AnsiString> questions;
    int answer = 2;
};

}  // namespace gametest
