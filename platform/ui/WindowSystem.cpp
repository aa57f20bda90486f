#include "platform/ui/WindowSystem.h"

#include <algorithm>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/sys/Clock.h"
#include "platform/ui/User.h"

namespace ui {

namespace {

LRESULT desktopProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // The desktop paints nothing of its own: the screen's background is the composition's.
    if (msg == WM_ERASEBKGND) return 1;
    if (msg == WM_CLOSE) return 0;
    return DefWindowProcA(h, msg, wp, lp);
}

void createDesktop(State& s) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = "#32769";
    cls->proc = reinterpret_cast<LONG_PTR>(&desktopProc);
    auto w = std::make_unique<Window>();
    Window* raw = w.get();
    s.desktop = HWND(s.windows.add(gfx::HandleKind::Window, std::move(w)));
    raw->handle = s.desktop;
    raw->cls = cls;
    raw->proc = cls->proc;
    raw->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    raw->rect = screenRect();
    raw->client = {0, 0, raw->rect.width(), raw->rect.height()};
    raw->created = true;
}

// Tears every window down without sending messages: used when the whole system starts afresh.
void dropAllWindows(State& s) {
    std::vector<uint64_t> handles;
    s.windows.forEach([&](uint64_t h, Window&) { handles.push_back(h); });
    for (uint64_t h : handles) {
        if (Window* w = s.windows.get(h); w && w->native && s.backend) s.backend->destroyWindow(w->native);
        if (auto dead = s.windows.remove(h)) s.graveyard.push_back(std::move(dead));
    }
    if (s.callDepth == 0) s.graveyard.clear();
    for (auto& [dc, hwnd] : s.windowDcs) gfx::Gdi::instance().removeDc(HDC(dc));
    s.windowDcs.clear();
    s.topLevels.clear();
    s.desktop = HWND();
    s.raw.clear();
    s.posted.clear();
    s.input.clear();
    s.quit = false;
    s.timers.clear();
    s.active = s.focus = s.capture = HWND();
    s.appActive = false;
    s.tracking = {};
    s.underCursor = HWND();
    s.pointerCheckDue = false;
    s.lastDown = {};
    s.lastKey = {};
    s.asyncKeys.fill(0);
    s.syncKeys.fill(0);
}

}  // namespace

State& state() {
    static State s;
    return s;
}

Backend& backend() {
    State& s = state();
    if (!s.backend) installBackend(createBackend());
    return *s.backend;
}

void installBackend(std::unique_ptr<Backend> b) {
    State& s = state();
    dropAllWindows(s);
    s.backend = std::move(b);
    if (s.backend) {
        const DisplayMode m = s.backend->currentMode();
        gfx::setScreenInfo({m.width, m.height}, m.bitsPerPixel);
        createDesktop(s);
        s.cursorPos = s.backend->cursorPos();
    }
}

uint64_t tickMs() {
    // The process clock: a test's virtual clock runs the timers too.
    return sys::Clock::instance().nowMs();
}

CallScope::~CallScope() {
    State& s = state();
    if (--s.callDepth == 0 && !s.graveyard.empty()) s.graveyard.clear();
}

Window* win(HWND h) {
    if (!h) return nullptr;
    State& s = state();
    if (!s.backend) return nullptr;
    return s.windows.get(h.v);
}

Window* liveWin(HWND h) {
    Window* w = win(h);
    return w && !w->destroying ? w : nullptr;
}

bool isDesktop(HWND h) {
    return h && h == state().desktop;
}

// ---- Geometry ------------------------------------------------------------------------------------

Window* rootOf(Window* w) {
    while (w && w->parent) {
        Window* p = win(w->parent);
        if (!p) break;
        w = p;
    }
    return w;
}

HWND rootOf(HWND h) {
    Window* r = rootOf(win(h));
    return r ? r->handle : HWND();
}

gfx::Point windowOrigin(const Window* w) {
    if (!w) return {};
    if (!w->parent) return w->rect.topLeft();
    return clientOrigin(win(w->parent)) + w->rect.topLeft();
}

gfx::Point clientOrigin(const Window* w) {
    return w ? windowOrigin(w) + w->client.topLeft() : gfx::Point{};
}

gfx::Rect windowRectOnScreen(const Window* w) {
    const gfx::Point o = windowOrigin(w);
    return {o.x, o.y, o.x + w->rect.width(), o.y + w->rect.height()};
}

gfx::Rect clientRectOnScreen(const Window* w) {
    return w->client.offset(windowOrigin(w));
}

gfx::Point surfaceOrigin(const Window* w) {
    const Window* r = rootOf(const_cast<Window*>(w));
    return windowOrigin(w) - windowOrigin(r);
}

bool isVisibleChain(const Window* w) {
    while (w) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return true;
        w = win(w->parent);
    }
    return false;
}

bool isDrawable(const Window* w) {
    if (!isVisibleChain(w)) return false;
    const Window* r = rootOf(const_cast<Window*>(w));
    return r && !(r->style & WS_MINIMIZE) && r->surface;
}

bool isAncestor(HWND ancestor, HWND h) {
    for (Window* w = win(h); w; w = win(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

gfx::Region windowArea(const Window* w) {
    gfx::Region r(gfx::Rect{0, 0, w->rect.width(), w->rect.height()});
    if (w->shape) r = r & *w->shape;
    return r;
}

DisplayMode currentMode() {
    return backend().currentMode();
}

gfx::Rect screenRect() {
    const DisplayMode m = currentMode();
    return {0, 0, m.width, m.height};
}

// ---- The layer's own entry points ------------------------------------------------------------------

void useBackend(std::unique_ptr<Backend> b) {
    installBackend(std::move(b));
}

HeadlessBackend* headless() {
    return dynamic_cast<HeadlessBackend*>(&backend());
}

HeadlessBackend& resetHeadless() {
    return resetHeadless(std::make_unique<HeadlessBackend>());
}

HeadlessBackend& resetHeadless(std::unique_ptr<HeadlessBackend> b) {
    HeadlessBackend& ref = *b;
    State& s = state();
    installBackend(std::move(b));
    s.classes.clear();
    s.cursor = HCURSOR();
    s.cursorShowCount = 0;
    s.keyboardDelay = 1;
    s.keyboardSpeed = 31;
    s.wheelLines = 3;
    s.doubleClickTime = 500;
    return ref;
}

}  // namespace ui
