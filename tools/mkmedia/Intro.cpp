// "INTRO": the title picture. A night-indigo sky with rays and sparkles, the gilded title,
// a subtitle, the eight topic emblems in gold medallions and an invitation to click.
#include <string>

#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

Canvas paintIntro() {
    using namespace style;
    const int W = 800, H = 600;
    Canvas c(W, H);
    c.cover(nightShader({400, 230}, 620));
    drawRays(c, {400, 232}, 28, 520, 0.12f, 0.05);
    drawSparkles(c, 0, 0, W, H, 120, 2024, 0.55f);

    const Typeface& rounded = Typeface::rounded();
    const Typeface& light = Typeface::roundedLight();

    // Maker's line.
    c.fill(light.centred("N o r v a n e   п р е д с т а в л я е т", 15, 400, 62), kCream, 0.75f);

    // The title.
    const double titleSize = 124;
    const double baseline = 236;
    Canvas halo(W, H);
    halo.fill(Path().ellipse(400, baseline - 44, 300, 90), Rgba::hex(0x8fa2ff));
    c.paint(halo.alphaMask().blurred(40), Rgba::hex(0x7f93ff), 0.35f);
    Lettering title;
    title.fill = goldShader(baseline - rounded.capHeight(titleSize) - 6, baseline + 8);
    title.rim = Rgba::hex(0x140c2e);
    title.rimWidth = 4.5;
    title.shadow = {0, 0, 0.02f, 0.6f};
    title.shadowBlur = 8;
    title.shadowDy = 7;
    title.highlight = 0.55f;
    drawLettering(c, rounded.centred("Квизарий", titleSize, 400, baseline, 1), title);

    // Subtitle between two rules.
    c.fill(light.centred("восемь тем  ·  больше тысячи вопросов", 25, 400, 300), kCream);
    drawRule(c, 120, 680, 326, 0.85f);

    // The eight topics in medallions.
    for (int i = 0; i < 8; ++i) drawMedallion(c, i + 1, {400 + (i - 3.5) * 88, 410}, 34);

    // The invitation, in a softly lit pill.
    const std::string invite = "Щёлкните мышью, чтобы начать";
    const double tw = light.advance(invite, 23);
    Path pill;
    pill.roundRect(400 - tw / 2 - 34, 496, tw + 68, 46, 23);
    const Mask pm = c.mask(pill);
    c.paint(pm, Rgba{1, 1, 1, 1}, 0.1f);
    Path pillRim;
    pillRim.roundRect(400 - tw / 2 - 34, 496, tw + 68, 46, 23)
        .roundRectHole(400 - tw / 2 - 32.5, 497.5, tw + 65, 43, 21.5);
    c.fill(pillRim, kGold, 0.8f);
    Lettering inv;
    inv.fill = [](double, double) { return style::kCream; };
    inv.shadowBlur = 2;
    inv.shadowDy = 2;
    inv.shadow = {0, 0, 0, 0.5f};
    drawLettering(c, light.centred(invite, 23, 400, 526), inv);

    vignette(c, 0.4f);
    return c;
}

}  // namespace media
