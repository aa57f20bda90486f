// "DialogBackground": the face of the yes/no dialog, 330 x 95. Light like the screens, with a
// gold double frame, a rule between the question (set at y 20..46) and the buttons (y 59..84)
// and a faint question mark.
#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

Canvas paintDialogBackground() {
    using namespace style;
    const int W = 330, H = 95;
    Canvas c(W, H);
    const Gradient face{{0.0f, Rgba::hex(0xfffcf4)}, {0.55f, Rgba::hex(0xf1f2f6)}, {1.0f, Rgba::hex(0xd5e0f2)}};
    c.cover(face.linear({0, 0}, {0, H}));
    const Gradient glow{{0.0f, Rgba{1, 1, 1, 0.8f}}, {1.0f, Rgba{1, 1, 1, 0}}};
    c.cover(glow.radial({165, 30}, 190, 50));
    // A large faint question mark as a watermark on the right.
    c.fill(Typeface::rounded().text("?", 110, 262, 104), kIndigo, 0.06f);

    // Double gold frame with diamonds at the corners.
    Path outer;
    outer.roundRect(3, 3, W - 6, H - 6, 7).roundRectHole(4.4, 4.4, W - 8.8, H - 8.8, 5.6);
    c.paint(c.mask(outer), goldShader(3, H - 3));
    Path inner;
    inner.roundRect(7, 7, W - 14, H - 14, 4).roundRectHole(7.8, 7.8, W - 15.6, H - 15.6, 3.2);
    c.paint(c.mask(inner), goldShader(7, H - 7), 0.5f);
    for (double x : {7.0, W - 7.0})
        for (double y : {7.0, H - 7.0})
            c.fill(Path().polygon({{x - 3.5, y}, {x, y - 3.5}, {x + 3.5, y}, {x, y + 3.5}}), kGoldDeep);
    drawRule(c, 50, 280, 52.5, 0.7f);
    grain(c, 0.004f, 9);
    return c;
}

}  // namespace media
