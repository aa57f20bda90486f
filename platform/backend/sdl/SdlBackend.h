#pragma once
// The back end for real screens, on SDL2: each top-level window is a borderless SDL window.
#include <memory>

#include "platform/backend/Backend.h"

namespace ui {

// Throws std::runtime_error when SDL cannot open the display.
std::unique_ptr<Backend> createSdlBackend();

}  // namespace ui
