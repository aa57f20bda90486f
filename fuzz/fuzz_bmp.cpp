// Bitmap reader (both stored forms) and, for whatever it accepts, the writer: writing a decoded
// bitmap and reading it back must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/codecs/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gfx::BmpDecodeOptions options;
    options.limits.maxSide = 4096;  // keeps every run quick; the limit itself is tested elsewhere
    options.limits.maxPixels = 1 << 20;
    for (bool toRgb32 : {false, true}) {
        options.toRgb32 = toRgb32;
        try {
            const gfx::Surface s = gfx::decodeBitmap({data, size}, options);
            const gfx::Surface back = gfx::decodeDib(gfx::encodeDib(s), options);
            if (back.format() != s.format() || back.bottomUp() != s.bottomUp() || back.byteSize() != s.byteSize() ||
                std::memcmp(back.bits(), s.bits(), s.byteSize()) != 0 || back.palette() != s.palette())
                std::abort();
        } catch (const gfx::ImageError&) {
        }
    }
    return 0;
}
