// Architecture: the front of a classical temple: steps, four fluted columns, the entablature
// and the pediment.
#include "tools/mkmedia/EmblemParts.h"

namespace media {

void emblemTemple(const Pen& pen) {
    const Gradient marble{{0.0f, Rgba::hex(0xfffaf0)}, {0.6f, Rgba::hex(0xeadfca)}, {1.0f, Rgba::hex(0xc9b89a)}};
    const Rgba shade = Rgba::hex(0x9c8a6c);

    // Steps.
    const double steps[][4] = {{14, 79, 72, 5}, {9, 84, 82, 5.5}, {4, 89.5, 92, 6}};
    for (const auto& s : steps) {
        Path p;
        p.rect(s[0], s[1], s[2], s[3]);
        pen.fill(p, marble, {50, s[1]}, {50, s[1] + s[3] + 4});
        pen.fill(Path().rect(s[0], s[1] + s[3] - 1.2, s[2], 1.2), shade, 0.6f);
    }
    // Columns with capitals, bases and flutes.
    for (int i = 0; i < 4; ++i) {
        const double cx = 23 + i * 18;
        Path shaft;
        shaft.moveTo(cx - 4.2, 44).lineTo(cx + 4.2, 44).lineTo(cx + 4.8, 76).lineTo(cx - 4.8, 76).close();
        pen.fill(shaft,
                 Gradient{{0.0f, Rgba::hex(0xd8cab0)}, {0.35f, Rgba::hex(0xfffbf2)}, {1.0f, Rgba::hex(0xb3a283)}},
                 {cx - 5, 60}, {cx + 5, 60});
        for (double dx : {-2.2, 0.0, 2.2})
            pen.stroke(Path().moveTo(cx + dx, 45.5).lineTo(cx + dx * 1.12, 74.5), 0.55, shade, 0.55f);
        Path capital;
        capital.roundRect(cx - 6.8, 39.5, 13.6, 4.5, 1.2);
        pen.fill(capital, marble, {cx, 39}, {cx, 45});
        pen.fill(Path().circle(cx - 5.6, 42, 1.5).circle(cx + 5.6, 42, 1.5), shade, 0.7f);
        Path base;
        base.roundRect(cx - 6.4, 75.5, 12.8, 3.8, 1);
        pen.fill(base, marble, {cx, 75}, {cx, 80});
    }
    // Entablature with a row of dentils.
    Path beam;
    beam.rect(10, 31, 80, 8.5);
    pen.fill(beam, marble, {50, 31}, {50, 40});
    for (int i = 0; i < 16; ++i) pen.fill(Path().rect(12 + i * 4.9, 36.2, 2.6, 2.2), shade, 0.55f);
    pen.fill(Path().rect(10, 38.4, 80, 1.1), shade, 0.7f);
    // Pediment with a recessed tympanum and a round ornament.
    Path ped;
    ped.moveTo(50, 10).lineTo(95, 31).lineTo(5, 31).close();
    pen.fill(ped, marble, {50, 10}, {50, 31});
    Path tymp;
    tymp.moveTo(50, 15.5).lineTo(84, 29).lineTo(16, 29).close();
    pen.fill(tymp, Gradient{{0.0f, Rgba::hex(0xcdbd9f)}, {1.0f, Rgba::hex(0xe8dcc4)}}, {50, 15}, {50, 29});
    pen.fill(Path().circle(50, 23.5, 3.4), Gradient{{0.0f, Rgba::hex(0xfff3c4)}, {1.0f, Rgba::hex(0xc99a3a)}}, {50, 20},
             {50, 27});
    pen.edgeLight(ped, 0, 1.2, Rgba{1, 1, 1, 1}, 0.6f);
}

}  // namespace media
