// "IMAGE11" .. "IMAGE83": the topic picture buttons, 137 x 161 each, three states. A card with
// a gold rim and the topic's deep colour, its emblem in a pool of light. Under the mouse the
// card lights up; pressed, it sinks. The corners show the screen background exactly where the
// choice screen places the button, so the rounded card sits on the screen seamlessly.
#include <cmath>

#include "tools/mkmedia/Emblems.h"
#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

namespace {

constexpr int kW = 137, kH = 161;

}  // namespace

Vec2 topicButtonPlace(int topic) {
    const int i = (topic - 1) % 4, row = (topic - 1) / 4;
    return {32.0 + i * 200, row ? 344.0 : 88.0};
}

Canvas paintTopicButton(int topic, int state, const Canvas& background) {
    using namespace style;
    const bool hot = state == 2, pressed = state == 3;
    const Vec2 place = topicButtonPlace(topic);
    Canvas c = background.width() >= 800 ? background.crop(static_cast<int>(place.x), static_cast<int>(place.y), kW, kH)
                                         : Canvas(kW, kH, kIvory);

    // The card, sunk by a pixel or two when pressed.
    const double dx = pressed ? 1 : 0, dy = pressed ? 2 : 0;
    const double x = 5 + dx, y = 4 + dy, w = 127, h = 150, r = 13;
    Path card;
    card.roundRect(x, y, w, h, r);
    const Mask cardMask = c.mask(card);
    if (hot) c.shadow(cardMask, 0, 0, 4, Rgba::hex(0xffe28a, 0.9f));  // a warm halo
    c.shadow(cardMask, pressed ? 0.5 : 1.5, pressed ? 1 : 3, pressed ? 1.5 : 3,
             {0.05f, 0.07f, 0.2f, pressed ? 0.35f : 0.45f});

    // Gold rim.
    c.paint(cardMask, goldShader(y, y + h));
    Path rimInner;
    rimInner.roundRect(x + 3.5, y + 3.5, w - 7, h - 7, r - 3);
    const Mask inner = c.mask(rimInner);
    // Bevel on the rim: light on top, dark under.
    Path bevel;
    bevel.roundRect(x + 0.7, y + 0.7, w - 1.4, h - 1.4, r - 0.5);
    Mask top = c.mask(bevel);
    top.subtract(c.mask(bevel).shifted(0, 2));
    c.paint(top, Rgba{1, 1, 0.9f, 1}, 0.55f);

    // The topic's colour: a pool of light in the middle, deep at the edges.
    const Rgba base = topicColour(topic);
    const float lift = hot ? 0.18f : pressed ? -0.12f : 0.f;
    const Rgba mid = base.lighter(0.28f + lift), edge = base.lighter(-0.45f + lift * 0.5f);
    const Gradient pool{{0.0f, mid}, {0.55f, base.lighter(lift)}, {1.0f, edge}};
    c.paint(inner, pool.radial({x + w / 2, y + h * 0.42}, w * 0.62, h * 0.6));
    // Soft rays behind the emblem, stronger under the mouse.
    {
        Canvas rays(kW, kH);
        drawRays(rays, {x + w / 2, y + h * 0.47}, 14, 80, hot ? 0.35f : 0.16f, topic * 0.3);
        Mask rm = rays.alphaMask();
        rm.multiply(inner);
        c.paint(rm, Rgba{1, 0.97f, 0.85f, 1});
    }
    if (hot) drawSparkles(c, x + 8, y + 8, w - 16, h - 16, 12, 40 + topic, 0.8f);
    // Inner shadow along the top of the well (deeper when pressed).
    {
        Mask shade = inner;
        shade.subtract(inner.shifted(0, pressed ? 6 : 3).blurred(pressed ? 3 : 2));
        c.paint(shade, Rgba{0, 0, 0.05f, 1}, pressed ? 0.55f : 0.35f);
    }

    // The emblem, a little larger under the mouse and smaller when pressed.
    const double size = hot ? 116 : pressed ? 106 : 112;
    const double ex = x + w / 2 - size / 2, ey = y + h * 0.49 - size / 2;
    // A floor of light under the emblem.
    Path floor;
    floor.ellipse(x + w / 2, ey + size * 0.92, size * 0.36, size * 0.06);
    c.paint(c.mask(floor).blurred(3), Rgba{0, 0, 0.05f, 1}, 0.35f);
    drawEmblemWithRim(topic, c, Affine::fit(100, ex, ey, size), 1.1, 0.55f);

    // Glass sheen over the upper half of the well.
    Path sheen;
    sheen.moveTo(x + 3.5, y + 3.5 + r)
        .cubicTo(x + w * 0.3, y + h * 0.36, x + w * 0.7, y + h * 0.22, x + w - 3.5, y + h * 0.2);
    sheen.lineTo(x + w - 3.5, y + 3.5).lineTo(x + 3.5, y + 3.5).close();
    Mask sm = c.mask(sheen);
    sm.multiply(inner);
    c.paint(sm, Gradient{{0.0f, Rgba{1, 1, 1, 0.2f}}, {1.0f, Rgba{1, 1, 1, 0.02f}}}.linear({0, y}, {0, y + h * 0.36}),
            pressed ? 0.5f : 1.f);
    return c;
}

}  // namespace media
