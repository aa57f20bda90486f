#pragma once
// Composition of top-level windows into one picture of the screen: a background colour, then each
// window's pixels in stacking order, bottom first, cut to its shape. The window system composes
// its backing surfaces this way for screen reads (GetDC(0), captures); the headless back end
// composes what it was last shown, which is what a monitor would display.
#include <span>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace ui {

struct ScreenLayer {
    const gfx::Surface* surface = nullptr;
    gfx::Rect bounds;                    // where the window lies on the screen
    const gfx::Region* shape = nullptr;  // window coordinates; null for the whole rectangle
};

// Paints `area` (screen coordinates) into dst, whose pixel (0, 0) is the area's top-left corner.
// Layers are given bottom first. The destination's format and palette are kept.
void composeLayers(gfx::Surface& dst, const gfx::Rect& area, std::span<const ScreenLayer> bottomFirst,
                   COLORREF background);

// A surface in the screen's format: an 8-bit one gets the system palette.
gfx::Surface makeScreenSurface(int width, int height, gfx::PixelFormat format);

}  // namespace ui
