// RIFF WAVE images as PlaySoundA receives them.
#include <cstdint>

#include "platform/sys/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const sys::WavSound s = sys::parseWav(data, size);
        unsigned sum = 0;
        for (uint8_t b : s.samples) sum += b;
        if (s.samples.data() < data || s.samples.data() + s.samples.size() > data + size) __builtin_trap();
        (void)sum;
        (void)s.durationMs();
    } catch (const sys::WavError&) {
    }
    return 0;
}
