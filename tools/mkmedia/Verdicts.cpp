// "TrueAnswer" and "FalseAnswer": 224 x 75 badges blended in over the status box after an
// answer. Green with a tick and "Правильно!", red with a cross and "Неправильно!": told apart
// at a glance by colour, sign and word. The corners are the status box's pale colour.
#include <algorithm>
#include <string>

#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

Canvas paintVerdict(bool right) {
    using namespace style;
    const int W = 224, H = 75;
    Canvas c(W, H, Rgba::hex(0xf1f4ff));  // the status box fill $FFF4F1
    const Rgba light = right ? Rgba::hex(0x6fdc7a) : Rgba::hex(0xff7a6b);
    const Rgba mid = right ? Rgba::hex(0x2eaa4a) : Rgba::hex(0xe0393a);
    const Rgba deep = right ? Rgba::hex(0x146b2c) : Rgba::hex(0x8e1418);

    Path badge;
    badge.roundRect(3, 3, W - 6, H - 7, 16);
    const Mask bm = c.mask(badge);
    c.shadow(bm, 0, 1.5, 1.8, {0.1f, 0.12f, 0.25f, 0.4f});
    c.paint(bm.grown(1), deep);
    c.paint(bm, Gradient{{0.0f, light}, {0.5f, mid}, {1.0f, deep}}.linear({0, 3}, {0, H - 4}));
    // Gloss on the upper half.
    Path gloss;
    gloss.roundRect(7, 6, W - 14, (H - 7) * 0.45, 12);
    c.paint(c.mask(gloss),
            Gradient{{0.0f, Rgba{1, 1, 1, 0.45f}}, {1.0f, Rgba{1, 1, 1, 0.05f}}}.linear({0, 6}, {0, 36}));

    // The sign in a white disc.
    const Vec2 sc{37, H / 2.0 - 1};
    Path disc;
    disc.circle(sc.x, sc.y, 22);
    const Mask dm = c.mask(disc);
    c.shadow(dm, 0, 1.5, 1.5, {0, 0, 0, 0.35f});
    c.paint(dm,
            Gradient{{0.0f, Rgba::hex(0xffffff)}, {1.0f, Rgba::hex(0xe3e8ee)}}.linear({0, sc.y - 22}, {0, sc.y + 22}));
    Path sign;
    if (right)
        sign.moveTo(sc.x - 11, sc.y + 1).lineTo(sc.x - 3, sc.y + 9).lineTo(sc.x + 12, sc.y - 9);
    else
        sign.moveTo(sc.x - 9, sc.y - 9)
            .lineTo(sc.x + 9, sc.y + 9)
            .moveTo(sc.x + 9, sc.y - 9)
            .lineTo(sc.x - 9, sc.y + 9);
    c.fill(Path::stroke(sign, 6.5), Gradient{{0.0f, mid}, {1.0f, deep}}.linear({0, sc.y - 10}, {0, sc.y + 10}));

    // The word, as large as fits right of the disc.
    const std::string word = right ? "Правильно!" : "Неправильно!";
    const Typeface& face = Typeface::rounded();
    const double left = 66, avail = W - left - 12;
    const double size = std::min(27.0, 27.0 * avail / face.advance(word, 27));
    const double cx = left + avail / 2;
    const double baseline = H / 2.0 + face.capHeight(size) / 2 - 1;
    Lettering look;
    look.fill =
        Gradient{{0.0f, Rgba::hex(0xffffff)}, {1.0f, Rgba::hex(0xf0f0e8)}}.linear({0, baseline - size}, {0, baseline});
    look.rim = deep;
    look.rimWidth = 1.2;
    look.shadow = {0, 0, 0, 0.4f};
    look.shadowBlur = 1.5;
    look.shadowDy = 2;
    drawLettering(c, face.centred(word, size, cx, baseline), look);
    return c;
}

}  // namespace media
