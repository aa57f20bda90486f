#include "tools/mkmedia/Canvas.h"

#include <algorithm>
#include <cmath>

namespace media {

Rgba Rgba::lighter(float k) const {
    const float t = std::abs(k), v = k > 0 ? 1.f : 0.f;
    return {r + (v - r) * t, g + (v - g) * t, b + (v - b) * t, a};
}

Rgba Rgba::mix(const Rgba& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba Gradient::at(double t) const {
    if (stops_.empty()) return {};
    if (t <= stops_.front().first) return stops_.front().second;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].first) {
            const auto& [t0, c0] = stops_[i - 1];
            const auto& [t1, c1] = stops_[i];
            const float u = t1 > t0 ? static_cast<float>((t - t0) / (t1 - t0)) : 1.f;
            // Smooth the joints between stops a little.
            return c0.mix(c1, u * u * (3 - 2 * u) * 0.35f + u * 0.65f);
        }
    }
    return stops_.back().second;
}

Shader Gradient::linear(Vec2 from, Vec2 to) const {
    const Vec2 d = to - from;
    const double len2 = d.x * d.x + d.y * d.y;
    return [g = *this, from, d, len2](double x, double y) {
        const double t = len2 > 0 ? ((x - from.x) * d.x + (y - from.y) * d.y) / len2 : 0;
        return g.at(std::clamp(t, 0.0, 1.0));
    };
}

Shader Gradient::radial(Vec2 c, double radius) const {
    return radial(c, radius, radius);
}

Shader Gradient::radial(Vec2 c, double rx, double ry) const {
    return [g = *this, c, rx, ry](double x, double y) {
        const double dx = (x - c.x) / rx, dy = (y - c.y) / ry;
        return g.at(std::clamp(std::sqrt(dx * dx + dy * dy), 0.0, 1.0));
    };
}

Canvas::Canvas(int width, int height, Rgba fill) : w_(width), h_(height), px_(size_t(width) * height * 4) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = fill.r * fill.a;
        px_[i + 1] = fill.g * fill.a;
        px_[i + 2] = fill.b * fill.a;
        px_[i + 3] = fill.a;
    }
}

void Canvas::paint(const Mask& mask, const Shader& shader, float opacity) {
    const int xa = std::max(0, mask.left()), xb = std::min(w_, mask.left() + mask.width());
    const int ya = std::max(0, mask.top()), yb = std::min(h_, mask.top() + mask.height());
    for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) {
            const float cov = mask.at(x, y) * opacity;
            if (cov <= 0) continue;
            const Rgba c = shader(x + 0.5, y + 0.5);
            const float a = c.a * cov;
            float* p = &px_[(size_t(y) * w_ + x) * 4];
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

void Canvas::paint(const Mask& mask, const Rgba& colour, float opacity) {
    paint(
        mask, [colour](double, double) { return colour; }, opacity);
}

void Canvas::shadow(const Mask& shape, double dx, double dy, double blur, const Rgba& colour) {
    Mask m = shape.blurred(blur);
    const int ix = static_cast<int>(std::lround(dx)), iy = static_cast<int>(std::lround(dy));
    if (ix || iy) m = m.shifted(ix, iy);
    paint(m, colour);
}

void Canvas::cover(const Shader& shader, float opacity) {
    paint(Mask(w_, h_, 1.f), shader, opacity);
}

void Canvas::draw(const Canvas& layer, int ox, int oy, float opacity) {
    for (int y = 0; y < layer.h_; ++y) {
        const int ty = y + oy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < layer.w_; ++x) {
            const int tx = x + ox;
            if (tx < 0 || tx >= w_) continue;
            const float* s = &layer.px_[(size_t(y) * layer.w_ + x) * 4];
            float* p = &px_[(size_t(ty) * w_ + tx) * 4];
            const float k = 1 - s[3] * opacity;
            for (int i = 0; i < 4; ++i) p[i] = s[i] * opacity + p[i] * k;
        }
    }
}

