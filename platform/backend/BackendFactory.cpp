#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace ui {

namespace {
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}
}  // namespace

std::unique_ptr<Backend> createBackend() {
    const char* env = std::getenv("QUIZ_BACKEND");
    const std::string choice = env ? env : "";
    if (choice == "headless") return std::make_unique<HeadlessBackend>();
    if (choice == "sdl") return createSdlBackend();
    if (!choice.empty())
        throw std::runtime_error("QUIZ_BACKEND must be \"headless\" or \"sdl\", not \"" + choice + "\"");
    if (displayAvailable()) return createSdlBackend();
    return std::make_unique<HeadlessBackend>();
}

}  // namespace ui
