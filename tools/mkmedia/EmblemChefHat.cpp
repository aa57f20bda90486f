// Cooking: a chef's tall pleated hat in front of a crossed wooden spoon and fork.
#include <numbers>

#include "tools/mkmedia/EmblemParts.h"

namespace media {

void emblemChefHat(const Pen& pen) {
    const double pi = std::numbers::pi;
    const Gradient wood{{0.0f, Rgba::hex(0xe9b676)}, {1.0f, Rgba::hex(0x9a5f26)}};
    // Spoon and fork crossed under the hat, their heads showing at either side.
    {
        const Affine a = Affine::rotate(-0.82).then(Affine::translate(50, 86));
        Path spoon;
        spoon.roundRect(-2.3, -40, 4.6, 52, 2.3);
        spoon.ellipse(0, -50, 7.5, 11);
        pen.fill(spoon.transformed(a), wood, a.apply({-8, 0}), a.apply({8, 0}));
        pen.fill(Path().ellipse(0, -49, 4.8, 7.5).transformed(a), Rgba::hex(0x8a5220), 0.35f);
    }
    {
        const Affine a = Affine::rotate(0.82).then(Affine::translate(50, 86));
        Path fork;
        fork.roundRect(-2.3, -38, 4.6, 50, 2.3);
        fork.roundRect(-7.5, -46, 15, 10, 3);
        for (int i = 0; i < 4; ++i) fork.roundRect(-7.5 + i * 4.2, -62, 2.6, 19, 1.3);
        pen.fill(fork.transformed(a),
                 Gradient{{0.0f, Rgba::hex(0xffffff)}, {0.5f, Rgba::hex(0xc7ccd6)}, {1.0f, Rgba::hex(0x7b8391)}},
                 a.apply({-8, 0}), a.apply({8, 0}));
    }

    // The hat: a crown of puffs over a straight band.
    Path crown;
    crown.circle(32, 38, 15).circle(50, 28, 19).circle(68, 38, 15);
    crown.circle(41, 44, 14).circle(59, 44, 14);
    crown.rect(27, 40, 46, 24);
    const Gradient cloth{{0.0f, Rgba::hex(0xffffff)}, {0.6f, Rgba::hex(0xeef1f7)}, {1.0f, Rgba::hex(0xbfc8d8)}};
    pen.fill(crown, cloth, {50, 10}, {50, 66});
    // Shading between the puffs.
    Path creases;
    creases.moveTo(40, 30).cubicTo(38, 38, 39, 46, 42, 56);
    creases.moveTo(60, 30).cubicTo(62, 38, 61, 46, 58, 56);
    creases.moveTo(50, 48).lineTo(50, 60);
    pen.canvas().paint(pen.mask(Path::stroke(creases, 1.6)).blurred(pen.unit() * 0.8), Rgba::hex(0x8d9ab3), 0.5f);
    pen.edgeLight(crown, 0.6, 1.6, Rgba{1, 1, 1, 1}, 0.8f);
    pen.edgeLight(crown, -0.8, -1.6, Rgba::hex(0x8d9ab3), 0.35f);
    // The band with its pleats.
    Path band;
    band.roundRect(26, 62, 48, 18, 3);
    pen.fill(band, Gradient{{0.0f, Rgba::hex(0xffffff)}, {1.0f, Rgba::hex(0xcfd6e3)}}, {50, 62}, {50, 80});
    for (int i = 1; i < 8; ++i)
        pen.stroke(Path().moveTo(26 + i * 6, 64).lineTo(26 + i * 6, 78), 0.9, Rgba::hex(0x9aa6bd), 0.6f);
    pen.fill(Path().rect(26, 62, 48, 2.2), Rgba::hex(0x9aa6bd), 0.45f);
    (void)pi;
}

}  // namespace media
