// Cinema and theatre: the two theatre masks, golden comedy behind, silver tragedy in front,
// under a scalloped curtain edge.
#include "tools/mkmedia/EmblemParts.h"

namespace media {

namespace {

Path face() {
    Path p;
    p.moveTo(-22, -16).cubicTo(-22, -33, 22, -33, 22, -16);
    p.cubicTo(22, 2, 15, 23, 0, 28).cubicTo(-15, 23, -22, 2, -22, -16).close();
    return p;
}

// Eyes and mouth of one mask: happy (smiling) or sad.
Path features(bool happy) {
    Path p;
    for (double s : {-1.0, 1.0}) {
        const double x = s * 9.5;
        if (happy) {
            // Eyes curved like upturned moons.
            p.moveTo(x - 6, -5)
                .cubicTo(x - 4, -12, x + 4, -12, x + 6, -5)
                .cubicTo(x + 3, -8.5, x - 3, -8.5, x - 6, -5)
                .close();
        } else {
            // Eyes drooping at the outer corners.
            p.moveTo(x - s * 6, -10)
                .cubicTo(x - s * 2, -12, x + s * 4, -9, x + s * 6, -3)
                .cubicTo(x + s * 2, -5.5, x - s * 3, -6.5, x - s * 6, -10)
                .close();
        }
    }
    if (happy) {
        p.moveTo(-12, 7).cubicTo(-7, 19, 7, 19, 12, 7).cubicTo(6, 11.5, -6, 11.5, -12, 7).close();
    } else {
        p.moveTo(-11, 17).cubicTo(-7, 7, 7, 7, 11, 17).cubicTo(6, 12.5, -6, 12.5, -11, 17).close();
    }
    return p;
}

Path brows(bool happy) {
    Path p;
    for (double s : {-1.0, 1.0}) {
        const double x = s * 9.5;
        if (happy)
            p.moveTo(x - 6, -14).cubicTo(x - 3, -18.5, x + 3, -18.5, x + 6, -14);
        else
            p.moveTo(x - s * 6, -19).cubicTo(x - s * 2, -15, x + s * 3, -14, x + s * 6, -13);
    }
    return p;
}

void mask(const Pen& pen, bool happy, const Affine& place) {
    const Path f = face().transformed(place);
    const Vec2 top = place.apply({0, -30}), bottom = place.apply({0, 28});
    if (happy)
        pen.fill(f, Gradient{{0.0f, Rgba::hex(0xfff1b3)}, {0.45f, Rgba::hex(0xf2c14e)}, {1.0f, Rgba::hex(0xa8701a)}},
                 top, bottom);
    else
        pen.fill(f, Gradient{{0.0f, Rgba::hex(0xffffff)}, {0.5f, Rgba::hex(0xdfe4ee)}, {1.0f, Rgba::hex(0x8d97ab)}},
                 top, bottom);
    pen.edgeLight(f, 0.8, 1.5, Rgba{1, 1, 1, 1}, 0.55f);
    pen.edgeLight(f, -1, -1.6, happy ? Rgba::hex(0x7a4a08) : Rgba::hex(0x4a5468), 0.4f);
    // Cheek blush on the comedy mask.
    if (happy)
        for (double s : {-1.0, 1.0}) {
            const Vec2 c = place.apply({s * 13, 6});
            pen.radial(Path().circle(c.x, c.y, 6),
                       Gradient{{0.0f, Rgba{0.9f, 0.35f, 0.2f, 0.45f}}, {1.0f, Rgba{0.9f, 0.35f, 0.2f, 0}}}, c, 6);
        }
    pen.fill(features(happy).transformed(place), Rgba::hex(0x1c1226));
    pen.stroke(brows(happy).transformed(place), 1.6, happy ? Rgba::hex(0x8a5a12) : Rgba::hex(0x59637a));
}

}  // namespace

void emblemMasks(const Pen& pen) {
    // Ribbons behind the masks.
    Path ribbon;
    ribbon.moveTo(20, 58).cubicTo(10, 70, 18, 80, 8, 92);
    ribbon.moveTo(80, 62).cubicTo(90, 74, 82, 84, 93, 94);
    pen.stroke(ribbon, 3.2, Rgba::hex(0xf2c14e));
    mask(pen, true, Affine::rotate(-0.28).then(Affine::translate(35, 45)));
    mask(pen, false, Affine::rotate(0.24).then(Affine::translate(64, 58)));
}

}  // namespace media
