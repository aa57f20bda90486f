#pragma once
// Sound from memory, as the platform's PlaySoundA plays it: an asynchronous request returns at
// once, a new sound cuts off the one still playing, a null sound stops playback, and a damaged
// image plays nothing. Output goes through a small interface: the SDL2 audio device, opened on
// first use, or a silent recording output for tests and headless runs (also taken when no audio
// device can be opened, so a machine without sound simply stays silent). Every sound played is
// recorded, with the resource name when it came from a loaded module, so tests can ask what was
// heard.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/sys/Wav.h"
#include "platform/sys/WinTypes.h"

namespace sys {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Replaces whatever plays with this sound (its samples are copied before returning).
    virtual void play(const WavSound& sound, bool loop) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    virtual std::string name() const = 0;
};

// Plays nothing; a sound "plays" on the process clock for its duration.
std::unique_ptr<SoundOutput> makeRecordingOutput();
// The SDL2 audio device; null (with the reason) when it cannot be opened.
std::unique_ptr<SoundOutput> openSdlAudioOutput(std::string& whyNot);

struct PlayedSound {
    std::string name;  // resource name ("CLICK") or file name; empty for anonymous memory
    size_t bytes = 0;  // size of the RIFF image
    WavFormat format;
    uint32_t durationMs = 0;
    uint64_t startMs = 0;  // Clock::nowMs() when it started
    bool loop = false;
    bool cutOff = false;  // stopped, by a new sound or a stop, before it had finished
};

class SoundSystem {
public:
    static SoundSystem& instance();

    BOOL playSound(const void* sound, HMODULE module, DWORD flags);

    // Replaces the output (tests); null returns to the automatic choice on the next sound.
    void setOutput(std::unique_ptr<SoundOutput> output);
    std::string outputName();
    bool playing();

    std::vector<PlayedSound> played();
    void clearPlayed();

private:
    SoundSystem() = default;
    SoundOutput& output();  // with mutex_ held
    void stopLocked();
    BOOL startLocked(const uint8_t* image, size_t size, std::string name, DWORD flags);

    std::mutex mutex_;
    std::unique_ptr<SoundOutput> output_;
    std::vector<PlayedSound> played_;
};

}  // namespace sys

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_NOWAIT = 0x2000;
constexpr DWORD SND_ALIAS = 0x10000;
constexpr DWORD SND_FILENAME = 0x20000;
constexpr DWORD SND_RESOURCE = 0x40004;

// sound is a RIFF WAVE image (SND_MEMORY), a resource name in module (SND_RESOURCE) or a file name;
// null stops what plays. Returns FALSE when nothing could be played.
BOOL PlaySoundA(const void* sound, HMODULE module, DWORD flags);
// The usual call passes 0 or NULL for the module.
template <class Zero>
requires(std::is_integral_v<Zero> || std::is_null_pointer_v<Zero>) BOOL
    PlaySoundA(const void* sound, Zero, DWORD flags) {
    return PlaySoundA(sound, HMODULE(), flags);
}
