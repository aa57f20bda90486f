#pragma once
// The effect procedures of the window animations, by name in the order they are registered:
// the mask effects (kind 0), the offset-map slides (kind 1) and the direct ones (kind 2). See
// se_effect.h for what each kind does.
#include <vector>

#include "skin/se_effect.h"

namespace se {

struct NamedEffect {
    const char* Name;
    int Kind;
    TseEffectProc Proc;
};

// Every built-in effect in registration order: 54 masks, 2 offset maps, 2 direct effects.
const std::vector<NamedEffect>& BuiltInEffects();

// The bitmap wipe: each cell's opacity from the grey of its map cell (the first colour byte of the
// map stretched to the mask), bright parts first: clamp(gray + 510 * P / 100 - 255, 0, 255).
void BitmapWipeMask(uint8_t* Mask, const uint8_t* Gray, int W, int H, int P);

}  // namespace se
