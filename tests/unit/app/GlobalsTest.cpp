// The shared globals: topic names, the program's folder, the media library's sounds (present,
// missing, or the whole library missing), and the display-mode choice on a headless display
// whose mode list each case sets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "framework/Exceptions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/Clock.h"
#include "platform/sys/PeWriter.h"
#include "platform/sys/Sound.h"
#include "platform/ui/User.h"
#include "unit/sys/SysTestSupport.h"

namespace {

TEST(Globals, TopicNamesAreTheEightTopicsFromOne) {
    const char* const expected[] = {"Литература", "Живопись",  "Архитектура", "Кино, Театр",
                                    "Приметы",    "Мифология", "Мода",        "Кулинария"};
    EXPECT_EQ(TopicNames.size(), 8);
    EXPECT_EQ(TTopicNames::Low, 1);
    EXPECT_EQ(TTopicNames::High, 8);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(gfx::ansiToUtf8(TopicNames[n]), expected[n - 1]) << n;
    EXPECT_EQ(TopicNames[4], "Кино, Театр"_cp);  // 1251 bytes, one per character
    EXPECT_THROW(TopicNames[0], ERangeError);
    EXPECT_THROW(TopicNames[9], ERangeError);
}

TEST(Globals, ExePathIsTheProgramsFolderFromAnyWorkingDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    systest::TempDir elsewhere;
    std::filesystem::current_path(elsewhere.path());
    InitExePath();
    std::filesystem::current_path(before);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    ASSERT_FALSE(ExePath.empty());
    EXPECT_EQ(ExePath.back(), '/');
    EXPECT_EQ(ExePath + std::filesystem::path(exe).filename().string(), exe);
}

std::vector<uint8_t> tone(int ms) {
    const sys::WavFormat f{1, 8000, 8};
    return sys::makeWav(f, std::vector<uint8_t>(static_cast<size_t>(8 * ms), 0x80));
}

class Media : public ::testing::Test {
protected:
    void SetUp() override {
        sys::SoundSystem::instance().setOutput(sys::makeRecordingOutput());
        sys::SoundSystem::instance().clearPlayed();
        ExePath = dir_.path().string() + "/";
    }
    void TearDown() override {
        FreeMedia();
        PlaySoundA(nullptr, 0, 0);
        sys::SoundSystem::instance().setOutput(nullptr);
    }
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const sys::PlayedSound& s : sys::SoundSystem::instance().played()) names.push_back(s.name);
        return names;
    }
    static std::vector<HGLOBAL> sounds() { return {SoundClick, SoundOver, SoundSignal, SoundTrue, SoundFalse}; }

    systest::TempDir dir_;
    sys::VirtualClockScope clock_;
};

TEST_F(Media, SoundsComeFromTheLibraryAndCutEachOtherOff) {
    sys::PeWriter dll;
    for (const char* name : {"click", "OVER", "Signal", "FALSE"}) dll.add("WAVE", name, tone(300));
    dll.add(MAKEINTRESOURCE(10), "TRUE", tone(300));  // right name, wrong type: not a sound
    dll.save(dir_.file("Media.dll"));

    LoadMedia();
    ASSERT_TRUE(MediaModule);
    EXPECT_TRUE(SoundClick && SoundOver && SoundSignal && SoundFalse);
    EXPECT_FALSE(SoundTrue);

    PlayResSound(SoundOver);   // the mouse enters a button...
    PlayResSound(SoundClick);  // ...and presses it while "OVER" still plays
    EXPECT_EQ(played(), (std::vector<std::string>{"OVER", "CLICK"}));
    auto rec = sys::SoundSystem::instance().played();
    EXPECT_TRUE(rec[0].cutOff);
    EXPECT_FALSE(rec[1].cutOff);
    EXPECT_TRUE(sys::SoundSystem::instance().playing());

    // The missing sound plays nothing; it only stops the one playing.
    PlayResSound(SoundTrue);
    EXPECT_EQ(played().size(), 2u);
    EXPECT_FALSE(sys::SoundSystem::instance().playing());
    EXPECT_TRUE(sys::SoundSystem::instance().played()[1].cutOff);

    FreeMedia();
    EXPECT_FALSE(MediaModule);
    for (HGLOBAL h : sounds()) EXPECT_FALSE(h);
}

TEST_F(Media, WithoutTheLibraryEverySoundIsSilent) {
    for (const char* file : {"", "not a library"}) {
        SCOPED_TRACE(file);
        if (*file) systest::writeText(dir_.file("Media.dll"), file);
        LoadMedia();
        EXPECT_FALSE(MediaModule);
        for (HGLOBAL h : sounds()) {
            EXPECT_FALSE(h);
            PlayResSound(h);
        }
        EXPECT_TRUE(played().empty());
        FreeMedia();
    }
}

