#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SysTestSupport.h"
#include "platform/sys/Clock.h"
#include "platform/sys/PeModule.h"
#include "platform/sys/PeWriter.h"
#include "platform/sys/Sound.h"

namespace {

std::vector<uint8_t> tone(int channels, int rate, int bits, int ms) {
    const sys::WavFormat f{channels, rate, bits};
    std::vector<uint8_t> pcm(static_cast<size_t>(f.blockAlign()) * static_cast<size_t>(rate) * ms / 1000);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>((i * 37) & 0xFF);
    return sys::makeWav(f, pcm);
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        sys::SoundSystem::instance().setOutput(sys::makeRecordingOutput());
        sys::SoundSystem::instance().clearPlayed();
    }
    void TearDown() override {
        PlaySoundA(nullptr, 0, 0);
        sys::SoundSystem::instance().setOutput(nullptr);
    }
    static std::vector<sys::PlayedSound> played() { return sys::SoundSystem::instance().played(); }

    sys::VirtualClockScope clock_;
};

}  // namespace

TEST_F(Sound, AsyncSoundsCutEachOtherOffAndNullStops) {
    const auto over = tone(1, 22050, 8, 200), click = tone(2, 44100, 16, 100);
    EXPECT_TRUE(PlaySoundA(over.data(), 0, SND_ASYNC | SND_MEMORY));
    EXPECT_TRUE(PlaySoundA(click.data(), NULL, SND_ASYNC | SND_MEMORY));  // while "over" still plays
    auto rec = played();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_TRUE(rec[0].cutOff);
    EXPECT_EQ(rec[0].format, (sys::WavFormat{1, 22050, 8}));
    EXPECT_EQ(rec[0].durationMs, 200u);
    EXPECT_EQ(rec[1].bytes, click.size());
    EXPECT_FALSE(rec[1].cutOff);

    sys::Clock::instance().advanceMs(150);  // "click" has finished by now
    EXPECT_FALSE(sys::SoundSystem::instance().playing());
    EXPECT_TRUE(PlaySoundA(over.data(), 0, SND_ASYNC | SND_MEMORY));
    EXPECT_TRUE(PlaySoundA(nullptr, 0, 0));
    rec = played();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_FALSE(rec[1].cutOff);
    EXPECT_TRUE(rec[2].cutOff);
    EXPECT_FALSE(sys::SoundSystem::instance().playing());

    // SND_NOSTOP leaves a playing sound alone.
    EXPECT_TRUE(PlaySoundA(over.data(), 0, SND_ASYNC | SND_MEMORY));
    EXPECT_FALSE(PlaySoundA(click.data(), 0, SND_ASYNC | SND_MEMORY | SND_NOSTOP));
    EXPECT_EQ(played().size(), 4u);
}

TEST_F(Sound, MalformedDataPlaysNothing) {
    auto bad = tone(1, 8000, 8, 10);
    bad[20] = 3;  // not PCM
    const char junk[] = "RIFX....";
    EXPECT_FALSE(PlaySoundA(bad.data(), 0, SND_ASYNC | SND_MEMORY));
    EXPECT_FALSE(PlaySoundA(junk, 0, SND_ASYNC | SND_MEMORY));
    EXPECT_FALSE(PlaySoundA("/no/such/file.wav", 0, SND_ASYNC | SND_FILENAME));
    EXPECT_TRUE(played().empty());
}

TEST_F(Sound, ResourcesOfAModuleAreNamedAndBounded) {
    systest::TempDir dir;
    const auto click = tone(1, 11025, 8, 50);
    auto lying = tone(1, 11025, 8, 50);
    lying[4] += 100;  // its RIFF size claims more than the resource holds
    sys::PeWriter w;
    w.add("WAVE", "CLICK", click);
    w.add("WAVE", "LIAR", lying);
    w.save(dir.file("Media.dll"));
    HMODULE m = LoadLibraryA(dir.file("Media.dll").c_str());
    ASSERT_TRUE(m);

    // As the game plays its sounds: lock the resource and play the memory.
    const void* p = LockResource(LoadResource(m, FindResourceA(m, "CLICK", "WAVE")));
    EXPECT_TRUE(PlaySoundA(p, 0, SND_ASYNC | SND_MEMORY));
    EXPECT_FALSE(
        PlaySoundA(LockResource(LoadResource(m, FindResourceA(m, "LIAR", "WAVE"))), 0, SND_ASYNC | SND_MEMORY));
    EXPECT_TRUE(PlaySoundA("click", m, SND_ASYNC | SND_RESOURCE));
    const auto rec = played();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].name, "CLICK");
    EXPECT_EQ(rec[1].name, "click");
    EXPECT_EQ(rec[1].durationMs, 50u);
    FreeLibrary(m);

    const std::string file = dir.file("x.wav");
    systest::writeAll(file, click);
    EXPECT_TRUE(PlaySoundA(file.c_str(), 0, SND_ASYNC | SND_FILENAME));
    EXPECT_EQ(played().back().name, file);
}

TEST_F(Sound, HeadlessRunsChooseTheRecordingOutput) {
    setenv("QUIZ_BACKEND", "headless", 1);
    sys::SoundSystem::instance().setOutput(nullptr);
    EXPECT_EQ(sys::SoundSystem::instance().outputName(), "recording");
}

TEST(SdlSound, ConvertsAndPlaysOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto out = sys::openSdlAudioOutput(why);
    unsetenv("SDL_AUDIODRIVER");
    if (!out) GTEST_SKIP() << "no SDL audio: " << why;
    EXPECT_EQ(out->name(), "sdl:dummy");
    for (const auto& img : {tone(1, 8000, 8, 60), tone(2, 48000, 16, 60)}) {
        const sys::WavSound s = sys::parseWav(img.data(), img.size());
        out->play(s, false);
        EXPECT_TRUE(out->playing());
        // The device drains the sound in real time (plus a buffer or two).
        for (int i = 0; i < 200 && out->playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(out->playing());
    }
    const auto looped = tone(1, 8000, 8, 30);
    out->play(sys::parseWav(looped.data(), looped.size()), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(out->playing());  // a looping sound keeps playing until stopped
    out->stop();
    EXPECT_FALSE(out->playing());
}
