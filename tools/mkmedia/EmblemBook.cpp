// Literature: an open book with a red cover, curved cream pages with lines of text and a
// ribbon bookmark.
#include "tools/mkmedia/EmblemParts.h"

namespace media {

namespace {

// One page, mirrored for the right side (sign -1 for the left page).
Path page(double sign, double lift) {
    auto X = [sign](double x) { return 50 + sign * (x - 50); };
    Path p;
    p.moveTo(X(50), 38 + lift);
    p.cubicTo(X(60), 30 + lift, X(78), 27 + lift, X(91), 31 + lift);
    p.lineTo(X(91), 73 + lift);
    p.cubicTo(X(78), 69 + lift, X(60), 71 + lift, X(50), 79 + lift);
    p.close();
    return p;
}

}  // namespace

void emblemBook(const Pen& pen) {
    // Cover, a little larger than the pages.
    Path cover;
    cover.moveTo(50, 42).cubicTo(62, 34, 80, 32, 96, 35).lineTo(96, 79).cubicTo(80, 76, 62, 78, 50, 86);
    cover.cubicTo(38, 78, 20, 76, 4, 79).lineTo(4, 35).cubicTo(20, 32, 38, 34, 50, 42).close();
    const Gradient leather{{0.0f, Rgba::hex(0xc0392b)}, {1.0f, Rgba::hex(0x6d1420)}};
    pen.fill(cover, leather, {50, 34}, {50, 86});
    pen.edgeLight(cover, 0, 1.2, Rgba::hex(0xff9a8a), 0.5f);

    // Page blocks: a few page edges under each top page.
    const Gradient paper{{0.0f, Rgba::hex(0xfffbef)}, {0.7f, Rgba::hex(0xf3e6c8)}, {1.0f, Rgba::hex(0xd9c49a)}};
    for (double sign : {-1.0, 1.0}) {
        for (int k = 3; k >= 1; --k) {
            pen.fill(page(sign, k * 1.6), Rgba::hex(0xe8d8b4).lighter(-0.05f * k));
            pen.stroke(
                Path()
                    .moveTo(50 + sign * 0.1, 79 + k * 1.6)
                    .cubicTo(50 + sign * 10, 71 + k * 1.6, 50 + sign * 28, 69 + k * 1.6, 50 + sign * 41, 73 + k * 1.6),
                0.5, Rgba::hex(0x9c8458), 0.6f);
        }
        const Path top = page(sign, 0);
        // Whiter at the outer edge, shaded into the gutter.
        pen.fill(top, paper, {50 + sign * 41, 50}, {50, 50});
        // Lines of text following the page's curve.
        for (int i = 0; i < 7; ++i) {
            const double y = 38 + i * 5.2;
            const double x0 = 50 + sign * 8, x1 = 50 + sign * 36;
            Path line;
            line.moveTo(x0, y + 0.2 - (i == 0 ? 0 : 0))
                .cubicTo(50 + sign * 16, y - 3.5, 50 + sign * 26, y - 4.6, x1, y - 3.8);
            const double end = i == 6 ? 0.55 : 1.0;  // the last line of the page is shorter
            if (end < 1) {
                line = Path();
                line.moveTo(x0, y + 0.2)
                    .cubicTo(50 + sign * 12, y - 2.5, 50 + sign * 17, y - 3.4, 50 + sign * 22, y - 3.6);
            }
            pen.stroke(line, 1.6, Rgba::hex(0x7a6a55), 0.55f);
        }
        // Gutter shadow.
        Path gutter;
        gutter.moveTo(50, 38)
            .cubicTo(50 + sign * 4, 35, 50 + sign * 7, 34, 50 + sign * 9, 34)
            .lineTo(50 + sign * 9, 74);
        gutter.cubicTo(50 + sign * 6, 74, 50 + sign * 3, 76, 50, 79).close();
        pen.fill(gutter, Gradient{{0.0f, Rgba{0.35f, 0.25f, 0.1f, 0.45f}}, {1.0f, Rgba{0.35f, 0.25f, 0.1f, 0}}},
                 {50, 50}, {50 + sign * 9, 50});
    }
    // Spine crease.
    pen.stroke(Path().moveTo(50, 38).lineTo(50, 79), 0.8, Rgba::hex(0x8a7148), 0.8f);
    // Ribbon bookmark out of the bottom of the spine.
    Path ribbon;
    ribbon.moveTo(52, 76).lineTo(57, 76).lineTo(58.5, 96).lineTo(55.6, 92.5).lineTo(52.8, 96.5).close();
    pen.fill(ribbon, Gradient{{0.0f, Rgba::hex(0xf7d774)}, {1.0f, Rgba::hex(0xc08a1e)}}, {52, 76}, {58, 96});
}

}  // namespace media
