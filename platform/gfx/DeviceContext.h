#pragma once
// A device context: drawing state over a surface. Three coordinate spaces meet here:
//   logical  -- what callers pass;
//   device   -- logical - window origin + viewport origin (the window's own pixels);
//   surface  -- device + origin(), the pixels of the backing surface (a window context sits
//               at its window's offset inside its top-level window's surface).
// The clip that drawing obeys is the visible region (set by the window system, device
// coordinates) intersected with the caller's clip region (device coordinates), if any.
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace gfx {

enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// Everything SaveDC keeps and RestoreDC brings back.
struct DcState {
    Point windowOrg;
    Point viewportOrg;
    std::optional<Region> clip;  // caller's clip region, device coordinates; none = no clip
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HBITMAP bitmap;  // memory contexts only
    HPALETTE palette;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    Point brushOrg;
    Point penPos;
    int rop2 = 13;  // R2_COPYPEN
    unsigned textAlign = 0;
    int stretchMode = 1;
    int textCharExtra = 0;
};

class DeviceContext {
public:
    enum class Kind { Memory, Window, Screen };

    // A memory context starts on the stock 1x1 monochrome bitmap.
    static std::unique_ptr<DeviceContext> memory();
    // A context on a window's pixels: `surface` is the top-level backing surface, `origin` the
    // window's (or its client area's) position on it, `visible` its visible region in device
    // coordinates.
    static std::unique_ptr<DeviceContext> window(std::shared_ptr<Surface> surface, Point origin, Region visible,
                                                 Kind kind = Kind::Window);

    Kind kind() const { return kind_; }
    Surface* surface() const { return surface_.get(); }
    const std::shared_ptr<Surface>& sharedSurface() const { return surface_; }
    Point origin() const { return origin_; }
    const Region& visible() const { return visible_; }
    void setVisible(Region r) {
        visible_ = std::move(r);
        clipDirty_ = true;
    }
    // Memory contexts: the selected bitmap's surface becomes the drawing target.
    void setSurface(std::shared_ptr<Surface> s);

    DcState& state() { return state_; }
    const DcState& state() const { return state_; }
    // Call after changing state().clip, the origins or the visible region.
    void invalidateClip() { clipDirty_ = true; }

    // SaveDC / RestoreDC semantics: save returns the new depth (1-based); restore(n) with n > 0
    // goes back to that level, n < 0 is relative to the top. False if there is no such level.
    int save();
    bool restore(int level);

    Point toDevice(Point logical) const { return logical - state_.windowOrg + state_.viewportOrg; }
    Point toSurface(Point logical) const { return toDevice(logical) + origin_; }
    Rect toSurface(const Rect& r) const {
        Point d = toSurface(Point{0, 0});
        return r.offset(d);
    }
    Point toLogical(Point device) const { return device - state_.viewportOrg + state_.windowOrg; }

    // The region drawing may touch, in surface coordinates; always within the surface.
    const Region& surfaceClip();
    // The clip box in logical coordinates (GetClipBox).
    Rect clipBoxLogical();

private:
    DeviceContext() = default;

    Kind kind_ = Kind::Memory;
    std::shared_ptr<Surface> surface_;
    Point origin_;
    Region visible_;
    DcState state_;
    std::vector<DcState> saved_;
    Region surfaceClip_;
    bool clipDirty_ = true;
};

}  // namespace gfx
