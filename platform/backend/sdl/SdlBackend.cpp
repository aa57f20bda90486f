#include "platform/backend/sdl/SdlBackend.h"

#include <stdexcept>

namespace ui {

std::unique_ptr<Backend> createSdlBackend() {
    throw std::runtime_error("SDL back end: not available yet");
}

}  // namespace ui
