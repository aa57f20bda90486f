// Ornaments shared by the title pictures: topic medallions and gold rules.
#include <algorithm>

#include "tools/mkmedia/Emblems.h"
#include "tools/mkmedia/Style.h"

namespace media::style {

// A topic emblem in a round medallion with a gold ring; shared with the About logo.
void drawMedallion(Canvas& c, int topic, Vec2 centre, double radius) {
    const Rgba base = topicColour(topic);
    Path disc;
    disc.circle(centre.x, centre.y, radius);
    const Mask dm = c.mask(disc);
    c.shadow(dm, 0, radius * 0.08, radius * 0.12, {0, 0, 0.05f, 0.55f});
    c.paint(dm, Gradient{{0.0f, base.lighter(0.3f)}, {1.0f, base.lighter(-0.45f)}}.radial(
                    {centre.x, centre.y - radius * 0.25}, radius * 1.1));
    const double size = radius * 1.62;
    drawEmblemWithRim(topic, c, Affine::fit(100, centre.x - size / 2, centre.y - size * 0.52, size),
                      std::max(0.6, radius / 40), 0.45f);
    drawGoldRing(c, centre, radius + radius * 0.09, radius - radius * 0.02);
}

// A thin gold rule with a diamond at each end.
void drawRule(Canvas& c, double x0, double x1, double y, float opacity) {
    Path line;
    line.rect(x0, y - 0.6, x1 - x0, 1.2);
    c.paint(c.mask(line),
            Gradient{{0.0f, kGold.withAlpha(0)}, {0.25f, kGold}, {0.75f, kGold}, {1.0f, kGold.withAlpha(0)}}.linear(
                {x0, y}, {x1, y}),
            opacity);
    for (double x : {x0 + (x1 - x0) * 0.08, x1 - (x1 - x0) * 0.08})
        c.fill(Path().polygon({{x - 4, y}, {x, y - 4}, {x + 4, y}, {x, y + 4}}), kGold, opacity);
}

}  // namespace media::style
