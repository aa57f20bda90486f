#pragma once
// SDL's key positions (scancodes) as the platform's virtual keys. Positions, not symbols: a key
// keeps its virtual key whatever the keyboard layout, as on the platform; the layout's
// characters arrive as text.
#include <SDL_scancode.h>

namespace ui {

struct VirtualKey {
    int vk = 0;  // 0: a key the platform has no code for
    int scanCode = 0;
    bool extended = false;
};
VirtualKey virtualKeyForScancode(SDL_Scancode sc);

}  // namespace ui
