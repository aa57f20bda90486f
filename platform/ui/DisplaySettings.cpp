// Display modes: the list the display offers, the current mode, and changing it. A change is
// dynamic (never stored as the user's setting); with no mode record the user's own mode comes
// back. Every top-level window hears WM_DISPLAYCHANGE after a change.
#include <cstring>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace {

void fill(DEVMODEA* out, const ui::DisplayMode& m) {
    std::memset(out->dmDeviceName, 0, sizeof out->dmDeviceName);
    std::memcpy(out->dmDeviceName, "DISPLAY", 7);
    out->dmSize = sizeof(DEVMODEA);
    out->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY | DM_DISPLAYFLAGS;
    out->dmBitsPerPel = static_cast<DWORD>(m.bitsPerPixel);
    out->dmPelsWidth = static_cast<DWORD>(m.width);
    out->dmPelsHeight = static_cast<DWORD>(m.height);
    out->dmDisplayFrequency = static_cast<DWORD>(m.frequency);
    out->dmDisplayFlags = 0;
}

}  // namespace

namespace ui {

void displayModeChanged() {
    const DisplayMode now = backend().currentMode();
    gfx::setScreenInfo({now.width, now.height}, now.bitsPerPixel);
    if (Window* d = win(state().desktop)) {
        d->rect = {0, 0, now.width, now.height};
        d->client = d->rect;
    }
    SendMessageA(HWND_BROADCAST, WM_DISPLAYCHANGE, static_cast<WPARAM>(now.bitsPerPixel),
                 MAKELPARAM(now.width, now.height));
}

}  // namespace ui

using namespace ui;

BOOL EnumDisplaySettingsA(LPCSTR, DWORD modeNum, DEVMODEA* out) {
    if (!out) return FALSE;
    Backend& b = backend();
    if (modeNum == ENUM_CURRENT_SETTINGS) {
        fill(out, b.currentMode());
        return TRUE;
    }
    if (modeNum == ENUM_REGISTRY_SETTINGS) {
        fill(out, b.userMode());
        return TRUE;
    }
    const std::vector<DisplayMode> modes = b.displayModes();
    if (modeNum >= modes.size()) return FALSE;
    fill(out, modes[modeNum]);
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    if (flags & ~(CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN | CDS_GLOBAL | CDS_NORESET | CDS_RESET))
        return DISP_CHANGE_BADFLAGS;
    Backend& b = backend();
    const DisplayMode before = b.currentMode();
    DisplayMode target = b.userMode();
    if (mode) {
        const DWORD f = mode->dmFields;
        const int width = (f & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : before.width;
        const int height = (f & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : before.height;
        const int bpp = (f & DM_BITSPERPEL) ? static_cast<int>(mode->dmBitsPerPel) : before.bitsPerPixel;
        // A frequency of 0 or 1 leaves the choice to the display.
        const bool anyRate = !(f & DM_DISPLAYFREQUENCY) || mode->dmDisplayFrequency <= 1;
        const int rate = static_cast<int>(mode->dmDisplayFrequency);
        const DisplayMode* found = nullptr;
        const std::vector<DisplayMode> modes = b.displayModes();
        for (const DisplayMode& m : modes) {
            if (m.width != width || m.height != height || m.bitsPerPixel != bpp) continue;
            if (!anyRate && m.frequency != rate) continue;
            if (!found || (anyRate && m.frequency == before.frequency)) found = &m;
        }
        if (!found) return DISP_CHANGE_BADMODE;
        target = *found;
    }
    if (flags & CDS_TEST) return DISP_CHANGE_SUCCESSFUL;
    if (target == before) return DISP_CHANGE_SUCCESSFUL;
    if (!b.setDisplayMode(mode ? &target : nullptr)) return DISP_CHANGE_FAILED;
    displayModeChanged();
    return DISP_CHANGE_SUCCESSFUL;
}
