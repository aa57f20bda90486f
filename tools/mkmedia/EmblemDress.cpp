// Fashion: an evening dress on a hanger, with a fitted bodice, a gold belt and a full skirt.
#include "tools/mkmedia/EmblemParts.h"

namespace media {

void emblemDress(const Pen& pen) {
    // Hanger: hook and shoulders.
    Path hook;
    hook.moveTo(50, 19).lineTo(50, 14).cubicTo(50, 7, 58, 6, 58, 11).cubicTo(58, 14, 55, 14.5, 54, 13);
    pen.stroke(hook, 1.8, Rgba::hex(0xc9ced6));
    Path bar;
    bar.moveTo(50, 19).lineTo(22, 32).lineTo(78, 32).close();
    pen.stroke(bar, 2.2, Rgba::hex(0xb08a52));

    // The dress in one shape.
    Path dress;
    dress.moveTo(36, 29).lineTo(40, 29).cubicTo(42, 36, 58, 36, 60, 29).lineTo(64, 29);
    dress.cubicTo(65, 38, 62, 46, 59, 54);                                  // right side of the bodice to the waist
    dress.cubicTo(68, 66, 80, 80, 86, 92);                                  // skirt flaring out
    dress.cubicTo(77, 96, 70, 92, 62, 96).cubicTo(54, 92, 46, 92, 38, 96);  // wavy hem
    dress.cubicTo(30, 92, 23, 96, 14, 92);
    dress.cubicTo(20, 80, 32, 66, 41, 54);  // left side of the skirt
    dress.cubicTo(38, 46, 35, 38, 36, 29).close();
    const Gradient silk{{0.0f, Rgba::hex(0xff7eb0)}, {0.45f, Rgba::hex(0xe2336f)}, {1.0f, Rgba::hex(0x8c1042)}};
    pen.fill(dress, silk, {30, 30}, {70, 96});
    // Folds of the skirt: soft darker and lighter curves.
    for (int i = 0; i < 5; ++i) {
        const double x = 38 + i * 6;
        Path fold;
        fold.moveTo(x + 4 - i * 0.6, 60).cubicTo(x + 2, 72, x - 6 + i * 3, 82, x - 10 + i * 5, 93);
        Mask m = pen.mask(Path::stroke(fold, i % 2 ? 1.4 : 2.2));
        m.multiply(pen.mask(dress));
        pen.canvas().paint(m.blurred(pen.unit() * 0.5), i % 2 ? Rgba::hex(0xffb3cf) : Rgba::hex(0x6e0a33), 0.45f);
    }
    pen.edgeLight(dress, 1.2, 1.2, Rgba::hex(0xffd0e2), 0.5f);
    // Gold belt with a bow.
    Path belt;
    belt.moveTo(40.5, 52)
        .cubicTo(46, 54.5, 54, 54.5, 59.5, 52)
        .lineTo(60, 56)
        .cubicTo(54, 58.5, 46, 58.5, 40, 56)
        .close();
    pen.fill(belt, Gradient{{0.0f, Rgba::hex(0xfff1b0)}, {1.0f, Rgba::hex(0xc08a1e)}}, {50, 52}, {50, 58});
    Path bow;
    bow.polygon({{50, 55}, {43.5, 51}, {44, 59}});
    bow.polygon({{50, 55}, {56.5, 51}, {56, 59}});
    pen.fill(bow, Gradient{{0.0f, Rgba::hex(0xfff1b0)}, {1.0f, Rgba::hex(0xb47a14)}}, {50, 50}, {50, 60});
    pen.fill(Path().circle(50, 55, 1.8), Rgba::hex(0xa86c10));
    // Neckline sparkle.
    pen.stroke(Path().moveTo(41, 30).cubicTo(44, 35.5, 56, 35.5, 59, 30), 0.8, Rgba::hex(0xfff1f6), 0.8f);
}

}  // namespace media
