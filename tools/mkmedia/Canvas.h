#pragma once
// The painters' drawing surface: floating-point RGBA pixels (premultiplied alpha, sRGB values
// 0..1), painted through coverage masks with solid colours, gradients or any per-pixel shader,
// and turned into the layer's surfaces at the end.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/Surface.h"
#include "tools/mkmedia/Mask.h"
#include "tools/mkmedia/Path.h"

namespace media {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied) colour

    static constexpr Rgba hex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Mixed toward white (k > 0) or black (k < 0) by |k|.
    Rgba lighter(float k) const;
    Rgba mix(const Rgba& o, float t) const;
};

using Shader = std::function<Rgba(double x, double y)>;

// A multi-stop colour ramp over t in [0, 1].
class Gradient {
public:
    Gradient(std::initializer_list<std::pair<float, Rgba>> stops) : stops_(stops) {}
    Rgba at(double t) const;

    Shader linear(Vec2 from, Vec2 to) const;
    Shader radial(Vec2 centre, double radius) const;
    Shader radial(Vec2 centre, double rx, double ry) const;

private:
    std::vector<std::pair<float, Rgba>> stops_;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return w_; }
    int height() const { return h_; }

    // Paints `shader` (or a colour) where the mask covers, scaled by opacity.
    void paint(const Mask& mask, const Shader& shader, float opacity = 1);
    void paint(const Mask& mask, const Rgba& colour, float opacity = 1);
    void fill(const Path& path, const Rgba& colour, float opacity = 1) { paint(mask(path), colour, opacity); }
    void fill(const Path& path, const Shader& shader, float opacity = 1) { paint(mask(path), shader, opacity); }
    // A soft shadow or glow of a mask: blurred, offset, in one colour.
    void shadow(const Mask& shape, double dx, double dy, double blur, const Rgba& colour);
    // Whole-canvas shader (a background).
    void cover(const Shader& shader, float opacity = 1);

    Mask mask(const Path& path) const { return Mask::fill(path, w_, h_); }

    // Another canvas placed at (x, y) over this one.
    void draw(const Canvas& layer, int x, int y, float opacity = 1);
    // Sub-pixel scaled copy of another canvas (bilinear) into the rectangle.
    void drawScaled(const Canvas& src, double x, double y, double w, double h);
    Canvas crop(int x, int y, int w, int h) const;

    // Per-pixel adjustment of the straight colour.
    void adjust(const std::function<Rgba(Rgba, int x, int y)>& f);

    Rgba pixel(int x, int y) const;  // straight colour
    // The canvas's coverage (its alpha) as a mask.
    Mask alphaMask() const;

    // 24-bit surface (alpha composited over black). `dither` adds a fixed pattern of less than
    // half a step so smooth gradients do not band after 8-bit rounding.
    gfx::Surface toSurface(bool dither = false, bool bottomUp = false) const;
    static Canvas fromSurface(const gfx::Surface& s);

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

// Deterministic noise for textures: a hash of integer coordinates and a seed, and smooth value
// noise with octaves.
float hashNoise(int x, int y, uint32_t seed);
float valueNoise(double x, double y, uint32_t seed);
float fractalNoise(double x, double y, uint32_t seed, int octaves);

}  // namespace media
