#include "platform/gfx/DeviceContext.h"

namespace gfx {

namespace {
void selectDefaults(DcState& s) {
    Gdi& g = Gdi::instance();
    s.pen = HPEN(g.stock(7));      // BLACK_PEN
    s.brush = HBRUSH(g.stock(0));  // WHITE_BRUSH
    s.font = HFONT(g.stock(13));   // SYSTEM_FONT
    s.palette = HPALETTE(g.stock(15));
}
}  // namespace

std::unique_ptr<DeviceContext> DeviceContext::memory() {
    std::unique_ptr<DeviceContext> dc(new DeviceContext);
    dc->kind_ = Kind::Memory;
    selectDefaults(dc->state_);
    Gdi& g = Gdi::instance();
    dc->state_.bitmap = g.defaultBitmap();
    dc->setSurface(g.bitmap(g.defaultBitmap())->surface);
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::window(std::shared_ptr<Surface> surface, Point origin, Region visible,
                                                     Kind kind) {
    std::unique_ptr<DeviceContext> dc(new DeviceContext);
    dc->kind_ = kind;
    selectDefaults(dc->state_);
    dc->surface_ = std::move(surface);
    dc->origin_ = origin;
    dc->visible_ = std::move(visible);
    return dc;
}

void DeviceContext::setSurface(std::shared_ptr<Surface> s) {
    surface_ = std::move(s);
    origin_ = {};
    visible_ = Region(surface_ ? surface_->bounds() : Rect{});
    clipDirty_ = true;
}

int DeviceContext::save() {
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int level) {
    const int depth = static_cast<int>(saved_.size());
    const int target = level > 0 ? level : depth + level + 1;  // -1 is the last saved state
    if (level == 0 || target < 1 || target > depth) return false;
    state_ = saved_[static_cast<size_t>(target - 1)];
    saved_.resize(static_cast<size_t>(target - 1));
    clipDirty_ = true;
    return true;
}

const Region& DeviceContext::surfaceClip() {
    if (clipDirty_) {
        Region r = state_.clip ? (visible_ & *state_.clip) : visible_;
        r.offset(origin_.x, origin_.y);
        surfaceClip_ = surface_ ? r.intersect(surface_->bounds()) : Region();
        clipDirty_ = false;
    }
    return surfaceClip_;
}

Rect DeviceContext::clipBoxLogical() {
    Rect b = surfaceClip().bounds();
    if (b.empty()) return {};
    const Point d = toSurface(Point{0, 0});
    return b.offset(-d.x, -d.y);
}

}  // namespace gfx
