// The real sound output: one SDL2 audio device, opened on the first sound and kept open. Each
// sound is converted once to the device's format; the device callback copies it out and then
// plays silence.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sys/Sound.h"

namespace sys {
namespace {

// What the audio thread reads; guarded by the device lock.
struct Channel {
    std::vector<uint8_t> buffer;
    size_t pos = 0;
    bool loop = false;
    uint8_t silence = 0;

    static void callback(void* self, Uint8* stream, int len) {
        static_cast<Channel*>(self)->fill(stream, static_cast<size_t>(len));
    }

    void fill(Uint8* out, size_t len) {
        size_t done = 0;
        while (done < len) {
            if (pos >= buffer.size()) {
                if (!loop || buffer.empty()) break;
                pos = 0;
            }
            const size_t n = std::min(len - done, buffer.size() - pos);
            std::memcpy(out + done, buffer.data() + pos, n);
            pos += n;
            done += n;
        }
        if (done < len) std::memset(out + done, silence, len - done);
    }
};

class SdlAudioOutput : public SoundOutput {
public:
    SdlAudioOutput(SDL_AudioDeviceID device, const SDL_AudioSpec& plan, std::unique_ptr<Channel> channel)
        : device_(device), spec_(plan), channel_(std::move(channel)) {
        channel_->silence = plan.silence;
    }
    ~SdlAudioOutput() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(const WavSound& sound, bool loop) override {
        std::vector<uint8_t> pcm = convert(sound);
        SDL_LockAudioDevice(device_);
        channel_->buffer.swap(pcm);
        channel_->pos = 0;
        channel_->loop = loop;
        SDL_UnlockAudioDevice(device_);
        SDL_PauseAudioDevice(device_, 0);
    }

    void stop() override {
        SDL_LockAudioDevice(device_);
        channel_->buffer.clear();
        channel_->pos = 0;
        channel_->loop = false;
        SDL_UnlockAudioDevice(device_);
    }

    bool playing() const override {
        SDL_LockAudioDevice(device_);
        const bool busy = channel_->pos < channel_->buffer.size();
        SDL_UnlockAudioDevice(device_);
        return busy;
    }

    std::string name() const override {
        const char* driver = SDL_GetCurrentAudioDriver();
        return std::string("sdl:") + (driver ? driver : "?");
    }

private:
    std::vector<uint8_t> convert(const WavSound& sound) const {
        const SDL_AudioFormat from = sound.format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(sound.format.channels), sound.format.sampleRate,
                              spec_.format, spec_.channels, spec_.freq) < 0)
            return {};
        std::vector<uint8_t> buf(sound.samples.size() * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        if (!sound.samples.empty()) std::memcpy(buf.data(), sound.samples.data(), sound.samples.size());
        if (!cvt.needed) {
            buf.resize(sound.samples.size());
            return buf;
        }
        cvt.buf = buf.data();
        cvt.len = static_cast<int>(sound.samples.size());
        if (SDL_ConvertAudio(&cvt) < 0) return {};
        buf.resize(static_cast<size_t>(cvt.len_cvt));
        return buf;
    }

    SDL_AudioDeviceID device_;
    SDL_AudioSpec spec_;
    std::unique_ptr<Channel> channel_;
};

}  // namespace

std::unique_ptr<SoundOutput> openSdlAudioOutput(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    auto channel = std::make_unique<Channel>();
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Channel::callback;
    want.userdata = channel.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioOutput>(device, have, std::move(channel));
}

}  // namespace sys
