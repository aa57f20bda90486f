#pragma once
// The three cursor files beside the game: "arrow.cur" (pointer), "hand.cur" (over what can be
// clicked) and "clock.cur" (waiting), 32 x 32 with alpha.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkmedia/Canvas.h"

namespace media {

struct CursorPicture {
    std::string fileName;
    Canvas picture{32, 32};
    int hotX = 0, hotY = 0;
};

std::vector<CursorPicture> paintCursors();

// A painted picture as 32-bit pixels with straight alpha in the fourth byte, fully transparent
// pixels black (the form the cursor and icon files keep).
gfx::Surface straightAlphaSurface(const Canvas& picture);

// The .cur file image of a cursor: one 32 x 32 entry, 32-bit colour with alpha.
std::vector<uint8_t> cursorFile(const CursorPicture& cursor);

}  // namespace media