void Canvas::drawScaled(const Canvas& src, double x0, double y0, double w, double h) {
    const int xa = std::max(0, static_cast<int>(std::floor(x0))),
              xb = std::min(w_, static_cast<int>(std::ceil(x0 + w)));
    const int ya = std::max(0, static_cast<int>(std::floor(y0))),
              yb = std::min(h_, static_cast<int>(std::ceil(y0 + h)));
    const double sx = src.w_ / w, sy = src.h_ / h;
    auto sample = [&](double u, double v, float out[4]) {
        // Area average over the source footprint of one target pixel (good for shrinking).
        const double u0 = u * sx, u1 = (u + 1) * sx, v0 = v * sy, v1 = (v + 1) * sy;
        double acc[4] = {0, 0, 0, 0}, total = 0;
        for (int j = std::max(0, static_cast<int>(std::floor(v0)));
             j < std::min(src.h_, static_cast<int>(std::ceil(v1))); ++j) {
            const double wy = std::min<double>(j + 1, v1) - std::max<double>(j, v0);
            for (int i = std::max(0, static_cast<int>(std::floor(u0)));
                 i < std::min(src.w_, static_cast<int>(std::ceil(u1))); ++i) {
                const double wx = std::min<double>(i + 1, u1) - std::max<double>(i, u0);
                const double wt = wx * wy;
                if (wt <= 0) continue;
                const float* s = &src.px_[(size_t(j) * src.w_ + i) * 4];
                for (int k = 0; k < 4; ++k) acc[k] += s[k] * wt;
                total += wt;
            }
        }
        for (int k = 0; k < 4; ++k) out[k] = total > 0 ? static_cast<float>(acc[k] / total) : 0.f;
    };
    for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) {
            // Only whole target pixels inside the rectangle (the rectangle is pixel-aligned in use).
            float s[4];
            sample(x - x0, y - y0, s);
            float* p = &px_[(size_t(y) * w_ + x) * 4];
            const float k = 1 - s[3];
            for (int i = 0; i < 4; ++i) p[i] = s[i] + p[i] * k;
        }
    }
}

Canvas Canvas::crop(int x0, int y0, int w, int h) const {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x + x0, sy = y + y0;
            if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
            std::copy_n(&px_[(size_t(sy) * w_ + sx) * 4], 4, &c.px_[(size_t(y) * w + x) * 4]);
        }
    return c;
}

void Canvas::adjust(const std::function<Rgba(Rgba, int, int)>& f) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float* p = &px_[(size_t(y) * w_ + x) * 4];
            Rgba c = pixel(x, y);
            c = f(c, x, y);
            p[0] = c.r * c.a;
            p[1] = c.g * c.a;
            p[2] = c.b * c.a;
            p[3] = c.a;
        }
}

Rgba Canvas::pixel(int x, int y) const {
    const float* p = &px_[(size_t(y) * w_ + x) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Mask Canvas::alphaMask() const {
    Mask m(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) m.set(x, y, px_[(size_t(y) * w_ + x) * 4 + 3]);
    return m;
}

gfx::Surface Canvas::toSurface(bool dither, bool bottomUp) const {
    gfx::Surface s(w_, h_, gfx::PixelFormat::Rgb24, bottomUp);
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = s.scanLine(y);
        for (int x = 0; x < w_; ++x) {
            const float* p = &px_[(size_t(y) * w_ + x) * 4];
            const float d = dither ? (hashNoise(x, y, 0x5eed) - 0.5f) * 0.8f : 0.f;
            auto q = [d](float v) {
                return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v * 255.f + d)), 0, 255));
            };
            row[x * 3 + 0] = q(p[2]);
            row[x * 3 + 1] = q(p[1]);
            row[x * 3 + 2] = q(p[0]);
        }
    }
    return s;
}

Canvas Canvas::fromSurface(const gfx::Surface& s) {
    Canvas c(s.width(), s.height());
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const COLORREF v = s.pixel(x, y);
            float* p = &c.px_[(size_t(y) * c.w_ + x) * 4];
            p[0] = GetRValue(v) / 255.f;
            p[1] = GetGValue(v) / 255.f;
            p[2] = GetBValue(v) / 255.f;
            p[3] = 1;
        }
    return c;
}

float hashNoise(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float valueNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
    const double c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
    return static_cast<float>((a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy);
}

float fractalNoise(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + i * 101);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return static_cast<float>(sum / norm);
}

}  // namespace media
