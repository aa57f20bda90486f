#include "platform/gfx/SysColors.h"

#include <array>

#include "platform/gfx/GdiObjects.h"

namespace {

// The classic grey scheme: face C0C0C0, light E0E0E0, highlight white, shadow 808080, dark
// shadow 404040, navy captions and selection.
constexpr std::array<COLORREF, 31> kColors = {
    RGB(192, 192, 192),  // 0 scroll bar
    RGB(0, 128, 128),    // 1 desktop
    RGB(0, 0, 128),      // 2 active caption
    RGB(128, 128, 128),  // 3 inactive caption
    RGB(192, 192, 192),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(0, 0, 0),        // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(255, 255, 255),  // 9 caption text
    RGB(192, 192, 192),  // 10 active border
    RGB(192, 192, 192),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application workspace
    RGB(0, 0, 128),      // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(192, 192, 192),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(192, 192, 192),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(64, 64, 64),     // 21 3D dark shadow
    RGB(224, 224, 224),  // 22 3D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(180, 180, 180),  // 25 (unnamed)
    RGB(0, 0, 255),      // 26 hot-tracked item
    RGB(16, 132, 208),   // 27 active caption gradient
    RGB(181, 181, 181),  // 28 inactive caption gradient
    RGB(0, 0, 128),      // 29 menu highlight
    RGB(192, 192, 192),  // 30 menu bar
};

}  // namespace

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(kColors.size())) return 0;
    return kColors[static_cast<size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= static_cast<int>(kColors.size())) return {};
    static std::array<HBRUSH, kColors.size()> brushes{};
    HBRUSH& b = brushes[static_cast<size_t>(index)];
    if (!b)
        b = gfx::Gdi::instance().addPermanentBrush(
            gfx::BrushObject{gfx::BS_SOLID, kColors[static_cast<size_t>(index)], 0, nullptr});
    return b;
}

namespace gfx {
int sysColorCount() {
    return static_cast<int>(kColors.size());
}
}  // namespace gfx
