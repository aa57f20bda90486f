#pragma once
// Cursor files (.cur): a directory of images with hot spots, each image a device-independent
// bitmap with a colour (XOR) part and a transparency (AND) mask, 1, 4, 8, 24 or 32 bits, or a PNG.
// The reader picks the image of the size asked for (32 x 32 unless told; else the largest) and
// turns it into a 32-bit top-down surface with straight alpha in the fourth byte, which the window
// system hands to SDL. A mask
// pixel that would invert the screen cannot be shown by an alpha cursor and becomes opaque black.
// The writer makes the 32-bit cursors the build ships ("arrow.cur", "hand.cur", "clock.cur").
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace sys {

class CursorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CursorImage {
    gfx::Surface image;  // Rgb32, top-down, bytes blue, green, red, alpha
    gfx::Point hotSpot;
};

// Throws CursorError (also for a damaged embedded PNG).
CursorImage parseCursor(std::span<const uint8_t> data, int preferredSize = 32);
CursorImage loadCursorFile(const std::string& path);

// A cursor file with one 32-bit image (1 to 256 pixels a side); the fourth byte of each pixel of
// `image` (any 32-bit surface) is its alpha. The hot spot must lie inside the image.
std::vector<uint8_t> writeCursor(const gfx::Surface& image, gfx::Point hotSpot);

}  // namespace sys
