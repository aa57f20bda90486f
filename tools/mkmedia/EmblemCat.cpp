// Omens: a black cat sitting before a full moon, its eyes glowing.
#include "tools/mkmedia/EmblemParts.h"

namespace media {

void emblemCat(const Pen& pen) {
    // The moon with its glow and a few soft craters.
    Path moon;
    moon.circle(58, 42, 31);
    const Vec2 mc = pen.at(58, 42);
    pen.canvas().paint(pen.mask(Path().circle(58, 42, 34)).blurred(pen.unit() * 4), Rgba::hex(0xfff3b0), 0.55f);
    pen.radial(moon, Gradient{{0.0f, Rgba::hex(0xfffbe0)}, {0.7f, Rgba::hex(0xfbe7a1)}, {1.0f, Rgba::hex(0xe9c86a)}},
               {52, 34}, 38);
    const double craters[][3] = {{70, 32, 5}, {63, 55, 4}, {76, 50, 3}, {48, 24, 3.5}};
    for (const auto& c : craters) pen.fill(Path().circle(c[0], c[1], c[2]), Rgba::hex(0xd9b860), 0.35f);
    (void)mc;

    // The cat, one silhouette: body, haunch, head, ears, front legs, tail.
    Path cat;
    cat.ellipse(43, 72, 15, 19);                    // body
    cat.ellipse(53, 80, 12, 12);                    // haunch
    cat.ellipse(40, 48, 12.5, 11);                  // head
    cat.polygon({{29, 45}, {29.5, 31}, {38, 39}});  // left ear
    cat.polygon({{42, 38}, {50, 30}, {51.5, 45}});  // right ear
    cat.roundRect(33, 74, 6.5, 21, 3);              // front legs
    cat.roundRect(41, 75, 6.5, 20, 3);
    cat.roundRect(51, 86, 16, 9, 4.5);  // hind paw
    pen.fill(cat, Gradient{{0.0f, Rgba::hex(0x2a2838)}, {1.0f, Rgba::hex(0x0f0e16)}}, {40, 30}, {40, 95});
    // Tail curling up at the side.
    Path tail;
    tail.moveTo(62, 90).cubicTo(78, 92, 84, 80, 79, 70).cubicTo(76, 64, 80, 59, 84, 60);
    pen.stroke(tail, 5, Rgba::hex(0x14131d));
    // Moonlight on the rim of the silhouette.
    pen.edgeLight(cat, -1.2, 0.6, Rgba::hex(0xb8b3d6), 0.6f);
    // Ears' inner pink.
    pen.fill(Path().polygon({{31, 43}, {31.2, 35}, {36, 40}}), Rgba::hex(0x7a4a6a), 0.7f);
    pen.fill(Path().polygon({{44, 39}, {49, 34}, {49.8, 43}}), Rgba::hex(0x7a4a6a), 0.7f);
    // Glowing eyes with slit pupils.
    for (double x : {35.5, 45.5}) {
        pen.canvas().paint(pen.mask(Path().ellipse(x, 48, 4.5, 3.5)).blurred(pen.unit() * 1.2), Rgba::hex(0xd4ff5a),
                           0.6f);
        pen.fill(Path().ellipse(x, 48, 3.2, 2.4), Gradient{{0.0f, Rgba::hex(0xf4ff9a)}, {1.0f, Rgba::hex(0x9ad12b)}},
                 {x, 45.6}, {x, 50.4});
        pen.fill(Path().ellipse(x, 48, 0.8, 2.2), Rgba::hex(0x101010));
    }
    // Whiskers.
    Path wh;
    wh.moveTo(34, 53).lineTo(22, 51.5).moveTo(34, 54.5).lineTo(23, 56);
    wh.moveTo(46, 53).lineTo(57, 51).moveTo(46, 54.5).lineTo(56.5, 56.5);
    pen.stroke(wh, 0.5, Rgba::hex(0xc9c5e0), 0.8f);
}

}  // namespace media
