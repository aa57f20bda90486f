#pragma once
// One picture of the whole media set: every picture and glyph with its name, for looking at.
#include <vector>

#include "platform/gfx/Surface.h"
#include "tools/mkmedia/MediaSet.h"

namespace media {

// Built from the stored bytes, so it shows what the game will show (JPEG losses included).
gfx::Surface contactSheet(const std::vector<BuiltItem>& items);

}  // namespace media
