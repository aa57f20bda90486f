#include "tools/mkmedia/Cursors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sys/CursorFile.h"
#include "tools/mkmedia/Style.h"

namespace media {

namespace {

const Rgba kOutline = Rgba::hex(0x14161f);

// A white body with a dark rim and a small soft shadow, the usual look of a pointer.
void drawBody(Canvas& c, const Mask& body, double rim) {
    const Mask outer = body.grown(rim);
    c.shadow(outer, 1.4, 1.6, 1.1, {0, 0, 0, 0.38f});
    c.paint(outer, kOutline);
    const Gradient face{{0.0f, Rgba::hex(0xffffff)}, {1.0f, Rgba::hex(0xe4e8f0)}};
    c.paint(body, face.linear({0, 0}, {0, 32}));
}

// The hot spot: the first pixel at least half covered, walking from (x, y) by (dx, dy), so the
// point that clicks is one the user sees.
void placeHotSpot(CursorPicture& p, int x, int y, int dx, int dy) {
    while (x >= 0 && y >= 0 && x < 32 && y < 32 && p.picture.pixel(x, y).a < 0.5f) {
        x += dx;
        y += dy;
    }
    p.hotX = x;
    p.hotY = y;
}

CursorPicture arrow() {
    CursorPicture p;
    p.fileName = "arrow.cur";
    Canvas& c = p.picture;
    Path a;
    a.polygon({{0.9, 0.9}, {0.9, 21.6}, {5.8, 17.2}, {9.6, 26.0}, {12.8, 24.6}, {9.1, 16.0}, {15.7, 16.0}});
    drawBody(c, c.mask(a), 1.1);
    placeHotSpot(p, 0, 0, 1, 1);
    return p;
}

CursorPicture hand() {
    CursorPicture p;
    p.fileName = "hand.cur";
    Canvas& c = p.picture;
    Path h;
    h.roundRect(9.5, 1.5, 5.2, 17, 2.6);      // index finger
    h.roundRect(14.2, 10.2, 4.6, 10, 2.3);    // middle
    h.roundRect(18.4, 11.4, 4.4, 9.5, 2.2);   // ring
    h.roundRect(22.4, 13.0, 4.0, 8.5, 2.0);   // little
    h.roundRect(8.0, 15.0, 18.8, 14.0, 5.0);  // palm
    Path thumb;
    thumb.roundRect(-2.4, -2.2, 4.8, 10.5, 2.4);
    h.append(thumb.transformed(Affine::rotate(-0.75).then(Affine::translate(7.6, 16.2))));
    const Mask body = c.mask(h);
    drawBody(c, body, 1.1);
    // Creases between the folded fingers.
    Path creases;
    creases.moveTo(14.4, 13.5).lineTo(14.4, 17.5);
    creases.moveTo(18.6, 14.5).lineTo(18.6, 18.5);
    creases.moveTo(22.6, 16.0).lineTo(22.6, 19.5);
    c.paint(c.mask(Path::stroke(creases, 0.9)), kOutline, 0.8f);
    placeHotSpot(p, 12, 0, 0, 1);
    return p;
}

CursorPicture clock() {
    CursorPicture p;
    p.fileName = "clock.cur";
    Canvas& c = p.picture;
    const double pi = std::numbers::pi;
    // Two little bells and feet of an alarm clock, then its face.
    Path bells;
    bells.ellipse(8.5, 6.5, 4.2, 3.2).ellipse(23.5, 6.5, 4.2, 3.2);
    bells.append(Path::stroke(Path().moveTo(10.5, 26.5).lineTo(8, 30), 2.2));
    bells.append(Path::stroke(Path().moveTo(21.5, 26.5).lineTo(24, 30), 2.2));
    const Mask bm = c.mask(bells);
    c.shadow(bm.grown(1), 1.2, 1.4, 1, {0, 0, 0, 0.35f});
    c.paint(bm.grown(0.9), kOutline);
    c.paint(bm, style::goldShader(3, 10));
    Path rim;
    rim.circle(16, 17, 11.2);
    const Mask rm = c.mask(rim);
    c.shadow(rm, 1.3, 1.5, 1.1, {0, 0, 0, 0.38f});
    c.paint(rm.grown(0.9), kOutline);
    c.paint(rm, style::goldShader(6, 28));
    Path face;
    face.circle(16, 17, 8.8);
    const Gradient white{{0.0f, Rgba::hex(0xffffff)}, {1.0f, Rgba::hex(0xe6eaf2)}};
    c.fill(face, white.linear({0, 8}, {0, 26}));
    Path ticks;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * pi * i / 12;
        const double r0 = i % 3 == 0 ? 6.3 : 7.1;
        ticks.moveTo(16 + std::cos(a) * r0, 17 + std::sin(a) * r0).lineTo(16 + std::cos(a) * 8, 17 + std::sin(a) * 8);
    }
    c.paint(c.mask(Path::stroke(ticks, 0.8)), kOutline, 0.85f);
    Path hands;
    hands.moveTo(16, 17).lineTo(16 - 3.6, 17 - 3.0);  // hour hand towards ten
    hands.moveTo(16, 17).lineTo(16 + 4.6, 17 - 4.4);  // minute hand towards two
    c.paint(c.mask(Path::stroke(hands, 1.4)), kOutline);
    c.fill(Path().circle(16, 17, 1.2), Rgba::hex(0xc0392b));
    p.hotX = 16;
    p.hotY = 17;
    return p;
}

}  // namespace

std::vector<CursorPicture> paintCursors() {
    return {arrow(), hand(), clock()};
}

gfx::Surface straightAlphaSurface(const Canvas& pic) {
    gfx::Surface s(pic.width(), pic.height(), gfx::PixelFormat::Rgb32);
    auto q = [](float x) { return static_cast<uint8_t>(std::clamp(std::lround(x * 255), 0L, 255L)); };
    for (int y = 0; y < pic.height(); ++y) {
        uint8_t* row = s.scanLine(y);
        for (int x = 0; x < pic.width(); ++x) {
            const Rgba c = pic.pixel(x, y);
            const uint8_t a = q(c.a);
            row[4 * x + 0] = a ? q(c.b) : 0;
            row[4 * x + 1] = a ? q(c.g) : 0;
            row[4 * x + 2] = a ? q(c.r) : 0;
            row[4 * x + 3] = a;
        }
    }
    return s;
}

std::vector<uint8_t> cursorFile(const CursorPicture& cur) {
    return sys::writeCursor(straightAlphaSurface(cur.picture), {cur.hotX, cur.hotY});
}

}  // namespace media