TEST_F(Media, TheBuildsLibraryHasTheFiveSounds) {
#ifndef QUIZ_BUILD_DIR
    GTEST_SKIP() << "the build makes no Media.dll";
#else
    ExePath = QUIZ_BUILD_DIR "/";
    if (!std::filesystem::exists(ExePath + "Media.dll")) GTEST_SKIP() << "no " << ExePath << "Media.dll";
    LoadMedia();
    ASSERT_TRUE(MediaModule);
    for (HGLOBAL h : sounds()) {
        ASSERT_TRUE(h);
        PlayResSound(h);
    }
    EXPECT_EQ(played(), (std::vector<std::string>{"CLICK", "OVER", "SIGNAL", "TRUE", "FALSE"}));
#endif
}

// ---- Display modes ------------------------------------------------------------------------------

ui::DisplayMode mode(int w, int h, int bpp, int hz) {
    return {w, h, bpp, hz, bpp == 16 ? gfx::PixelFormat::Rgb565 : gfx::PixelFormat::Rgb32};
}

TEST(DisplayMode, TheChoiceFollowsTheRuleAndTheDisplaysOrder) {
    const ui::DisplayMode desk = mode(1024, 768, 32, 60);
    const struct {
        const char* what;
        std::vector<ui::DisplayMode> modes;
        bool refuse;
        bool result;
        ui::DisplayMode now;  // the display's mode afterwards
    } cases[] = {
        {"the higher rate wins",
         {desk, mode(800, 600, 32, 60), mode(800, 600, 16, 85)},
         false,
         true,
         mode(800, 600, 16, 85)},
        {"listed the other way round, the deeper mode wins",
         {desk, mode(800, 600, 16, 85), mode(800, 600, 32, 60)},
         false,
         true,
         mode(800, 600, 32, 60)},
        {"rate, then depth, then rate again",
         {desk, mode(800, 600, 8, 60), mode(800, 600, 32, 60), mode(800, 600, 16, 75)},
         false,
         true,
         mode(800, 600, 16, 75)},
        {"100 Hz is asked for at 85 Hz",
         {desk, mode(800, 600, 32, 100), mode(800, 600, 32, 85)},
         false,
         true,
         mode(800, 600, 32, 85)},
        {"a display without 85 Hz is asked again without a rate",
         {desk, mode(800, 600, 32, 100)},
         false,
         true,
         mode(800, 600, 32, 100)},
        {"no mode of that size: nothing changes",
         {desk, mode(640, 480, 32, 60), mode(1024, 600, 32, 60)},
         false,
         false,
         desk},
        {"a display that refuses every change", {desk, mode(800, 600, 32, 60)}, true, false, desk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::HeadlessBackend::Options o;
        o.modes = c.modes;
        o.userMode = 0;
        ui::HeadlessBackend& screen = ui::resetHeadless(std::make_unique<ui::HeadlessBackend>(o));
        screen.refuseModeChanges(c.refuse);
        EXPECT_EQ(SetDisplayMode(800, 600), c.result);
        EXPECT_EQ(screen.currentMode(), c.now);
        EXPECT_EQ(screen.modeChanges(), c.result ? 1 : 0);
    }
    ui::resetHeadless();
}

TEST(DisplayMode, TheRequestedRecord) {
    auto dm = [](DWORD w, DWORD h, DWORD bpp, DWORD hz) {
        DEVMODEA m;
        m.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        m.dmPelsWidth = w;
        m.dmPelsHeight = h;
        m.dmBitsPerPel = bpp;
        m.dmDisplayFrequency = hz;
        return m;
    };
    auto chosen = ChooseDisplayMode({dm(800, 600, 32, 60), dm(800, 600, 32, 120), dm(1024, 768, 32, 150)}, 800, 600);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->dmPelsWidth, 800u);
    EXPECT_EQ(chosen->dmBitsPerPel, 32u);
    EXPECT_EQ(chosen->dmDisplayFrequency, 85u);
    EXPECT_EQ(chosen->dmFields, DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
    // A later mode with a lower rate but more depth replaces the chosen one.
    chosen = ChooseDisplayMode({dm(800, 600, 16, 75), dm(800, 600, 24, 60), dm(800, 600, 16, 60)}, 800, 600);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->dmBitsPerPel, 24u);
    EXPECT_EQ(chosen->dmDisplayFrequency, 60u);
    // Sizes must match exactly in both directions; a record of all zeros is never taken.
    EXPECT_FALSE(ChooseDisplayMode({dm(800, 601, 32, 60), dm(801, 600, 32, 60), dm(800, 600, 0, 0)}, 800, 600));
    EXPECT_FALSE(ChooseDisplayMode({}, 800, 600));
}

}  // namespace
