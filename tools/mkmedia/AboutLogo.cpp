// "ABOUT_LOGO": the head of the About window, whose face is bright yellow: a rounded night
// panel in the intro's style, framed in gold, with the title, a line about the game, the
// topic medallions and the maker's name. Outside the panel the picture is the window's yellow.
#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

Canvas paintAboutLogo() {
    using namespace style;
    const int W = 450, H = 257;
    // The About window's colour 131071: red 255, green 255, blue 1.
    Canvas c(W, H, Rgba{1, 1, 1 / 255.f, 1});
    Path panel;
    panel.roundRect(8, 7, W - 16, H - 16, 22);
    const Mask pm = c.mask(panel);
    c.shadow(pm, 0, 3, 4, Rgba{0.35f, 0.25f, 0, 0.45f});
    Path rim;
    rim.roundRect(5, 4, W - 10, H - 10, 25);
    c.paint(c.mask(rim), goldShader(4, H - 6));
    c.paint(pm, nightShader({225, 90}, 330));
    Canvas glow(W, H);
    drawRays(glow, {225, 92}, 22, 260, 0.16f, 0.1);
    drawSparkles(glow, 10, 10, W - 20, H - 20, 50, 77, 0.55f);
    Mask gm = glow.alphaMask();
    gm.multiply(pm);
    c.paint(gm, Rgba{1, 0.97f, 0.88f, 1});

    const Typeface& rounded = Typeface::rounded();
    const Typeface& light = Typeface::roundedLight();
    Lettering title;
    const double size = 74, baseline = 100;
    title.fill = goldShader(baseline - rounded.capHeight(size) - 4, baseline + 6);
    title.rim = Rgba::hex(0x140c2e);
    title.rimWidth = 3;
    title.shadow = {0, 0, 0.02f, 0.6f};
    title.shadowBlur = 5;
    title.shadowDy = 4;
    title.highlight = 0.5f;
    drawLettering(c, rounded.centred("Квизарий", size, 225, baseline, 0.5), title);
    c.fill(light.centred("викторина для всей семьи", 19, 225, 136), kCream);
    drawRule(c, 70, 380, 152, 0.8f);
    for (int i = 0; i < 8; ++i) drawMedallion(c, i + 1, {225 + (i - 3.5) * 42, 186}, 16);
    c.fill(light.centred("Norvane  ·  версия 1.0", 14, 225, 234), kGoldPale, 0.9f);
    return c;
}

}  // namespace media
