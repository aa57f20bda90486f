#include "tools/mkmedia/Style.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media::style {

Shader goldShader(double top, double bottom) {
    static const Gradient g{{0.0f, kGoldPale}, {0.38f, kGold}, {0.62f, Rgba::hex(0xe0a53a)}, {1.0f, kGoldDeep}};
    return g.linear({0, top}, {0, bottom});
}

Shader nightShader(Vec2 centre, double radius) {
    static const Gradient g{{0.0f, kIndigoLight}, {0.45f, kIndigo}, {1.0f, kIndigoDeep}};
    return g.radial(centre, radius);
}

void drawLettering(Canvas& canvas, const Path& glyphs, const Lettering& look) {
    const Mask body = canvas.mask(glyphs);
    const Mask outer = look.rimWidth > 0 ? body.grown(look.rimWidth) : body;
    if (look.shadow.a > 0) canvas.shadow(outer, 0, look.shadowDy, look.shadowBlur, look.shadow);
    if (look.rimWidth > 0) canvas.paint(outer, look.rim);
    canvas.paint(body, look.fill);
    if (look.highlight > 0) {
        // A sheen on the upper part of each letter: the body minus itself moved down.
        Mask sheen = body;
        sheen.subtract(body.shifted(0, 2).blurred(0.6));
        canvas.paint(sheen, Rgba{1, 1, 1, 1}, look.highlight);
    }
}

void drawRays(Canvas& canvas, Vec2 c, int count, double radius, float strength, double turn) {
    const double pi = std::numbers::pi;
    Path rays;
    for (int i = 0; i < count; ++i) {
        const double a = turn + 2 * pi * i / count;
        const double half = pi / count * 0.55;
        rays.polygon({c,
                      {c.x + std::cos(a - half) * radius * 1.5, c.y + std::sin(a - half) * radius * 1.5},
                      {c.x + std::cos(a + half) * radius * 1.5, c.y + std::sin(a + half) * radius * 1.5}});
    }
    Mask m = canvas.mask(rays).blurred(1.2);
    canvas.paint(
        m,
        [c, radius](double x, double y) {
            const double d = std::hypot(x - c.x, y - c.y) / radius;
            return Rgba{1, 0.97f, 0.88f, static_cast<float>(std::max(0.0, 1 - d) * std::min(1.0, d * 4))};
        },
        strength);
}

void drawSparkles(Canvas& canvas, double x, double y, double w, double h, int count, uint32_t seed, float strength) {
    Path dots, stars;
    for (int i = 0; i < count; ++i) {
        const double px = x + hashNoise(i, 1, seed) * w, py = y + hashNoise(i, 2, seed) * h;
        const double size = 0.5 + hashNoise(i, 3, seed) * hashNoise(i, 4, seed) * 2.2;
        dots.circle(px, py, size * 0.7);
        if (size > 1.6) {
            // A four-pointed glint for the brighter ones.
            const double l = size * 3.2, t = size * 0.35;
            stars.polygon({{px - l, py},
                           {px - t, py - t},
                           {px, py - l},
                           {px + t, py - t},
                           {px + l, py},
                           {px + t, py + t},
                           {px, py + l},
                           {px - t, py + t}});
        }
    }
    const Mask d = canvas.mask(dots);
    canvas.paint(d.blurred(1.5), Rgba{1, 0.95f, 0.8f, 1}, strength * 0.6f);
    canvas.paint(d, Rgba{1, 0.98f, 0.92f, 1}, strength);
    canvas.paint(canvas.mask(stars), Rgba{1, 0.97f, 0.85f, 1}, strength * 0.8f);
}

void drawGoldRing(Canvas& canvas, Vec2 c, double outer, double inner) {
    Path ring;
    ring.circle(c.x, c.y, outer).ellipseHole(c.x, c.y, inner, inner);
    const Mask m = canvas.mask(ring);
    canvas.shadow(m, 0, 1.5, 1.5, {0, 0, 0, 0.45f});
    canvas.paint(m, goldShader(c.y - outer, c.y + outer));
    // Bevel: light along the upper edge, shade along the lower.
    Path top;
    top.circle(c.x, c.y, outer - 0.5).ellipseHole(c.x, c.y + 1.2, outer - 0.3, outer - 0.3);
    canvas.paint(canvas.mask(top).multiply(m), Rgba{1, 1, 0.9f, 1}, 0.6f);
    Path inEdge;
    inEdge.circle(c.x, c.y, inner + 1).ellipseHole(c.x, c.y + 0.8, inner + 0.2, inner + 0.2);
    canvas.paint(canvas.mask(inEdge).multiply(m), kGoldDark, 0.7f);
}

void vignette(Canvas& canvas, float strength) {
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
    const double r = std::hypot(cx, cy);
    canvas.cover([=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy) / r;
        const double k = std::clamp((d - 0.55) / 0.45, 0.0, 1.0);
        return Rgba{0.02f, 0.03f, 0.08f, static_cast<float>(k * k * strength)};
    });
}

void grain(Canvas& canvas, float amplitude, uint32_t seed) {
    canvas.adjust([=](Rgba c, int x, int y) {
        const float n = (hashNoise(x, y, seed) - 0.5f) * 2 * amplitude;
        c.r = std::clamp(c.r + n, 0.f, 1.f);
        c.g = std::clamp(c.g + n, 0.f, 1.f);
        c.b = std::clamp(c.b + n, 0.f, 1.f);
        return c;
    });
}

}  // namespace media::style
