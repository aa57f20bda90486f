// The SDL2 back end. Every top-level window is a borderless SDL window showing the window system's
// backing surface through SDL's window surface; frames are drawn by the window system itself.
// A display mode change is realised on a window that covers the whole screen at that mode, as
// a true full-screen window; when no window covers it, the mode stays a promise of the virtual
// screen's size until one does.
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/backend/KeyCodes.h"
#include "platform/backend/sdl/NativeShape.h"
#include "platform/backend/sdl/SdlKeys.h"

namespace ui {

namespace {

DisplayMode fromSdl(const SDL_DisplayMode& m) {
    DisplayMode d;
    d.width = m.w;
    d.height = m.h;
    d.frequency = m.refresh_rate > 0 ? m.refresh_rate : 60;
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
    const int bytes = static_cast<int>(SDL_BYTESPERPIXEL(m.format));
    if (bytes >= 3 && bits >= 24) {
        // Depth 24 in 32-bit pixels is what the platform calls a 32-bit mode.
        d.bitsPerPixel = bytes == 4 ? 32 : 24;
        d.format = bytes == 4 ? gfx::PixelFormat::Rgb32 : gfx::PixelFormat::Rgb24;
    } else if (bits == 16) {
        d.bitsPerPixel = 16;
        d.format = gfx::PixelFormat::Rgb565;
    } else if (bits == 15) {
        d.bitsPerPixel = 16;
        d.format = gfx::PixelFormat::Rgb555;
    } else {
        d.bitsPerPixel = 8;
        d.format = gfx::PixelFormat::Pal8;
    }
    return d;
}

SDL_SystemCursor systemCursor(StandardCursor c) {
    switch (c) {
        case StandardCursor::Arrow:
            return SDL_SYSTEM_CURSOR_ARROW;
        case StandardCursor::IBeam:
            return SDL_SYSTEM_CURSOR_IBEAM;
        case StandardCursor::Wait:
            return SDL_SYSTEM_CURSOR_WAIT;
        case StandardCursor::Cross:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case StandardCursor::UpArrow:
            return SDL_SYSTEM_CURSOR_ARROW;
        case StandardCursor::SizeNWSE:
            return SDL_SYSTEM_CURSOR_SIZENWSE;
        case StandardCursor::SizeNESW:
            return SDL_SYSTEM_CURSOR_SIZENESW;
        case StandardCursor::SizeWE:
            return SDL_SYSTEM_CURSOR_SIZEWE;
        case StandardCursor::SizeNS:
            return SDL_SYSTEM_CURSOR_SIZENS;
        case StandardCursor::SizeAll:
            return SDL_SYSTEM_CURSOR_SIZEALL;
        case StandardCursor::No:
            return SDL_SYSTEM_CURSOR_NO;
        case StandardCursor::Hand:
            return SDL_SYSTEM_CURSOR_HAND;
        case StandardCursor::AppStarting:
            return SDL_SYSTEM_CURSOR_WAITARROW;
        case StandardCursor::Help:
            return SDL_SYSTEM_CURSOR_ARROW;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

class SdlBackend final : public Backend {
public:
    SdlBackend() {
        // Window surfaces in the native framebuffer: an accelerated one would recreate the native
        // window behind our back and lose its shape.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL back end: cannot open the display: ") + SDL_GetError());
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(std::string("SDL back end: no display mode: ") + SDL_GetError());
        }
        user_ = current_ = fromSdl(desktop);
        tolerateX11Errors();
        SDL_StartTextInput();
    }

    ~SdlBackend() override {
        for (auto& [id, n] : windows_) SDL_DestroyWindow(n.sdl);
        for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
        SDL_StopTextInput();
        // SDL's video stays open until the process ends: closing it puts the X library's
        // default error handler back, and the input method's late complaint about a window
        // already gone would then end the process with a failure.
    }

    const char* name() const override { return "sdl"; }

    NativeWindow createWindow(const NativeWindowOptions& o) override {
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
        if (o.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        if (o.popup) flags |= SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_TOOLTIP;
        SDL_Window* w = SDL_CreateWindow(o.title.c_str(), o.bounds.left, o.bounds.top, std::max(1, o.bounds.width()),
                                         std::max(1, o.bounds.height()), flags);
        if (!w) throw std::runtime_error(std::string("SDL back end: cannot create a window: ") + SDL_GetError());
        const NativeWindow id = nextId_++;
        Native& n = windows_[id];
        n.sdl = w;
        n.bounds = o.bounds;
        bySdlId_[SDL_GetWindowID(w)] = id;
        zOrder_.insert(zOrder_.begin(), id);
        return id;
    }

    void destroyWindow(NativeWindow w) override {
        Native* n = find(w);
        if (!n) return;
        bySdlId_.erase(SDL_GetWindowID(n->sdl));
        SDL_DestroyWindow(n->sdl);
        windows_.erase(w);
        std::erase(zOrder_, w);
        if (fullscreen_ == w) fullscreen_ = 0;
    }

    void setBounds(NativeWindow w, const gfx::Rect& b) override {
        Native* n = find(w);
        if (!n) return;
        const bool resized = b.width() != n->bounds.width() || b.height() != n->bounds.height();
        n->bounds = b;
        if (fullscreen_ == w && !covers(*n)) leaveFullscreen();
        if (fullscreen_ != w) {
            SDL_SetWindowPosition(n->sdl, b.left, b.top);
            if (resized) SDL_SetWindowSize(n->sdl, std::max(1, b.width()), std::max(1, b.height()));
        }
        if (resized) {
            n->needsAll = true;
            applyShape(*n);
        }
        realiseMode();
    }

    void setVisible(NativeWindow w, bool visible, bool activate) override {
        Native* n = find(w);
        if (!n || n->visible == visible) {
            if (n && visible && activate) SDL_RaiseWindow(n->sdl);
            return;
        }
        n->visible = visible;
        if (visible) {
            SDL_ShowWindow(n->sdl);
            n->needsAll = true;
            if (activate) SDL_RaiseWindow(n->sdl);
            applyShape(*n);
            applyZOrder();
        } else {
            if (fullscreen_ == w) leaveFullscreen();
            SDL_HideWindow(n->sdl);
        }
        realiseMode();
    }

    void setMinimized(NativeWindow w, bool minimized) override {
        Native* n = find(w);
        if (!n) return;
        n->minimized = minimized;
        if (minimized)
            SDL_MinimizeWindow(n->sdl);
        else
            SDL_RestoreWindow(n->sdl);
    }

    void setTitle(NativeWindow w, const std::string& utf8) override {
        if (Native* n = find(w)) SDL_SetWindowTitle(n->sdl, utf8.c_str());
    }

    void setIcon(NativeWindow w, const gfx::Surface* image) override {
        Native* n = find(w);
        if (!n || !image || image->format() != gfx::PixelFormat::Rgb32 || image->width() <= 0) return;
        // Bytes blue, green, red, alpha, top-down: SDL's ARGB8888 on a little-endian machine.
        const int w4 = image->width() * 4;
        std::vector<uint8_t> pixels(static_cast<size_t>(w4) * static_cast<size_t>(image->height()));
        for (int y = 0; y < image->height(); ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w4), image->scanLine(y),
                        static_cast<size_t>(w4));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image->width(), image->height(), 32, w4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;  // the desktop keeps its own picture
        SDL_SetWindowIcon(n->sdl, s);
        SDL_FreeSurface(s);
    }

    void setShape(NativeWindow w, const gfx::Region* shape) override {
        Native* n = find(w);
        if (!n) return;
        if (shape)
            n->shape = *shape;
        else
            n->shape.reset();
        applyShape(*n);
    }

    void setTopmost(NativeWindow w, bool topmost) override {
        if (Native* n = find(w)) SDL_SetWindowAlwaysOnTop(n->sdl, topmost ? SDL_TRUE : SDL_FALSE);
    }

    void setZOrder(const std::vector<NativeWindow>& frontToBack) override {
        std::vector<NativeWindow> order;
        for (NativeWindow w : frontToBack)
            if (find(w)) order.push_back(w);
        if (order == zOrder_) return;
        zOrder_ = std::move(order);
        applyZOrder();
    }

    void focusWindow(NativeWindow w) override {
        Native* n = find(w);
        if (!n || !n->visible) return;
        focusRequest_ = w;
        focusRequestTime_ = SDL_GetTicks();
        SDL_RaiseWindow(n->sdl);
        // Raising asks the window manager; without one, the keyboard must be given explicitly,
        // or it is lost when the window that had it goes away.
        SDL_SetWindowInputFocus(n->sdl);
    }

    void present(NativeWindow w, const gfx::Surface& surface, const gfx::Rect& rect) override {
        Native* n = find(w);
        if (!n || !n->visible) return;
        SDL_Surface* target = SDL_GetWindowSurface(n->sdl);
        if (!target) return;
        gfx::Rect r = n->needsAll ? surface.bounds() : rect;
        r = r.intersect(surface.bounds()).intersect({0, 0, target->w, target->h});
        if (r.empty()) return;
        n->needsAll = false;
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        const auto* src = surface.scanLine(r.top) + r.left * 4;
        auto* dst =
            static_cast<uint8_t*>(target->pixels) + r.top * target->pitch + r.left * target->format->BytesPerPixel;
        SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_XRGB8888, src, static_cast<int>(surface.rowStep()),
                          target->format->format, dst, target->pitch);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        const SDL_Rect sr{r.left, r.top, r.width(), r.height()};
        SDL_UpdateWindowSurfaceRects(n->sdl, &sr, 1);
    }

    bool pollEvent(BackendEvent& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (translate(e, out)) return true;
        // Focus that left one of our windows for another of ours is no loss for the application.
        if (focusLostPending_) {
            focusLostPending_ = false;
            if (!SDL_GetKeyboardFocus()) {
                out = BackendEvent{};
                out.type = BackendEvent::Type::FocusLost;
                return true;
            }
        }
        if (modeFailed_) {
            modeFailed_ = false;
            out = BackendEvent{};
            out.type = BackendEvent::Type::DisplayChanged;
            return true;
        }
        return false;
    }

    void waitEvent(int timeoutMs) override {
        if (timeoutMs < 0)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, timeoutMs);
    }

