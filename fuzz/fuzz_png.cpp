// PNG decoder. Chunk checksums are repaired first, or nearly every mutation would stop at the
// first checksum. Whatever decodes must survive an exact round trip through the encoder.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/codecs/Png.h"

namespace {

void repairChecksums(std::vector<uint8_t>& d) {
    size_t pos = 8;
    while (d.size() >= 12 && pos <= d.size() - 12) {
        const uint32_t length =
            uint32_t(d[pos]) << 24 | uint32_t(d[pos + 1]) << 16 | uint32_t(d[pos + 2]) << 8 | d[pos + 3];
        if (length > d.size() - pos - 12) break;
        const uLong crc = crc32(0, d.data() + pos + 4, static_cast<uInt>(length + 4));
        uint8_t* out = d.data() + pos + 8 + length;
        for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        pos += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    repairChecksums(bytes);
    gfx::ImageLimits limits;
    limits.maxSide = 4096;  // keeps every run quick; the limit itself is tested elsewhere
    limits.maxPixels = 1 << 20;
    try {
        const gfx::Surface s = gfx::decodePng(bytes, limits);
        const gfx::Surface back = gfx::decodePng(gfx::encodePng(s, true));
        if (back.byteSize() != s.byteSize() || std::memcmp(back.bits(), s.bits(), s.byteSize()) != 0) std::abort();
    } catch (const gfx::ImageError&) {
    }
    return 0;
}
