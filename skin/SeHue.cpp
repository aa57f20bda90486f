#include "skin/SeHue.h"

#include <algorithm>
#include <cmath>

namespace se {
namespace {

// std::nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
int roundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

uint8_t toByte(double v) {
    return static_cast<uint8_t>(std::clamp(roundEven(v * 255.0), 0, 255));
}

double hueValue(double m1, double m2, double t) {
    t -= std::floor(t);
    if (6.0 * t < 1.0) return m1 + (m2 - m1) * 6.0 * t;
    if (2.0 * t < 1.0) return m2;
    if (3.0 * t < 2.0) return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6.0;
    return m1;
}

}  // namespace

Pixel RotateHue(Pixel pixel, int delta) {
    const double r = redOf(pixel) / 255.0, g = greenOf(pixel) / 255.0, b = blueOf(pixel) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2.0;
    double h = 0.0, s = 0.0;
    if (mx != mn) {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
        if (mx == r)
            h = (g - b) / d;
        else if (mx == g)
            h = (b - r) / d + 2.0;
        else
            h = (r - g) / d + 4.0;
        h /= 6.0;
        if (h < 0.0) h += 1.0;
    }

    // Integer steps of 1/255 turn, wrapped once each way as the stored hue deltas expect.
    long long hs = static_cast<long long>(roundEven(h * 255.0)) + delta;
    if (hs >= 256) hs -= 255;
    if (hs < 0) hs += 255;
    h = static_cast<double>(hs) / 255.0;

    if (s == 0.0) {
        const uint8_t v = toByte(l);
        return makePixel(v, v, v, 255);
    }
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return makePixel(toByte(hueValue(m1, m2, h + 1.0 / 3.0)), toByte(hueValue(m1, m2, h)),
                     toByte(hueValue(m1, m2, h - 1.0 / 3.0)), 255);
}

COLORREF RotateHueColor(COLORREF color, int delta) {
    return colorOf(RotateHue(pixelOf(color, 255), delta));
}

}  // namespace se
