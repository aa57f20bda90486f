#pragma once
// How large a picture the readers agree to decode. Sizes come from the file, so they are checked
// before anything is allocated: a few bytes of header must not make us reserve gigabytes (a
// "decompression bomb"). The defaults are far above anything the game ships; fuzzing and tests
// pass smaller ones.
#include <cstdint>
#include <string>

#include "platform/gfx/codecs/ImageError.h"

namespace gfx {

struct ImageLimits {
    int maxSide = 16384;                    // widest or tallest image, in pixels
    int64_t maxPixels = int64_t{64} << 20;  // width x height
};

// Throws ImageError naming the format when width x height is empty or beyond the limits.
inline void checkImageSize(const char* format, int64_t width, int64_t height, const ImageLimits& limits) {
    if (width <= 0 || height <= 0)
        throw ImageError(std::string(format) + ": image has no pixels (" + std::to_string(width) + " x " +
                         std::to_string(height) + ")");
    if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels)
        throw ImageError(std::string(format) + ": image of " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels is larger than allowed");
}

}  // namespace gfx
