// The virtual screen: the composition of the visible top-level windows in stacking order, cut to
// their shapes, over the desktop colour, in the pixel format of the current display mode. Screen
// contexts (GetDC(0)) read it; a window that appears starts with the pixels that were under it.
#include "platform/backend/Compositor.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/DcRedirection.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

std::vector<ScreenLayer> layersBottomFirst(HWND excluding) {
    std::vector<ScreenLayer> layers;
    const std::vector<HWND>& tops = state().topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (*it == excluding) continue;
        const Window* w = win(*it);
        if (!w || !w->surface || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
        layers.push_back({w->surface.get(), w->rect, w->shape ? &*w->shape : nullptr});
    }
    return layers;
}

}  // namespace

gfx::Surface composeScreen(const gfx::Rect& area, HWND excluding) {
    gfx::Surface out = makeScreenSurface(std::max(0, area.width()), std::max(0, area.height()), currentMode().format);
    const std::vector<ScreenLayer> layers = layersBottomFirst(excluding);
    composeLayers(out, area, layers, sysColor(COLOR_DESKTOP));
    out.takeDirty();
    return out;
}

void seedFromScreen(Window* w) {
    if (!w->surface) return;
    const std::vector<ScreenLayer> layers = layersBottomFirst(w->handle);
    composeLayers(*w->surface, w->rect, layers, sysColor(COLOR_DESKTOP));
}

}  // namespace ui

using namespace ui;

HDC GetDC(HWND h) {
    if (const DcRedirection* r = DcRedirection::active(DcRedirection::kGetDC)) return r->dc();
    backend();
    if (h && !isDesktop(h)) {
        Window* w = win(h);
        if (!w) return HDC();
        return windowDcEx(h, HRGN(), (w->style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0);
    }
    return screenDc();
}

HDC ui::screenDc() {
    backend();
    const gfx::Rect screen = screenRect();
    auto surface = std::make_shared<gfx::Surface>(composeScreen(screen));
    auto dc =
        gfx::DeviceContext::window(surface, {0, 0}, gfx::Region(surface->bounds()), gfx::DeviceContext::Kind::Screen);
    return gfx::Gdi::instance().addDc(std::move(dc));
}
