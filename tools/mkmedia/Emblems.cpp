#include "tools/mkmedia/Emblems.h"

#include <cmath>
#include <stdexcept>

#include "tools/mkmedia/EmblemParts.h"

namespace media {

Pen::Pen(Canvas& canvas, const Affine& place) : c_(canvas), t_(place) {
    unit_ = std::sqrt(std::abs(place.a * place.d - place.b * place.c));
}

void Pen::fill(const Path& p, const Rgba& colour, float opacity) const {
    c_.paint(mask(p), colour, opacity);
}

void Pen::fill(const Path& p, const Gradient& g, Vec2 from, Vec2 to, float opacity) const {
    c_.paint(mask(p), g.linear(at(from.x, from.y), at(to.x, to.y)), opacity);
}

void Pen::radial(const Path& p, const Gradient& g, Vec2 centre, double radius, float opacity) const {
    c_.paint(mask(p), g.radial(at(centre.x, centre.y), radius * unit_), opacity);
}

void Pen::stroke(const Path& centre, double width, const Rgba& colour, float opacity) const {
    c_.paint(mask(Path::stroke(centre, width)), colour, opacity);
}

void Pen::edgeLight(const Path& p, double dx, double dy, const Rgba& colour, float opacity) const {
    const Mask m = mask(p);
    Mask inner = m;
    inner.subtract(m.shifted(static_cast<int>(std::lround(dx * unit_)), static_cast<int>(std::lround(dy * unit_))));
    inner = inner.blurred(0.5 + unit_ * 0.4);
    inner.multiply(m);
    c_.paint(inner, colour, opacity);
}

Rgba topicColour(int topic) {
    static const Rgba colours[] = {
        Rgba::hex(0x245c9e),  // literature: blue
        Rgba::hex(0x5e3a91),  // painting: purple
        Rgba::hex(0xb4562c),  // architecture: terracotta
        Rgba::hex(0x9b1b30),  // cinema and theatre: curtain red
        Rgba::hex(0x1f2a66),  // omens: night
        Rgba::hex(0x3c6e35),  // mythology: laurel green
        Rgba::hex(0x11756a),  // fashion: teal
        Rgba::hex(0xc7862a),  // cooking: amber
    };
    return colours[(topic - 1) & 7];
}

void drawEmblem(int topic, Canvas& layer, const Affine& place) {
    const Pen pen(layer, place);
    switch (topic) {
        case 1:
            emblemBook(pen);
            break;
        case 2:
            emblemPalette(pen);
            break;
        case 3:
            emblemTemple(pen);
            break;
        case 4:
            emblemMasks(pen);
            break;
        case 5:
            emblemCat(pen);
            break;
        case 6:
            emblemHelmet(pen);
            break;
        case 7:
            emblemDress(pen);
            break;
        case 8:
            emblemChefHat(pen);
            break;
        default:
            throw std::invalid_argument("no emblem for topic " + std::to_string(topic));
    }
}

void drawEmblemWithRim(int topic, Canvas& canvas, const Affine& place, double rim, float shadow) {
    Canvas layer(canvas.width(), canvas.height());
    drawEmblem(topic, layer, place);
    const Mask body = layer.alphaMask();
    const Mask outer = body.grown(rim);
    const double unit = std::sqrt(std::abs(place.a * place.d - place.b * place.c));
    if (shadow > 0) canvas.shadow(outer, unit * 1.2, unit * 2.2, 1 + unit * 1.4, Rgba{0.02f, 0.02f, 0.06f, shadow});
    canvas.paint(outer, Rgba::hex(0x16121c), 0.9f);
    canvas.draw(layer, 0, 0);
}

}  // namespace media
