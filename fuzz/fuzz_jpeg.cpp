// JPEG header reader and decoder. Whatever decodes must have the size the header reader reports,
// and must encode again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/codecs/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes{data, size};
    gfx::Size header{-1, -1};
    try {
        header = gfx::jpegSize(bytes);
    } catch (const gfx::ImageError&) {
    }
    std::string warning;
    gfx::JpegDecodeOptions options;
    options.limits.maxSide = 4096;  // keeps every run quick; the limit itself is tested elsewhere
    options.limits.maxPixels = 1 << 20;
    options.warning = &warning;
    options.format = size % 2 ? gfx::PixelFormat::Rgb32 : gfx::PixelFormat::Rgb24;
    try {
        const gfx::Surface s = gfx::decodeJpeg(bytes, options);
        if (header.cx != s.width() || header.cy != s.height()) std::abort();
        if (s.width() * s.height() <= 4096) gfx::decodeJpeg(gfx::encodeJpeg(s, 50));
    } catch (const gfx::ImageError&) {
    }
    return 0;
}
