// Mythology: a bronze crested helmet of the heroes, in profile, with its red horsehair crest.
#include <cmath>

#include "tools/mkmedia/EmblemParts.h"

namespace media {

void emblemHelmet(const Pen& pen) {
    // Crest first: a fan of horsehair over the dome, from brow to nape.
    Path crest;
    crest.moveTo(24, 36).cubicTo(22, 10, 70, 0, 90, 30).cubicTo(92, 36, 90, 44, 86, 50);
    crest.cubicTo(80, 34, 60, 22, 40, 30).cubicTo(34, 32, 28, 36, 24, 36).close();
    pen.fill(crest, Gradient{{0.0f, Rgba::hex(0xff6f5e)}, {0.5f, Rgba::hex(0xd32f2f)}, {1.0f, Rgba::hex(0x7f1010)}}, {50, 6},
             {60, 44});
    // Strands of hair.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        Path s;
        const double x0 = 28 + t * 56, y0 = 32 - std::sin(t * 3.14159) * 14;
        s.moveTo(x0, y0).cubicTo(x0 + 3, y0 - 8, x0 + 8, y0 - 12 + t * 6, x0 + 10, y0 - 10 + t * 10);
        Mask m = pen.mask(Path::stroke(s, 0.8));
        m.multiply(pen.mask(crest));
        pen.canvas().paint(m, Rgba::hex(0x5e0a0a), 0.5f);
    }
    pen.edgeLight(crest, 0, 1.5, Rgba::hex(0xffc2b0), 0.6f);

    // The helmet: dome, long cheek guard and nose guard facing left, flared neck guard.
    Path helm;
    helm.moveTo(22, 50).cubicTo(20, 34, 34, 27, 50, 27).cubicTo(68, 27, 80, 38, 80, 54);
    helm.cubicTo(80, 64, 84, 72, 90, 78).lineTo(74, 80).cubicTo(68, 80, 64, 84, 62, 90);
    helm.lineTo(44, 90).cubicTo(42, 82, 40, 76, 34, 72).lineTo(30, 72).cubicTo(27, 68, 26, 62, 26, 58);
    helm.lineTo(22, 58).close();
    const Gradient bronze{{0.0f, Rgba::hex(0xffe7a3)}, {0.35f, Rgba::hex(0xe0aa4a)}, {0.7f, Rgba::hex(0xae7426)},
                          {1.0f, Rgba::hex(0x6c4413)}};
    pen.fill(helm, bronze, {40, 26}, {60, 90});
    // Eye opening and the slot down to the mouth.
    Path eye;
    eye.moveTo(27, 50).cubicTo(32, 45, 42, 45, 48, 49).cubicTo(44, 53, 40, 55, 38, 56);
    eye.lineTo(37, 68).cubicTo(35, 68, 33.5, 67, 33, 66).lineTo(33, 56).cubicTo(30, 55, 28, 53, 27, 50).close();
    pen.fill(eye, Rgba::hex(0x1a1008));
    // Rim along the lower edge and a decorative band over the brow.
    pen.stroke(Path().moveTo(50, 36).cubicTo(60, 35, 72, 40, 76, 52), 1.6, Rgba::hex(0x7a4a12), 0.8f);
    pen.stroke(Path().moveTo(26, 44).cubicTo(30, 38, 40, 35, 50, 36), 1.6, Rgba::hex(0x7a4a12), 0.8f);
    pen.edgeLight(helm, 0.8, 1.8, Rgba::hex(0xfff6d5), 0.65f);
    pen.edgeLight(helm, -1.2, -1.6, Rgba::hex(0x4a2a08), 0.45f);
    // A bright highlight on the dome.
    pen.fill(Path().ellipse(56, 36, 9, 3.5).transformed(Affine::rotate(0.35, {56, 36})), Rgba{1, 1, 0.9f, 1}, 0.55f);

}

}  // namespace media
