#include "platform/sys/Wav.h"

#include <cstring>
#include <string>

#include "platform/gfx/ByteOrder.h"

namespace sys {
namespace {

using bytes::appendLe16;
using bytes::appendLe32;
using bytes::le16;
using bytes::le32;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The tail shared by the standard sub-format GUIDs (after the 16-bit format tag).
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint32_t kMaxRate = 1'000'000;

WavFormat parseFmt(const uint8_t* p, uint32_t size) {
    if (size < 16) throw WavError("WAVE fmt chunk is too short (" + std::to_string(size) + " bytes)");
    uint16_t tag = le16(p);
    WavFormat f;
    f.channels = le16(p + 2);
    const uint32_t rate = le32(p + 4);
    const uint16_t blockAlign = le16(p + 12);
    f.bitsPerSample = le16(p + 14);
    if (tag == kFormatExtensible) {
        if (size < 40 || le16(p + 16) < 22) throw WavError("WAVE extensible fmt chunk is too short");
        if (le16(p + 18) != f.bitsPerSample) throw WavError("WAVE sample container and valid bits differ");
        if (std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0)
            throw WavError("WAVE sub-format is not a standard one");
        tag = le16(p + 24);
    }
    if (tag != kFormatPcm) throw WavError("WAVE data is not PCM (format tag " + std::to_string(tag) + ")");
    if (f.channels != 1 && f.channels != 2) throw WavError("WAVE has " + std::to_string(f.channels) + " channels");
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
        throw WavError("WAVE has " + std::to_string(f.bitsPerSample) + " bits per sample");
    if (rate == 0 || rate > kMaxRate) throw WavError("WAVE sample rate " + std::to_string(rate) + " is out of range");
    f.sampleRate = static_cast<int>(rate);
    if (blockAlign != f.blockAlign()) throw WavError("WAVE block alignment does not match its format");
    return f;
}

}  // namespace

uint32_t WavSound::durationMs() const {
    return static_cast<uint32_t>((static_cast<uint64_t>(frames()) * 1000 + format.sampleRate - 1) / format.sampleRate);
}

size_t riffImageSize(const uint8_t* data) {
    if (std::memcmp(data, "RIFF", 4) != 0) throw WavError("not a RIFF image");
    return size_t{8} + le32(data + 4);
}

WavSound parseWav(const uint8_t* data, size_t size) {
    if (!data || size < 12) throw WavError("WAVE image is too short");
    const size_t declared = riffImageSize(data);
    if (declared > size) throw WavError("WAVE image is truncated (RIFF size beyond the data)");
    if (std::memcmp(data + 8, "WAVE", 4) != 0) throw WavError("RIFF image is not a WAVE");

    const size_t end = declared;
    size_t pos = 12;
    bool haveFmt = false, haveData = false;
    WavSound sound;
    while (pos < end) {
        if (end - pos < 8) throw WavError("WAVE chunk header runs past the end");
        const uint8_t* id = data + pos;
        const uint32_t chunkSize = le32(data + pos + 4);
        if (chunkSize > end - pos - 8)
            throw WavError("WAVE chunk '" + std::string(reinterpret_cast<const char*>(id), 4) + "' runs past the end");
        const uint8_t* body = data + pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (haveFmt) throw WavError("WAVE has two fmt chunks");
            sound.format = parseFmt(body, chunkSize);
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (haveData) throw WavError("WAVE has two data chunks");
            sound.samples = std::span<const uint8_t>(body, chunkSize);
            haveData = true;
        }
        // Chunks are padded to even sizes; a missing pad byte after the last one is tolerated.
        pos += 8 + size_t{chunkSize} + (chunkSize & 1u);
    }
    if (!haveFmt) throw WavError("WAVE has no fmt chunk");
    if (!haveData) throw WavError("WAVE has no data chunk");
    const size_t whole = sound.samples.size() - sound.samples.size() % sound.format.blockAlign();
    sound.samples = sound.samples.first(whole);
    return sound;
}

std::vector<uint8_t> makeWav(const WavFormat& format, std::span<const uint8_t> samples) {
    std::vector<uint8_t> v;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size());
    const uint32_t pad = dataSize & 1u;
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    appendLe32(v, 4 + 24 + 8 + dataSize + pad);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    appendLe32(v, 16);
    appendLe16(v, kFormatPcm);
    appendLe16(v, static_cast<uint32_t>(format.channels));
    appendLe32(v, static_cast<uint32_t>(format.sampleRate));
    appendLe32(v, static_cast<uint32_t>(format.sampleRate * format.blockAlign()));
    appendLe16(v, static_cast<uint32_t>(format.blockAlign()));
    appendLe16(v, static_cast<uint32_t>(format.bitsPerSample));
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    appendLe32(v, dataSize);
    v.insert(v.end(), samples.begin(), samples.end());
    if (pad) v.push_back(0);
    return v;
}

}  // namespace sys
