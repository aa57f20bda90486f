// Glyphs of the main window's frame buttons (20 x 18, on the skin's steel button faces):
// "FSArrow1".."FSArrow4" the corners of a frame pointing out (to full screen) or in (back to
// a window), "ExitB1"/"ExitB2" a power sign, "AboutB1" an "i" in a disc. The glyph under the
// mouse is the brighter one. Transparent pixels become the key colour when the glyph is stored.
#include <numbers>

#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

namespace {

constexpr int kW = 20, kH = 18;

const Rgba kSlate = Rgba::hex(0x2c3a58);
const Rgba kSlateLight = Rgba::hex(0x4a5f8a);
const Rgba kBlueHot = Rgba::hex(0x1466e0);
const Rgba kBlueHotLight = Rgba::hex(0x5aa0ff);

// The shape engraved into the steel: a light edge one pixel below, then the colour.
void finish(Canvas& c, const Path& shape, const Rgba& top, const Rgba& bottom) {
    const Mask m = c.mask(shape);
    Mask under = m.shifted(0, 1);
    under.subtract(m);
    c.paint(under, Rgba{1, 1, 1, 1}, 0.7f);
    c.paint(m, Gradient{{0.0f, top}, {1.0f, bottom}}.linear({0, 1}, {0, kH - 1}));
}

// An L-shaped corner bracket of 2-pixel bars; (x, y) is the outer corner, (sx, sy) the
// directions its arms run.
void bracket(Path& p, double x, double y, double sx, double sy, double arm) {
    const double x0 = sx > 0 ? x : x - arm, y0 = sy > 0 ? y : y - 2;
    p.rect(x0, y0, arm, 2);
    p.rect(sx > 0 ? x : x - 2, sy > 0 ? y : y - arm, 2, arm);
}

}  // namespace

Canvas paintFullScreenGlyph(bool toFullScreen, bool hot) {
    Canvas c(kW, kH);
    Path p;
    if (toFullScreen) {
        // Four corners of a frame, pointing out.
        bracket(p, 3, 2, 1, 1, 6);
        bracket(p, 17, 2, -1, 1, 6);
        bracket(p, 3, 16, 1, -1, 6);
        bracket(p, 17, 16, -1, -1, 6);
    } else {
        // Four corners drawn in toward the middle.
        bracket(p, 8, 7, -1, -1, 5);
        bracket(p, 12, 7, 1, -1, 5);
        bracket(p, 8, 11, -1, 1, 5);
        bracket(p, 12, 11, 1, 1, 5);
    }
    finish(c, p, hot ? kBlueHotLight : kSlateLight, hot ? kBlueHot : kSlate);
    return c;
}

Canvas paintExitGlyph(bool hot) {
    Canvas c(kW, kH);
    const double pi = std::numbers::pi;
    const double cx = kW / 2.0, cy = kH / 2.0 + 0.5;
    Path ring;
    ring.arcTo(cx, cy, 6.2, 6.2, -pi / 2 + 0.75, 1.5 * pi - 0.75);
    Path p = Path::stroke(ring, 2.1);
    p.append(Path::stroke(Path().moveTo(cx, cy - 7.6).lineTo(cx, cy - 1.2), 2.1));
    finish(c, p, hot ? Rgba::hex(0xff5a4a) : Rgba::hex(0x9a3a3a), hot ? Rgba::hex(0xc8180f) : Rgba::hex(0x6a1e22));
    return c;
}

Canvas paintAboutGlyph() {
    Canvas c(kW, kH);
    const double cx = kW / 2.0, cy = kH / 2.0;
    Path disc;
    disc.circle(cx, cy, 7.6);
    finish(c, disc, kSlateLight, kSlate);
    Path i;
    i.circle(cx, cy - 3.9, 1.35);
    i.roundRect(cx - 1.15, cy - 1.5, 2.3, 6.8, 0.6);
    c.fill(i, Rgba::hex(0xffffff));
    return c;
}

}  // namespace media
