// "BACKGROUND": ivory light falling from the top onto powder blue, with slow ribbons of light
// and a few soft out-of-focus circles. The top stays light because the screens set their
// titles there in dark letters; panels and lists cover the middle.
#include <cmath>
#include <numbers>

#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

Canvas paintBackground() {
    using namespace style;
    const int W = 800, H = 600;
    Canvas c(W, H);
    const Gradient sky{{0.0f, kIvory},
                       {0.16f, Rgba::hex(0xf6f3ec)},
                       {0.42f, Rgba::hex(0xdce6f6)},
                       {0.72f, Rgba::hex(0xa9bfe8)},
                       {1.0f, Rgba::hex(0x7e98d4)}};
    c.cover(sky.linear({0, 0}, {0, H}));
    // Warm light from above the middle of the title.
    const Gradient glow{{0.0f, Rgba{1, 0.99f, 0.95f, 0.85f}}, {1.0f, Rgba{1, 1, 1, 0}}};
    c.cover(glow.radial({400, -40}, 520, 300));

    // Ribbons: bands between two slow waves, light above, a touch of blue below.
    const double pi = std::numbers::pi;
    struct Ribbon {
        double base, amp, len, phase, thick;
        Rgba colour;
        float alpha;
    };
    const Ribbon ribbons[] = {
        {300, 38, 900, 0.4, 60, {1, 1, 1, 1}, 0.26f},         {360, 30, 760, 2.1, 34, {1, 1, 1, 1}, 0.2f},
        {430, 44, 1000, 4.0, 80, Rgba::hex(0x6f88c8), 0.16f}, {500, 26, 700, 1.2, 40, {1, 1, 1, 1}, 0.2f},
        {545, 34, 840, 5.2, 70, Rgba::hex(0x5f78bc), 0.16f},
    };
    for (const Ribbon& r : ribbons) {
        Path band;
        const int steps = 80;
        band.moveTo(-10, r.base);
        for (int i = 0; i <= steps; ++i) {
            const double x = -10 + (W + 20.0) * i / steps;
            band.lineTo(x, r.base + r.amp * std::sin(2 * pi * x / r.len + r.phase));
        }
        for (int i = steps; i >= 0; --i) {
            const double x = -10 + (W + 20.0) * i / steps;
            const double t = r.thick * (0.55 + 0.45 * std::sin(2 * pi * x / (r.len * 1.7) + r.phase * 1.3));
            band.lineTo(x, r.base + t + r.amp * std::sin(2 * pi * x / r.len + r.phase + 0.35));
        }
        band.close();
        Mask m = c.mask(band).blurred(2.5);
        c.paint(m, r.colour, r.alpha);
        // A crisp bright edge on top of the white ribbons.
        if (r.colour.r > 0.99f) {
            Path edge;
            for (int i = 0; i <= steps; ++i) {
                const double x = -10 + (W + 20.0) * i / steps;
                const double y = r.base + r.amp * std::sin(2 * pi * x / r.len + r.phase);
                if (i == 0)
                    edge.moveTo(x, y);
                else
                    edge.lineTo(x, y);
            }
            c.paint(c.mask(Path::stroke(edge, 1.2)).blurred(0.5), Rgba{1, 1, 1, 1}, r.alpha * 1.6f);
        }
    }

    // Out-of-focus circles, more of them low and at the sides.
    for (int i = 0; i < 34; ++i) {
        const double u = hashNoise(i, 11, 77), v = hashNoise(i, 12, 77);
        const double x = u * W;
        const double y = 150 + std::sqrt(v) * (H - 120);
        const double r = 6 + hashNoise(i, 13, 77) * hashNoise(i, 14, 77) * 34;
        const float a = 0.07f + hashNoise(i, 15, 77) * 0.12f;
        Path disc;
        disc.circle(x, y, r);
        const Mask m = c.mask(disc).blurred(0.8 + r * 0.05);
        c.paint(m, Rgba{1, 1, 1, 1}, a);
        Path rim;
        rim.circle(x, y, r).ellipseHole(x, y, r - 1.4, r - 1.4);
        c.paint(c.mask(rim).blurred(0.6), Rgba{1, 1, 1, 1}, a * 0.9f);
    }

    // A faint fabric of light noise keeps the large gradients alive.
    c.adjust([](Rgba p, int x, int y) {
        const float n = (fractalNoise(x / 90.0, y / 70.0, 5, 3) - 0.5f) * 0.035f;
        p.r += n;
        p.g += n;
        p.b += n * 1.3f;
        return p;
    });
    vignette(c, 0.22f);
    grain(c, 0.006f, 3);
    return c;
}

}  // namespace media
