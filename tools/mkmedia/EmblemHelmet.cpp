// Mythology: a bronze crested helmet of the heroes, in profile, with its red horsehair crest.
#include <cmath>

#include "tools/mkmedia/EmblemParts.h"

namespace media {

void emblemHelmet(const Pen& pen) {
    // Crest first: a tall fan of horsehair from the brow over the dome, trailing down the back.
    auto cubic = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d, double t) {
        const double u = 1 - t;
        return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
    };
    // Outer edge (brow to tail) and inner edge (brow to tail along the dome), as two curves each.
    auto outer = [&](double t) {
        return t < 0.5 ? cubic({24, 38}, {22, 14}, {50, 0}, {74, 6}, t * 2)
                       : cubic({74, 6}, {90, 10}, {98, 30}, {97, 58}, t * 2 - 1);
    };
    auto inner = [&](double t) {
        return t < 0.5 ? cubic({24, 38}, {28, 33}, {36, 27}, {50, 25}, t * 2)
                       : cubic({50, 25}, {66, 24}, {76, 34}, {84, 46}, t * 2 - 1);
    };
    Path crest;
    crest.moveTo(24, 38);
    for (int i = 1; i <= 60; ++i) {
        const Vec2 p = outer(i / 60.0);
        crest.lineTo(p.x, p.y);
    }
    for (int i = 60; i >= 0; --i) {
        const Vec2 p = inner(i / 60.0);
        crest.lineTo(p.x, p.y);
    }
    crest.close();
    pen.fill(crest, Gradient{{0.0f, Rgba::hex(0xff7262)}, {0.5f, Rgba::hex(0xd32f2f)}, {1.0f, Rgba::hex(0x7f1010)}},
             {50, 2}, {70, 50});
    // Strands of hair following the fan.
    const Mask crestMask = pen.mask(crest);
    for (int k = 1; k < 8; ++k) {
        Path strand;
        for (int i = 4; i <= 58; ++i) {
            const double t = i / 60.0;
            const Vec2 p = outer(t) * (1 - k / 8.0) + inner(t) * (k / 8.0);
            if (i == 4)
                strand.moveTo(p.x, p.y);
            else
                strand.lineTo(p.x, p.y);
        }
        Mask m = pen.mask(Path::stroke(strand, 0.7));
        m.multiply(crestMask);
        pen.canvas().paint(m, k % 2 ? Rgba::hex(0x6e0a0a) : Rgba::hex(0xff9a88), k % 2 ? 0.45f : 0.35f);
    }
    pen.edgeLight(crest, 0, 1.5, Rgba::hex(0xffc2b0), 0.6f);

    // The helmet: dome, long cheek guard and nose guard facing left, flared neck guard.
    Path helm;
    helm.moveTo(27, 67).lineTo(24.5, 50).lineTo(24, 44).cubicTo(22, 32, 34, 25, 50, 25);
    helm.cubicTo(68, 25, 79, 36, 79, 50).cubicTo(79, 60, 82, 70, 90, 78).lineTo(74, 80);
    helm.cubicTo(66, 80, 60, 84, 56, 92).lineTo(42, 92).cubicTo(40, 84, 38, 78, 36, 74);
    helm.lineTo(31, 72).close();
    const Gradient bronze{{0.0f, Rgba::hex(0xffe7a3)},
                          {0.35f, Rgba::hex(0xe0aa4a)},
                          {0.7f, Rgba::hex(0xae7426)},
                          {1.0f, Rgba::hex(0x6c4413)}};
    pen.fill(helm, bronze, {40, 26}, {60, 90});
    // Almond eye opening and the narrow slit down between the cheek guards.
    Path eye;
    eye.moveTo(25.5, 49).cubicTo(30, 44, 41, 43.5, 48, 47).cubicTo(45, 50.5, 41, 52.5, 37.5, 53.5);
    eye.lineTo(37.2, 71)
        .cubicTo(36.2, 71.5, 35.2, 71.5, 34.6, 71)
        .lineTo(34.4, 54)
        .cubicTo(30, 53.2, 27, 51.5, 25.5, 49)
        .close();
    pen.fill(eye, Rgba::hex(0x1a1008));
    // Rim along the lower edge and a decorative band over the brow.
    pen.stroke(Path().moveTo(26, 42).cubicTo(32, 35, 42, 33, 52, 34).cubicTo(62, 35, 72, 40, 76, 52), 1.5,
               Rgba::hex(0x7a4a12), 0.8f);
    // The edge of the cheek guard.
    pen.stroke(Path().moveTo(48, 48).cubicTo(52, 60, 54, 72, 50, 88), 1.2, Rgba::hex(0x7a4a12), 0.55f);
    pen.edgeLight(helm, 0.8, 1.8, Rgba::hex(0xfff6d5), 0.65f);
    pen.edgeLight(helm, -1.2, -1.6, Rgba::hex(0x4a2a08), 0.45f);
    // A bright highlight on the dome.
    pen.fill(Path().ellipse(56, 36, 9, 3.5).transformed(Affine::rotate(0.35, {56, 36})), Rgba{1, 1, 0.9f, 1}, 0.55f);
}

}  // namespace media