    gfx::Point cursorPos() const override {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        return {x, y};
    }

    void setCursorPos(gfx::Point p) override { SDL_WarpMouseGlobal(p.x, p.y); }

    void setCursor(const CursorShape* shape) override {
        if (!shape) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_ShowCursor(SDL_ENABLE);
        auto it = cursors_.find(shape->id);
        if (it == cursors_.end()) {
            SDL_Cursor* c = nullptr;
            if (shape->image && shape->image->format() == gfx::PixelFormat::Rgb32) {
                const gfx::Surface& img = *shape->image;
                SDL_Surface* s =
                    SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 32, SDL_PIXELFORMAT_ARGB8888);
                if (s) {
                    for (int y = 0; y < img.height(); ++y)
                        std::copy_n(img.scanLine(y), img.width() * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                    c = SDL_CreateColorCursor(s, shape->hotSpot.x, shape->hotSpot.y);
                    SDL_FreeSurface(s);
                }
            }
            if (!c) c = SDL_CreateSystemCursor(systemCursor(shape->standard));
            it = cursors_.emplace(shape->id, c).first;
        }
        if (it->second) SDL_SetCursor(it->second);
    }

    void setMouseCapture(bool on) override {
        captured_ = on;
        SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
    }

    std::vector<DisplayMode> displayModes() const override {
        std::vector<DisplayMode> out;
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
            const DisplayMode d = fromSdl(m);
            if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
        }
        if (out.empty()) out.push_back(user_);
        return out;
    }

