#pragma once
// RIFF WAVE images as sounds are stored in the media library: uncompressed PCM, 8 or 16 bits,
// mono or stereo, any sample rate. The reader walks the chunks with every size checked against
// the image; anything it does not understand is an error, so a damaged sound plays nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace sys {

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WavFormat {
    int channels = 1;        // 1 or 2
    int sampleRate = 22050;  // frames per second
    int bitsPerSample = 8;   // 8 (unsigned) or 16 (signed little-endian)
    int blockAlign() const { return channels * bitsPerSample / 8; }
    friend bool operator==(const WavFormat&, const WavFormat&) = default;
};

struct WavSound {
    WavFormat format;
    std::span<const uint8_t> samples;  // whole frames only; points into the parsed image
    uint32_t frames() const { return static_cast<uint32_t>(samples.size() / format.blockAlign()); }
    // Playing time, rounded up to whole milliseconds.
    uint32_t durationMs() const;
};

// Parses the image data[0, size). Throws WavError with a reason.
WavSound parseWav(const uint8_t* data, size_t size);
// The size of the image that starts at data as its RIFF header declares it (8 + chunk size). Reads
// 8 bytes; throws WavError when they are not a RIFF header.
size_t riffImageSize(const uint8_t* data);

// A canonical image (RIFF, fmt, data) of the given samples; used by the tools and tests.
std::vector<uint8_t> makeWav(const WavFormat& format, std::span<const uint8_t> samples);

}  // namespace sys
