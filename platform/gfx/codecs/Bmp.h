#pragma once
// Device-independent bitmaps in their two stored forms: the "BM" file (a 14-byte file header, then
// the DIB) and the bare DIB that bitmap resources hold (header, colour masks, palette, pixels).
//
// Read: headers of 12 (core), 40 (info), 52/56 (info with masks), 108 (V4) and 124 (V5) bytes;
// 1, 4, 8, 16, 24 and 32 bits; uncompressed, bit fields, RLE8 and RLE4. The surface keeps the
// file's format, palette and row order (positive height: bottom-up; negative: top-down), so
// writing it back gives the same pixels. 16 bits with 5-6-5 masks gives an Rgb565 surface; masks
// that no surface format matches are unpacked into Rgb32 (alpha from the alpha mask, else 0).
// Pixels an RLE image skips stay index 0. Every field is checked against the data; anything
// inconsistent raises ImageError.
//
// Write: a 40-byte info header, the surface's row order, palettes in full (2, 16, 256 entries),
// 5-6-5 as bit fields, 5-5-5 and the others uncompressed.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Surface.h"
#include "platform/gfx/codecs/ImageLimits.h"

namespace gfx {

struct BmpDecodeOptions {
    bool toRgb32 = false;  // convert whatever the file holds to a 32-bit surface (fourth byte 0)
    ImageLimits limits{};
};

Surface decodeBmp(std::span<const uint8_t> data, const BmpDecodeOptions& options = {});  // "BM" file
Surface decodeDib(std::span<const uint8_t> data, const BmpDecodeOptions& options = {});  // bare DIB
// Either form, told apart by the "BM" signature (a DIB starts with its header size).
Surface decodeBitmap(std::span<const uint8_t> data, const BmpDecodeOptions& options = {});

// In the surface's own format, or converted to `as` first (into a palette: the new surface's
// default palette, so pass an indexed surface with the palette you want instead).
std::vector<uint8_t> encodeBmp(const Surface& surface);
std::vector<uint8_t> encodeBmp(const Surface& surface, PixelFormat as);
std::vector<uint8_t> encodeDib(const Surface& surface);
std::vector<uint8_t> encodeDib(const Surface& surface, PixelFormat as);

}  // namespace gfx
