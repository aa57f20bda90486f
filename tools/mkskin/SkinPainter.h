#pragma once
// A small pixel painter for the stored skin's bitmaps. Skin bitmaps are tiny and exact: every
// pixel is either opaque or the key pixel (see-through), so the painter works on whole pixels with
// straight colours, and shapes decide per pixel whether it is inside (painted), on the edge (the
// outline) or outside (key).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mkskin {

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..255

    static constexpr Rgb hex(uint32_t rgb) {
        return {float((rgb >> 16) & 255), float((rgb >> 8) & 255), float(rgb & 255)};
    }
    Rgb mix(const Rgb& o, float t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Rgb lighter(float k) const { return mix({255, 255, 255}, k); }
    Rgb darker(float k) const { return mix({0, 0, 0}, k); }
    Rgb operator+(float d) const { return {r + d, g + d, b + d}; }
};

// A vertical colour ramp through evenly spaced stops.
Rgb ramp(std::initializer_list<Rgb> stops, float t);

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    Box inset(int d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

class Pixmap {
public:
    Pixmap(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    // Pixels as skin bitmaps store them: 0xAARRGGBB, opaque or the key pixel 0x007F007F.
    const std::vector<uint32_t>& pixels() const { return px_; }

    void set(int x, int y, Rgb c);
    void key(int x, int y);
    bool isKey(int x, int y) const;
    Rgb get(int x, int y) const;
    // Blends towards `c` by `a` (0..1); key pixels stay key.
    void tint(int x, int y, Rgb c, float a);

    void fill(Box b, Rgb c);
    void keyFill(Box b);
    // Rows of `b` from `top` to `bottom` through the shader t in [0, 1].
    void vertical(Box b, const std::function<Rgb(float t)>& shade);
    void horizontal(Box b, const std::function<Rgb(float t)>& shade);
    void frame(Box b, Rgb c);
    void hline(int x0, int x1, int y, Rgb c);
    void vline(int x, int y0, int y1, Rgb c);

    // Brushed metal: every row (or column) of `b` lightened or darkened by a fixed random amount,
    // so streaks run along x (or y) and the piece still tiles and stretches along them.
    void brushRows(Box b, uint32_t seed, float amount);
    void brushColumns(Box b, uint32_t seed, float amount);

    // A rounded rectangle: pixels outside the rounded shape become key, the one-pixel rim takes
    // `rim`, the inside keeps what was painted. Corner radius in pixels.
    void roundShape(Box b, float radius, Rgb rim);
    // A circle (ellipse) the same way.
    void discShape(Box b, Rgb rim);

    // A pixel-art mask: rows of characters, '#' paints `c`, 'o' paints `outline`, anything else
    // leaves the pixel; placed with its top-left at (x, y).
    void art(int x, int y, const std::vector<std::string>& rows, Rgb c, Rgb outline = {});

    // Copies another pixmap in at (x, y).
    void blit(const Pixmap& src, int x, int y);

private:
    int w_, h_;
    std::vector<uint32_t> px_;
};

// Deterministic per-row noise in [-1, 1].
float noise(uint32_t seed, int i);

}  // namespace mkskin