    DisplayMode currentMode() const override { return current_; }
    DisplayMode userMode() const override { return user_; }

    bool setDisplayMode(const DisplayMode* mode) override {
        if (!mode || *mode == user_) {
            leaveFullscreen();
            current_ = user_;
            return true;
        }
        if (!sdlModeFor(*mode)) return false;
        current_ = *mode;
        realiseMode();
        return !modeFailed_;
    }

private:
    struct Native {
        SDL_Window* sdl = nullptr;
        gfx::Rect bounds;
        bool visible = false;
        bool minimized = false;
        bool needsAll = true;  // the SDL surface lost its pixels (new or resized)
        std::optional<gfx::Region> shape;
    };

    Native* find(NativeWindow w) {
        auto it = windows_.find(w);
        return it == windows_.end() ? nullptr : &it->second;
    }

    NativeWindow fromSdlId(Uint32 id) const {
        auto it = bySdlId_.find(id);
        return it == bySdlId_.end() ? 0 : it->second;
    }

    bool covers(const Native& n) const {
        return n.visible && n.bounds == gfx::Rect{0, 0, current_.width, current_.height};
    }

    std::optional<SDL_DisplayMode> sdlModeFor(const DisplayMode& mode) const {
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) == 0 && fromSdl(m) == mode) return m;
        }
        return std::nullopt;
    }

    // A changed mode becomes real on the window that covers the whole screen at that mode.
    void realiseMode() {
        if (current_ == user_ || fullscreen_) return;
        for (NativeWindow id : zOrder_) {
            Native* n = find(id);
            if (!n || !covers(*n)) continue;
            const std::optional<SDL_DisplayMode> m = sdlModeFor(current_);
            bool ok = m && SDL_SetWindowDisplayMode(n->sdl, &*m) == 0 &&
                      SDL_SetWindowFullscreen(n->sdl, SDL_WINDOW_FULLSCREEN) == 0;
            if (!ok) {
                std::fprintf(stderr, "SDL back end: the display refused %dx%d: %s\n", current_.width, current_.height,
                             SDL_GetError());
                SDL_SetWindowFullscreen(n->sdl, 0);
                current_ = user_;
                modeFailed_ = true;
                return;
            }
            fullscreen_ = id;
            n->needsAll = true;
            return;
        }
    }

    void leaveFullscreen() {
        Native* n = find(fullscreen_);
        fullscreen_ = 0;
        if (!n) return;
        SDL_SetWindowFullscreen(n->sdl, 0);
        SDL_SetWindowPosition(n->sdl, n->bounds.left, n->bounds.top);
        SDL_SetWindowSize(n->sdl, std::max(1, n->bounds.width()), std::max(1, n->bounds.height()));
        n->needsAll = true;
    }

    void applyShape(Native& n) {
        if (n.visible) applyNativeShape(n.sdl, n.shape ? &*n.shape : nullptr, n.bounds.width(), n.bounds.height());
    }

    void applyZOrder() {
        std::vector<SDL_Window*> order;
        for (NativeWindow id : zOrder_)
            if (Native* n = find(id); n && n->visible) order.push_back(n->sdl);
        restackNativeWindows(order);
    }

    BackendEvent mouseEvent(BackendEvent::Type type, Uint32 windowId, int x, int y) const {
        BackendEvent out;
        out.type = type;
        out.window = fromSdlId(windowId);
        auto it = windows_.find(out.window);
        if (captured_ || it == windows_.end()) {
            // While the mouse is captured the window may be moving under it: ask where it is.
            int gx = 0, gy = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            out.pos = {gx, gy};
        } else {
            out.pos = {it->second.bounds.left + x, it->second.bounds.top + y};
        }
        return out;
    }

    bool translate(const SDL_Event& e, BackendEvent& out) {
        using T = BackendEvent::Type;
        switch (e.type) {
            case SDL_QUIT:  // SIGTERM or SIGINT, turned into an event by SDL's signal handlers
                out = BackendEvent{};
                out.type = T::Quit;
                return true;
            case SDL_MOUSEMOTION:
                out = mouseEvent(T::MouseMove, e.motion.windowID, e.motion.x, e.motion.y);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                static constexpr int kButtons[] = {0, 1, 3, 2, 4, 5};  // SDL: left, middle, right, x1, x2
                if (e.button.button >= std::size(kButtons)) return false;
                out = mouseEvent(e.type == SDL_MOUSEBUTTONDOWN ? T::ButtonDown : T::ButtonUp, e.button.windowID,
                                 e.button.x, e.button.y);
                out.button = kButtons[e.button.button];
                return out.button != 0;
            }
            case SDL_MOUSEWHEEL: {
                out = BackendEvent{};
                out.type = T::Wheel;
                out.pos = cursorPos();
                const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                out.wheelDelta = notches * 120;
                return notches != 0;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const VirtualKey k = virtualKeyForScancode(e.key.keysym.scancode);
                if (!k.vk) return false;
                out = BackendEvent{};
                out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
                out.window = fromSdlId(e.key.windowID);
                out.vk = k.vk;
                out.scanCode = k.scanCode;
                out.extended = k.extended;
                out.repeat = e.key.repeat != 0;
                return true;
            }
            case SDL_TEXTINPUT:
                out = BackendEvent{};
                out.type = T::Text;
                out.window = fromSdlId(e.text.windowID);
                out.text = e.text.text;
                return true;
            case SDL_WINDOWEVENT:
                return translateWindowEvent(e.window, out);
            default:
                return false;
        }
    }

    bool translateWindowEvent(const SDL_WindowEvent& w, BackendEvent& out) {
        using T = BackendEvent::Type;
        const NativeWindow id = fromSdlId(w.windowID);
        if (!id) return false;
        out = BackendEvent{};
        out.window = id;
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focusLostPending_ = false;
                // The desktop may still report a window the application has since moved away from.
                if (focusRequest_ && focusRequest_ != id && SDL_GetTicks() - focusRequestTime_ < 500) return false;
                out.type = T::FocusGained;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focusLostPending_ = true;
                return false;
            case SDL_WINDOWEVENT_CLOSE:
                out.type = T::CloseRequest;
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (Native* n = find(id)) n->needsAll = true;
                out.type = T::Exposed;
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                out.type = T::Minimized;
                return true;
            case SDL_WINDOWEVENT_RESTORED:
                out.type = T::Restored;
                return true;
            case SDL_WINDOWEVENT_LEAVE: {
                // The pointer went to the desktop: a move there lets leave notifications happen.
                int gx = 0, gy = 0;
                SDL_GetGlobalMouseState(&gx, &gy);
                out.type = T::MouseMove;
                out.pos = {gx, gy};
                return true;
            }
            default:
                return false;
        }
    }

    std::map<NativeWindow, Native> windows_;
    std::map<Uint32, NativeWindow> bySdlId_;
    std::vector<NativeWindow> zOrder_;
    std::map<uint64_t, SDL_Cursor*> cursors_;
    NativeWindow nextId_ = 1;
    NativeWindow fullscreen_ = 0;
    NativeWindow focusRequest_ = 0;
    Uint32 focusRequestTime_ = 0;
    bool focusLostPending_ = false;
    bool captured_ = false;
    bool modeFailed_ = false;
    DisplayMode user_;
    DisplayMode current_;
};

}  // namespace

std::unique_ptr<Backend> createSdlBackend() {
    return std::make_unique<SdlBackend>();
}

}  // namespace ui
