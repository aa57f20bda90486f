#pragma once
// What SDL itself cannot do with a window once it exists: give it a shape (the platform's window
// regions), put a set of windows into a stacking order, and survive late errors about windows
// already destroyed. Done through the X11 window behind the
// SDL window; elsewhere these do nothing and windows stay rectangular in creation order.
#include <SDL.h>

#include <vector>

#include "platform/gfx/Region.h"

namespace ui {

// `shape` in window coordinates; null for the whole rectangle.
void applyNativeShape(SDL_Window* window, const gfx::Region* shape, int width, int height);
// Windows topmost first.
void restackNativeWindows(const std::vector<SDL_Window*>& frontToBack);
// A window that is gone by the time the X server answers a request about it is no reason to end
// the program (the X library's default reaction to any error). A lost connection to the display
// ends it at once, without the destructors that would wait on the dead connection.
void tolerateX11Errors();

}  // namespace ui
