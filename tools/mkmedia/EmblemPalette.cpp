// Painting: a wooden palette with bright dabs of paint and a brush laid across it.
#include <cmath>
#include <numbers>

#include "tools/mkmedia/EmblemParts.h"

namespace media {

void emblemPalette(const Pen& pen) {
    const double pi = std::numbers::pi;
    // The board: a tilted rounded oval with a notch and a thumb hole cut out.
    Path board;
    board.ellipse(0, 0, 42, 32);
    board.ellipseHole(25, 12, 5.5, 5.5);  // thumb hole
    const Affine tilt = Affine::rotate(-0.22).then(Affine::translate(50, 54));
    Path boardPlaced = board.transformed(tilt);
    const Gradient wood{{0.0f, Rgba::hex(0xf1c98a)}, {0.6f, Rgba::hex(0xd69a55)}, {1.0f, Rgba::hex(0xa8692e)}};
    pen.fill(boardPlaced, wood, {20, 26}, {80, 86});
    // Wood grain.
    for (int i = 0; i < 6; ++i) {
        Path g;
        const double y = -20 + i * 8;
        g.moveTo(-34, y).cubicTo(-12, y - 4 + i % 2 * 3, 10, y + 5, 34, y + 1);
        Path clipped = Path::stroke(g, 0.6).transformed(tilt);
        Mask m = pen.mask(clipped);
        m.multiply(pen.mask(boardPlaced));
        pen.canvas().paint(m, Rgba::hex(0x8a5424), 0.28f);
    }
    pen.edgeLight(boardPlaced, 0, 1.8, Rgba::hex(0xfff0cf), 0.55f);
    pen.edgeLight(boardPlaced, 0, -1.8, Rgba::hex(0x6b3d14), 0.45f);

    // Dabs of paint along the rim.
    struct Dab {
        double angle;
        uint32_t colour;
    };
    const Dab dabs[] = {{-2.55, 0xe53935}, {-1.95, 0xfdd835}, {-1.35, 0x43a047},
                        {-0.75, 0x1e88e5}, {2.35, 0xfafafa},  {2.95, 0x8e24aa}};
    for (const Dab& d : dabs) {
        const Vec2 c = tilt.apply({std::cos(d.angle) * 29, std::sin(d.angle) * 20});
        Path blob;
        // Slightly irregular round dab.
        const int n = 10;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * pi * k / n;
            const double r = 6.2 + 0.9 * std::sin(a * 3 + d.angle * 5);
            const double x = c.x + std::cos(a) * r, y = c.y + std::sin(a) * r * 0.86;
            if (k == 0)
                blob.moveTo(x, y);
            else
                blob.lineTo(x, y);
        }
        blob.close();
        const Rgba col = Rgba::hex(d.colour);
        pen.fill(blob, Gradient{{0.0f, col.lighter(0.25f)}, {1.0f, col.lighter(-0.25f)}}, {c.x, c.y - 6},
                 {c.x, c.y + 6});
        pen.fill(Path().ellipse(c.x - 2, c.y - 2.2, 1.8, 1.2), Rgba{1, 1, 1, 1}, 0.75f);
    }

    // The brush: handle, metal ferrule, bristles with paint, laid diagonally.
    const Affine along = Affine::rotate(-0.95).then(Affine::translate(24, 92));
    Path handle;
    handle.moveTo(0, -2.2).cubicTo(20, -3.6, 40, -3.2, 52, -2.6).lineTo(52, 2.6).cubicTo(40, 3.2, 20, 3.6, 0, 2.2);
    handle.arcTo(0, 0, 2.2, 2.2, pi / 2, 1.5 * pi).close();
    const Path h = handle.transformed(along);
    pen.fill(h, Gradient{{0.0f, Rgba::hex(0xd84343)}, {0.5f, Rgba::hex(0xa31d24)}, {1.0f, Rgba::hex(0x5e0d12)}},
             along.apply({30, -3}), along.apply({30, 3}));
    Path ferrule;
    ferrule.rect(52, -3.1, 12, 6.2);
    const Path f = ferrule.transformed(along);
    pen.fill(f, Gradient{{0.0f, Rgba::hex(0xffffff)}, {0.45f, Rgba::hex(0xc9ced6)}, {1.0f, Rgba::hex(0x6f7683)}},
             along.apply({58, -3}), along.apply({58, 3}));
    Path bristles;
    bristles.moveTo(64, -3.2).cubicTo(70, -3.8, 75, -2.5, 80, 0).cubicTo(75, 2.5, 70, 3.8, 64, 3.2).close();
    const Path b = bristles.transformed(along);
    pen.fill(b, Gradient{{0.0f, Rgba::hex(0x6d4c2f)}, {0.55f, Rgba::hex(0x3f7fd6)}, {1.0f, Rgba::hex(0x1e63c4)}},
             along.apply({64, 0}), along.apply({80, 0}));
    // A sheen along the handle.
    pen.stroke(Path().moveTo(4, -1.1).cubicTo(20, -2.2, 40, -2.0, 50, -1.6).transformed(along), 0.8, Rgba{1, 1, 1, 1},
               0.45f);
}

}  // namespace media
