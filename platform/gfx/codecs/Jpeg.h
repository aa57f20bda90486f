#pragma once
// JPEG pictures (the media library stores every photograph as JPEG data) over libjpeg.
//
// Decoding gives a top-down surface of 24 bits (or 32 bits, fourth byte 0 as in any opaque
// 32-bit bitmap). Colour, greyscale, CMYK and YCCK (including Adobe's inverted CMYK) and
// progressive files are accepted; all come out as RGB.
//
// A file cut short is not an error as long as its header is whole: libjpeg reports a warning,
// the rows it could decode are kept and the rest of the picture comes out grey, as the usual
// platform decoders show such files. The first warning is handed back on request. Errors (not a
// JPEG, a broken header, an unsupported colour space, a size beyond the limits, an absurd number
// of progressive scans) raise ImageError with libjpeg's message.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/codecs/ImageLimits.h"

namespace gfx {

struct JpegDecodeOptions {
    PixelFormat format = PixelFormat::Rgb24;  // Rgb24 or Rgb32
    ImageLimits limits{};
    std::string* warning = nullptr;  // receives the first warning ("" when there was none)
};

Surface decodeJpeg(std::span<const uint8_t> data, const JpegDecodeOptions& options = {});

// The picture's size from its frame header alone, without decoding anything (fast; no limits
// applied). Throws ImageError when no frame header precedes the first scan or the data ends first.
Size jpegSize(std::span<const uint8_t> data);

// Baseline JPEG (4:2:0) of any surface format at quality 1..100 (clamped).
std::vector<uint8_t> encodeJpeg(const Surface& surface, int quality = 90);

}  // namespace gfx
