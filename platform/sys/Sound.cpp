#include "platform/sys/Sound.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sys/Clock.h"
#include "platform/sys/PeModule.h"

namespace sys {
namespace {

// Longest image accepted from a bare pointer or a file; the program's sounds are well under 1 MB.
constexpr size_t kMaxImage = size_t{64} << 20;
// Old entries of the record are dropped beyond this many.
constexpr size_t kMaxRecord = 4096;

class RecordingOutput : public SoundOutput {
public:
    void play(const WavSound& sound, bool loop) override {
        startMs_ = Clock::instance().nowMs();
        durationMs_ = sound.durationMs();
        loop_ = loop;
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool playing() const override { return active_ && (loop_ || Clock::instance().nowMs() < startMs_ + durationMs_); }
    std::string name() const override { return "recording"; }

private:
    uint64_t startMs_ = 0;
    uint32_t durationMs_ = 0;
    bool loop_ = false;
    bool active_ = false;
};

bool headless() {
    const char* backend = std::getenv("QUIZ_BACKEND");
    return backend && std::strcmp(backend, "headless") == 0;
}

}  // namespace

std::unique_ptr<SoundOutput> makeRecordingOutput() {
    return std::make_unique<RecordingOutput>();
}

SoundSystem& SoundSystem::instance() {
    static SoundSystem s;
    return s;
}

SoundOutput& SoundSystem::output() {
    if (!output_) {
        if (!headless()) {
            std::string why;
            output_ = openSdlAudioOutput(why);
            if (!output_) std::fprintf(stderr, "quizarium: no sound (%s)\n", why.c_str());
        }
        if (!output_) output_ = makeRecordingOutput();
    }
    return *output_;
}

void SoundSystem::setOutput(std::unique_ptr<SoundOutput> output) {
    std::lock_guard lock(mutex_);
    if (output_) output_->stop();
    output_ = std::move(output);
}

std::string SoundSystem::outputName() {
    std::lock_guard lock(mutex_);
    return output().name();
}

bool SoundSystem::playing() {
    std::lock_guard lock(mutex_);
    return output_ && output_->playing();
}

std::vector<PlayedSound> SoundSystem::played() {
    std::lock_guard lock(mutex_);
    return played_;
}

void SoundSystem::clearPlayed() {
    std::lock_guard lock(mutex_);
    played_.clear();
}

void SoundSystem::stopLocked() {
    SoundOutput& out = output();
    if (out.playing() && !played_.empty()) played_.back().cutOff = true;
    out.stop();
}

BOOL SoundSystem::startLocked(const uint8_t* image, size_t size, std::string name, DWORD flags) {
    WavSound sound;
    try {
        sound = parseWav(image, size);
    } catch (const WavError&) {
        return FALSE;
    }
    const bool loop = (flags & SND_LOOP) && (flags & SND_ASYNC);
    output().play(sound, loop);
    PlayedSound rec;
    rec.name = std::move(name);
    rec.bytes = riffImageSize(image);
    rec.format = sound.format;
    rec.durationMs = sound.durationMs();
    rec.startMs = Clock::instance().nowMs();
    rec.loop = loop;
    if (played_.size() >= kMaxRecord) played_.erase(played_.begin(), played_.begin() + kMaxRecord / 2);
    played_.push_back(std::move(rec));
    return TRUE;
}

BOOL SoundSystem::playSound(const void* sound, HMODULE module, DWORD flags) {
    std::vector<uint8_t> fileImage;
    const uint8_t* image = nullptr;
    size_t size = 0;
    std::string name;

    if (sound && (flags & SND_RESOURCE) == SND_RESOURCE) {
        HRSRC res = FindResourceA(module, static_cast<const char*>(sound), "WAVE");
        image = static_cast<const uint8_t*>(LockResource(LoadResource(module, res)));
        size = SizeofResource(module, res);
        name = static_cast<const char*>(sound);
    } else if (sound && (flags & SND_MEMORY)) {
        image = static_cast<const uint8_t*>(sound);
        // A pointer into a loaded module is bounded by its resource; other memory must be
        // trusted to hold the image its header declares.
        if (auto where = findModuleMemory(sound)) {
            size = where->available;
            if (where->resource) name = where->resource->name.toString();
        } else {
            try {
                size = std::min(riffImageSize(image), kMaxImage);
            } catch (const WavError&) {
                size = 0;
            }
        }
    } else if (sound && !(flags & SND_ALIAS)) {
        name = static_cast<const char*>(sound);
        std::error_code ec;
        const auto fileSize = std::filesystem::file_size(name, ec);
        if (!ec && fileSize <= kMaxImage) {
            std::ifstream in(name, std::ios::binary);
            fileImage.resize(static_cast<size_t>(fileSize));
            if (in.read(reinterpret_cast<char*>(fileImage.data()), static_cast<std::streamsize>(fileSize))) {
                image = fileImage.data();
                size = fileImage.size();
            }
        }
    }

    std::unique_lock lock(mutex_);
    if (sound && (flags & SND_NOSTOP) && output().playing()) return FALSE;
    stopLocked();
    if (!sound) return TRUE;
    if (!image || size < 12) return FALSE;
    if (!startLocked(image, size, std::move(name), flags)) return FALSE;
    if (!(flags & SND_ASYNC)) {
        // A synchronous sound holds the caller until it has finished (silent outputs at once).
        SoundOutput* out = output_.get();
        if (out->name() != "recording")
            while (out->playing()) {
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                lock.lock();
                if (output_.get() != out) break;
            }
    }
    return TRUE;
}

}  // namespace sys

BOOL PlaySoundA(const void* sound, HMODULE module, DWORD flags) {
    return sys::SoundSystem::instance().playSound(sound, module, flags);
}
