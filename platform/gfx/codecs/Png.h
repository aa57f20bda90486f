#pragma once
// PNG pictures over libpng: what screenshots and golden images are stored as.
//
// Any PNG (palette, grey, 16-bit, interlaced, with or without transparency) decodes to a 32-bit
// top-down surface, blue-green-red-alpha in memory. Pictures that carry alpha (an alpha channel or
// a transparency chunk) keep it in the fourth byte; opaque pictures get 0 there, like every other
// opaque 32-bit surface of the layer, so a surface saved without alpha loads back byte for byte.
// Gamma and colour-profile chunks are ignored: the bytes are the pixels.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Surface.h"
#include "platform/gfx/codecs/ImageLimits.h"

namespace gfx {

Surface decodePng(std::span<const uint8_t> data, const ImageLimits& limits = {});

// RGB, or RGBA with the fourth byte of a 32-bit surface as alpha. Other formats are written as
// RGB (withAlpha has no meaning for them).
std::vector<uint8_t> encodePng(const Surface& surface, bool withAlpha = false);

// File conveniences. savePng returns false when the file cannot be written; loadPng throws
// ImageError when it cannot be read or decoded.
bool savePng(const Surface& surface, const std::string& path, bool withAlpha = false);
Surface loadPng(const std::string& path);

}  // namespace gfx
