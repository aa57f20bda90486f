#pragma once
// A coverage mask: one float per pixel, 0 (outside) to 1 (inside), over a rectangle of the
// canvas (everything outside the rectangle is 0). Shapes are rasterized into masks, then masks
// are blurred, grown, combined and used to paint colour onto a canvas.
#include <cstddef>
#include <vector>

#include "tools/mkmedia/Path.h"

namespace media {

class Mask {
public:
    Mask() = default;
    // A mask over (x0, y0, width, height) filled with a value.
    Mask(int x0, int y0, int width, int height, float value = 0.f)
        : x0_(x0), y0_(y0), w_(width), h_(height), v_(size_t(width) * height, value) {}
    Mask(int width, int height, float value = 0.f) : Mask(0, 0, width, height, value) {}

    // Anti-aliased coverage of a path inside (0, 0, clipWidth, clipHeight): exact area coverage
    // per pixel; overlapping sub-paths that turn the same way add up, holes turning the other
    // way cut out.
    static Mask fill(const Path& path, int clipWidth, int clipHeight);

    int left() const { return x0_; }
    int top() const { return y0_; }
    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const {
        x -= x0_;
        y -= y0_;
        return (x < 0 || y < 0 || x >= w_ || y >= h_) ? 0.f : v_[size_t(y) * w_ + x];
    }

    void set(int x, int y, float v) {
        x -= x0_;
        y -= y0_;
        if (x >= 0 && y >= 0 && x < w_ && y < h_) v_[size_t(y) * w_ + x] = v;
    }

    // Gaussian-like blur (three box passes) with the given standard deviation in pixels; the
    // rectangle grows by the blur's reach.
    Mask blurred(double sigma) const;
    // Moved by whole pixels.
    Mask shifted(int dx, int dy) const;
    // Grown (r > 0) or shrunk (r < 0) by a distance in pixels, with soft edges.
    Mask grown(double r) const;

    Mask& multiply(const Mask& o);  // intersection
    Mask& subtract(const Mask& o);  // this * (1 - o)
    Mask& scale(float k);
    Mask united(const Mask& o) const;  // max over both rectangles
    // 1 - this over (0, 0, width, height).
    Mask inverted(int width, int height) const;

private:
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::vector<float> v_;
};

}  // namespace media
