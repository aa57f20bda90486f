#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <stdexcept>

#include "platform/backend/Compositor.h"
#include "platform/backend/KeyCodes.h"
#include "platform/gfx/SysColors.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/sys/Clock.h"

namespace ui {

std::vector<DisplayMode> HeadlessBackend::defaultModes() {
    using gfx::PixelFormat;
    return {
        {640, 480, 32, 60, PixelFormat::Rgb32},   {1024, 768, 32, 60, PixelFormat::Rgb32},
        {800, 600, 32, 60, PixelFormat::Rgb32},   {800, 600, 16, 85, PixelFormat::Rgb565},
        {1280, 1024, 32, 60, PixelFormat::Rgb32},
    };
}

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options options)
    : modes_(std::move(options.modes)), desktop_(GetSysColor(COLOR_DESKTOP)) {
    if (modes_.empty()) throw std::invalid_argument("headless back end: the mode list is empty");
    if (options.userMode >= modes_.size()) throw std::invalid_argument("headless back end: no such user mode");
    user_ = current_ = modes_[options.userMode];
    cursor_ = {current_.width / 2, current_.height / 2};
}

HeadlessBackend::Native* HeadlessBackend::find(NativeWindow w) {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}
const HeadlessBackend::Native* HeadlessBackend::find(NativeWindow w) const {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

NativeWindow HeadlessBackend::createWindow(const NativeWindowOptions& options) {
    const NativeWindow id = nextId_++;
    Native& n = windows_[id];
    n.bounds = options.bounds;
    n.title = options.title;
    n.topmost = options.topmost;
    n.popup = options.popup;
    n.front = std::make_unique<gfx::Surface>(std::max(0, n.bounds.width()), std::max(0, n.bounds.height()),
                                             gfx::PixelFormat::Rgb32);
    zOrder_.insert(zOrder_.begin(), id);
    return id;
}

void HeadlessBackend::destroyWindow(NativeWindow w) {
    windows_.erase(w);
    std::erase(zOrder_, w);
    if (active_ == w) active_ = 0;
}

void HeadlessBackend::setBounds(NativeWindow w, const gfx::Rect& b) {
    Native* n = find(w);
    if (!n) return;
    if (b.width() != n->bounds.width() || b.height() != n->bounds.height()) {
        auto front =
            std::make_unique<gfx::Surface>(std::max(0, b.width()), std::max(0, b.height()), gfx::PixelFormat::Rgb32);
        gfx::convertCopy(*n->front, n->front->bounds(), *front, {0, 0});
        n->front = std::move(front);
    }
    n->bounds = b;
}

void HeadlessBackend::setVisible(NativeWindow w, bool visible, bool activate) {
    Native* n = find(w);
    if (!n) return;
    n->visible = visible;
    if (visible && activate && !n->popup) active_ = w;
    if (!visible && active_ == w) active_ = 0;
}

void HeadlessBackend::setMinimized(NativeWindow w, bool minimized) {
    if (Native* n = find(w)) n->minimized = minimized;
}

void HeadlessBackend::setTitle(NativeWindow w, const std::string& utf8) {
    if (Native* n = find(w)) n->title = utf8;
}

void HeadlessBackend::setShape(NativeWindow w, const gfx::Region* shape) {
    if (Native* n = find(w)) {
        if (shape)
            n->shape = *shape;
        else
            n->shape.reset();
    }
}

void HeadlessBackend::setTopmost(NativeWindow w, bool topmost) {
    if (Native* n = find(w)) n->topmost = topmost;
}

void HeadlessBackend::setZOrder(const std::vector<NativeWindow>& frontToBack) {
    std::vector<NativeWindow> order;
    for (NativeWindow w : frontToBack)
        if (find(w)) order.push_back(w);
    // Windows the caller did not name keep their place below the named ones.
    for (NativeWindow w : zOrder_)
        if (std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
    zOrder_ = std::move(order);
}

void HeadlessBackend::focusWindow(NativeWindow w) {
    if (find(w)) active_ = w;
}

void HeadlessBackend::present(NativeWindow w, const gfx::Surface& surface, const gfx::Rect& rect) {
    Native* n = find(w);
    if (!n) return;
    if (n->front->width() != surface.width() || n->front->height() != surface.height())
        n->front = std::make_unique<gfx::Surface>(surface.width(), surface.height(), gfx::PixelFormat::Rgb32);
    const gfx::Rect r = rect.intersect(surface.bounds());
    if (r.empty()) return;
    gfx::convertCopy(surface, r, *n->front, r.topLeft());
    presents_.push_back({w, r});
}

void HeadlessBackend::push(BackendEvent e) {
    events_.push_back(std::move(e));
}

namespace {

BackendEvent event(BackendEvent::Type type, NativeWindow window = 0, gfx::Point pos = {}) {
    BackendEvent e;
    e.type = type;
    e.window = window;
    e.pos = pos;
    return e;
}

BackendEvent keyEvent(BackendEvent::Type type, NativeWindow window, int vk, bool repeat) {
    BackendEvent e = event(type, window);
    const ScanCode sc = scanCodeForVirtualKey(vk);
    e.vk = vk;
    e.scanCode = sc.code;
    e.extended = sc.extended;
    e.repeat = repeat;
    return e;
}

}  // namespace

bool HeadlessBackend::pollEvent(BackendEvent& out) {
    if (events_.empty()) return false;
    out = std::move(events_.front());
    events_.pop_front();
    return true;
}

void HeadlessBackend::waitEvent(int timeoutMs) {
    if (!events_.empty()) return;
    if (timeoutMs < 0)
        throw std::runtime_error(
            "headless back end: the message loop waits for input that will never come (no events, no timers)");
    // A virtual clock moves on by the time waited, so timers fall due at once.
    sys::Clock::instance().sleepMs(static_cast<uint32_t>(timeoutMs));
}

void HeadlessBackend::setCursorPos(gfx::Point screen) {
    cursor_ = screen;
    push(event(BackendEvent::Type::MouseMove, 0, screen));
}

void HeadlessBackend::setCursor(const CursorShape* shape) {
    if (shape)
        cursorShape_ = *shape;
    else
        cursorShape_.reset();
}

bool HeadlessBackend::setDisplayMode(const DisplayMode* mode) {
    const DisplayMode target = mode ? *mode : user_;
    if (std::find(modes_.begin(), modes_.end(), target) == modes_.end()) return false;
    if (refuseModes_) return false;
    if (!(target == current_)) ++modeChanges_;
    current_ = target;
    return true;
}

void HeadlessBackend::moveMouse(gfx::Point screen) {
    cursor_ = screen;
    push(event(BackendEvent::Type::MouseMove, 0, screen));
}

void HeadlessBackend::pressButton(int button) {
    BackendEvent e = event(BackendEvent::Type::ButtonDown, 0, cursor_);
    e.button = button;
    push(e);
}

void HeadlessBackend::releaseButton(int button) {
    BackendEvent e = event(BackendEvent::Type::ButtonUp, 0, cursor_);
    e.button = button;
    push(e);
}

void HeadlessBackend::click(gfx::Point screen, int button) {
    moveMouse(screen);
    pressButton(button);
    releaseButton(button);
}

void HeadlessBackend::wheel(int delta) {
    BackendEvent e = event(BackendEvent::Type::Wheel, 0, cursor_);
    e.wheelDelta = delta;
    push(e);
}

void HeadlessBackend::keyDown(int vk, bool repeat) {
    push(keyEvent(BackendEvent::Type::KeyDown, active_, vk, repeat));
}

void HeadlessBackend::keyUp(int vk) {
    push(keyEvent(BackendEvent::Type::KeyUp, active_, vk, false));
}

void HeadlessBackend::pressKey(int vk) {
    keyDown(vk);
    keyUp(vk);
}

void HeadlessBackend::typeText(const std::string& utf8) {
    BackendEvent e = event(BackendEvent::Type::Text, active_);
    e.text = utf8;
    push(e);
}

void HeadlessBackend::requestClose(NativeWindow w) {
    push(event(BackendEvent::Type::CloseRequest, w));
}

void HeadlessBackend::focus(NativeWindow w) {
    active_ = w;
    push(event(BackendEvent::Type::FocusGained, w));
}

void HeadlessBackend::loseFocus() {
    const NativeWindow w = active_;
    active_ = 0;
    push(event(BackendEvent::Type::FocusLost, w));
}

void HeadlessBackend::expose(NativeWindow w) {
    push(event(BackendEvent::Type::Exposed, w));
}

gfx::Surface HeadlessBackend::screenshot() const {
    gfx::Surface shot = makeScreenSurface(current_.width, current_.height, current_.format);
    std::vector<ScreenLayer> layers;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Native* n = find(*it);
        if (!n || !n->visible || n->minimized) continue;
        layers.push_back({n->front.get(), n->bounds, n->shape ? &*n->shape : nullptr});
    }
    composeLayers(shot, {0, 0, current_.width, current_.height}, layers, desktop_);
    return shot;
}

COLORREF HeadlessBackend::screenPixel(gfx::Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= current_.width || p.y >= current_.height) return CLR_INVALID;
    return screenshot().pixel(p.x, p.y);
}

bool HeadlessBackend::saveScreenshot(const std::string& path) const {
    return gfx::savePng(screenshot(), path);
}

std::vector<HeadlessBackend::Present> HeadlessBackend::takePresents() {
    std::vector<Present> out;
    out.swap(presents_);
    return out;
}

bool HeadlessBackend::isVisible(NativeWindow w) const {
    const Native* n = find(w);
    return n && n->visible;
}
bool HeadlessBackend::isMinimized(NativeWindow w) const {
    const Native* n = find(w);
    return n && n->minimized;
}
gfx::Rect HeadlessBackend::boundsOf(NativeWindow w) const {
    const Native* n = find(w);
    return n ? n->bounds : gfx::Rect{};
}
std::string HeadlessBackend::titleOf(NativeWindow w) const {
    const Native* n = find(w);
    return n ? n->title : std::string();
}
std::vector<NativeWindow> HeadlessBackend::windows() const {
    std::vector<NativeWindow> out;
    for (const auto& [id, n] : windows_) out.push_back(id);
    return out;
}

}  // namespace ui
