#pragma once
// The 57 bitmaps of the stored skin "Steel", painted by code: brushed steel in cool greys with a
// steel-blue accent, rounded where the skin's objects expect see-through corners.
#include <string>
#include <vector>

#include "tools/mkskin/SkinPainter.h"

namespace mkskin {

struct NamedBitmap {
    std::string name;
    Pixmap pixels;
};

// In stored order, with the stored names and sizes.
std::vector<NamedBitmap> steelBitmaps();

}  // namespace mkskin
