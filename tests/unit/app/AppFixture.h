#pragma once
// The start of the app screen tests: a fresh headless screen, an application that may run again,
// and the media library from the build directory (when the build names it).
#include "app/globals.h"
#include "framework/Forms.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace apptest {

inline ui::HeadlessBackend& startHeadlessWithMedia() {
    ui::HeadlessBackend& screen = ui::resetHeadless();
    Application->ClearTerminated();
#ifdef QUIZ_BUILD_DIR
    ExePath = QUIZ_BUILD_DIR "/";
    LoadMedia();
#endif
    return screen;
}

}  // namespace apptest
