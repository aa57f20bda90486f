#include "tools/mkskin/SteelBitmaps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mkskin {

namespace {

// ---- Palette ----
const Rgb kOutline = Rgb::hex(0x282e38);
const Rgb kAccent = Rgb::hex(0x3169c5);  // the list's highlight blue
const Rgb kLine = Rgb::hex(0x7f9db9);    // the list frame's steel blue
const Rgb kClient{234, 233, 215};        // the window colour of the skin (14150122)
const Rgb kWhite = Rgb::hex(0xffffff);
const Rgb kGlyphDark = Rgb::hex(0x262c36);

// The window frame in its two looks: lit edge, body, shaded edge.
struct FrameLook {
    Rgb light, mid, dark, captionTop, captionMid, captionBottom;
};
const FrameLook kActive{Rgb::hex(0xb4c4da), Rgb::hex(0x8196b4), Rgb::hex(0x4f6280),
                        Rgb::hex(0x9fb3cf), Rgb::hex(0x6a82a6), Rgb::hex(0x44587a)};
const FrameLook kInactive{Rgb::hex(0xd2d4d7), Rgb::hex(0xa6a9ae), Rgb::hex(0x7e8288),
                          Rgb::hex(0xc0c3c8), Rgb::hex(0x9a9ea5), Rgb::hex(0x7c8087)};

// A steel face (buttons, thumbs, header sections) per interaction state.
enum class Face { Normal, Hot, Pressed, Disabled, Focused, Checked };

struct FaceLook {
    Rgb top, bottom, rim, highlight;
};

FaceLook faceLook(Face f) {
    switch (f) {
        case Face::Hot:
            return {Rgb::hex(0xf8fbff), Rgb::hex(0xc9d8ec), Rgb::hex(0x3d5f94), Rgb::hex(0xffffff)};
        case Face::Pressed:
            return {Rgb::hex(0xa9b2bf), Rgb::hex(0xdde2e9), Rgb::hex(0x2c3440), Rgb::hex(0x98a1ae)};
        case Face::Disabled:
            return {Rgb::hex(0xe6e7e9), Rgb::hex(0xdcdde0), Rgb::hex(0xa4a8ae), Rgb::hex(0xf1f2f3)};
        case Face::Checked:
            return {Rgb::hex(0xc4cdda), Rgb::hex(0xe4e9f0), Rgb::hex(0x3d5f94), Rgb::hex(0xb3bdca)};
        case Face::Focused:
        case Face::Normal:
            break;
    }
    return {Rgb::hex(0xf2f4f7), Rgb::hex(0xbcc3cd), Rgb::hex(0x4a5464), Rgb::hex(0xffffff)};
}

// A rounded steel face in `b` of `p`: vertical gradient with brushed rows, a highlight under the
// top rim, the rim itself; the focused face gets an inner ring of the accent blue.
void face(Pixmap& p, Box b, Face f, float radius, uint32_t seed, bool vertical = true) {
    const FaceLook l = faceLook(f);
    if (vertical) {
        p.vertical(b, [&](float t) { return l.top.mix(l.bottom, t); });
        p.brushRows(b, seed, f == Face::Disabled ? 1.0f : 3.0f);
        p.hline(b.x + 1, b.right() - 1, b.y + 1, l.highlight);
    } else {
        p.horizontal(b, [&](float t) { return l.top.mix(l.bottom, t); });
        p.brushColumns(b, seed, f == Face::Disabled ? 1.0f : 3.0f);
        p.vline(b.x + 1, b.y + 1, b.bottom() - 1, l.highlight);
    }
    if (f == Face::Focused) p.frame(b.inset(1), kAccent.lighter(0.25f));
    if (radius > 0)
        p.roundShape(b, radius, l.rim);
    else
        p.frame(b, l.rim);
}

// ---- Pixel-art glyphs ----

using Art = std::vector<std::string>;

// A mask with a one-pixel outline ring added around its '#' pixels ('o').
Art outlined(const Art& mask) {
    Art out = mask;
    const int h = static_cast<int>(mask.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < static_cast<int>(mask[static_cast<size_t>(y)].size()); ++x) {
            if (mask[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int yy = y + dy, xx = x + dx;
                    if (yy < 0 || yy >= h || xx < 0 || xx >= static_cast<int>(mask[static_cast<size_t>(yy)].size()))
                        continue;
                    near = mask[static_cast<size_t>(yy)][static_cast<size_t>(xx)] == '#';
                }
            if (near) out[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'o';
        }
    return out;
}

Art blank(int w, int h) {
    return Art(static_cast<size_t>(h), std::string(static_cast<size_t>(w), ' '));
}

void dot(Art& a, int x, int y) {
    if (y >= 0 && y < static_cast<int>(a.size()) && x >= 0 && x < static_cast<int>(a[0].size()))
        a[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
}

void bar(Art& a, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) dot(a, x, y);
}

void boxOutline(Art& a, int x0, int y0, int x1, int y1, int topThickness) {
    bar(a, x0, y0, x1, y0 + topThickness);
    bar(a, x0, y1 - 1, x1, y1);
    bar(a, x0, y0, x0 + 1, y1);
    bar(a, x1 - 1, y0, x1, y1);
}

// A filled triangle pointing up (dir 0), down (1), left (2) or right (3), `size` rows deep,
// centred in w x h.
Art triangle(int w, int h, int size, int dir) {
    Art a = blank(w, h);
    for (int i = 0; i < size; ++i) {
        const int half = i;
        if (dir <= 1) {
            const int cx = (w - 1) / 2, y = (h - size) / 2 + (dir == 0 ? i : size - 1 - i);
            bar(a, cx - half, y, cx + half + 1, y + 1);
        } else {
            const int cy = (h - 1) / 2, x = (w - size) / 2 + (dir == 2 ? i : size - 1 - i);
            bar(a, x, cy - half, x + 1, cy + half + 1);
        }
    }
    return a;
}

Art closeArt(int n) {
    Art a = blank(n, n);
    const int lo = n / 4, hi = n - 1 - n / 4;
    for (int i = 0; i <= hi - lo; ++i) {
        dot(a, lo + i, lo + i);
        dot(a, lo + i + 1, lo + i);
        dot(a, hi - i, lo + i);
        dot(a, hi - i - 1, lo + i);
    }
    return a;
}

Art maximizeArt() {
    Art a = blank(13, 13);
    boxOutline(a, 3, 3, 10, 10, 2);
    return a;
}

Art restoreArt() {
    Art a = blank(13, 13);
    boxOutline(a, 5, 2, 11, 7, 2);
    bar(a, 2, 5, 8, 11);
    for (int y = 7; y < 10; ++y)
        for (int x = 3; x < 7; ++x) a[static_cast<size_t>(y)][static_cast<size_t>(x)] = ' ';
    return a;
}

Art minimizeArt() {
    Art a = blank(13, 13);
    bar(a, 3, 8, 9, 10);
    return a;
}

Art helpArt() {
    return {"             ", "             ", "    ####     ", "   ##  ##    ", "       ##    ",
            "      ##     ", "     ##      ", "     ##      ", "             ", "     ##      ",
            "     ##      ", "             ", "             "};
}

Art rollUpArt() {
    Art a = triangle(13, 13, 4, 0);
    bar(a, 3, 9, 10, 10);
    return a;
}

Art rollDownArt() {
    Art a = triangle(13, 13, 4, 1);
    bar(a, 3, 3, 10, 4);
    return a;
}

Art trayArt() {
    Art t = blank(13, 13);
    // An arrow down onto a tray bar.
    bar(t, 5, 2, 8, 5);
    for (int i = 0; i < 3; ++i) bar(t, 3 + i, 5 + i, 10 - i, 6 + i);
    bar(t, 2, 9, 11, 11);
    return t;
}

// Eight 13 x 13 cells of a caption glyph: light on the caption (normal, hot, pressed/inactive,
// disabled), then the same dark for light surfaces.
Pixmap glyphStrip(const Art& mask) {
    Pixmap p(13, 104);
    const Art ring = outlined(mask);
    const Rgb light[4] = {Rgb::hex(0xffffff), Rgb::hex(0xffffff), Rgb::hex(0xd4d8de), Rgb::hex(0xaab0b8)};
    const Rgb rim[4] = {Rgb::hex(0x23324a), Rgb::hex(0x1b3a6a), Rgb::hex(0x4a5260), Rgb::hex(0x6c737d)};
    for (int i = 0; i < 4; ++i) p.art(0, i * 13, i == 3 ? mask : ring, light[i], rim[i]);
    const Rgb dark[4] = {kGlyphDark, Rgb::hex(0x1d4f9c), Rgb::hex(0x10141a), Rgb::hex(0x9aa0a8)};
    for (int i = 0; i < 4; ++i) p.art(0, 52 + i * 13, mask, dark[i]);
    return p;
}

// ---- The window frame ----

Pixmap frameCaption() {
    Pixmap p(66, 58);
    for (int half = 0; half < 2; ++half) {
        const FrameLook& l = half == 0 ? kActive : kInactive;
        Pixmap c(66, 29);
        c.vertical({0, 0, 66, 29}, [&](float t) { return ramp({l.captionTop, l.captionMid, l.captionBottom}, t); });
        c.brushRows({0, 0, 66, 29}, half == 0 ? 11u : 12u, 4.0f);
        c.hline(0, 66, 1, l.light.lighter(0.35f));
        c.hline(0, 66, 2, l.captionTop.lighter(0.15f));
        c.hline(0, 66, 27, l.captionBottom.darker(0.2f));
        c.hline(0, 66, 28, l.dark.darker(0.35f));
        // The frame's lit and shaded edges continue up the caption's sides.
        c.vline(1, 2, 29, l.light);
        c.vline(64, 2, 29, l.mid.darker(0.15f));
        c.roundShape({0, 0, 66, 40}, 6.0f, kOutline);
        p.blit(c, 0, half * 29);
    }
    return p;
}

// Five columns of a side border from outside in: outline, lit edge, body, shade, inner line.
Rgb borderColumn(const FrameLook& l, int i) {
    const Rgb cols[5] = {kOutline, l.light, l.mid, l.mid.darker(0.18f), l.dark.darker(0.3f)};
    return cols[std::clamp(i, 0, 4)];
}

Pixmap frameSide(bool left) {
    Pixmap p(5, 62);
    for (int half = 0; half < 2; ++half) {
        const FrameLook& l = half == 0 ? kActive : kInactive;
        for (int x = 0; x < 5; ++x) p.vline(x, half * 31, half * 31 + 31, borderColumn(l, left ? x : 4 - x));
    }
    return p;
}

Pixmap frameBottom() {
    Pixmap p(49, 10);
    for (int half = 0; half < 2; ++half) {
        const FrameLook& l = half == 0 ? kActive : kInactive;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 49; ++x) {
                // Depth from the outside: the bottom row is the outline; the corners take the
                // nearer of the two edges, so the side borders turn the corner.
                int depth = 4 - y;
                if (x < 5) depth = std::min(depth, x);
                if (x >= 44) depth = std::min(depth, 48 - x);
                p.set(x, half * 5 + y, borderColumn(l, depth));
            }
    }
    return p;
}

// Eight 21 x 21 frame-button cells: active normal, hot, pressed, disabled, then inactive.
Pixmap captionButtons(bool close) {
    Pixmap p(21, 168);
    struct Look {
        Rgb top, bottom;
    };
    const std::array<Look, 4> active = close ? std::to_array<Look>({{Rgb::hex(0xc08a84), Rgb::hex(0x8c3e36)},
                                                                    {Rgb::hex(0xf0a090), Rgb::hex(0xb8402c)},
                                                                    {Rgb::hex(0x6e2a24), Rgb::hex(0xa05a50)},
                                                                    {Rgb::hex(0x9a8e8c), Rgb::hex(0x8a7e7c)}})
                                             : std::to_array<Look>({{Rgb::hex(0xaec0da), Rgb::hex(0x5f7aa2)},
                                                                    {Rgb::hex(0xd2e2f8), Rgb::hex(0x6e92c8)},
                                                                    {Rgb::hex(0x40567a), Rgb::hex(0x7890b4)},
                                                                    {Rgb::hex(0x98a2b0), Rgb::hex(0x8a94a2)}});
    const Look inactive[4] = {{Rgb::hex(0xd0d2d6), Rgb::hex(0x9ea2a8)},
                              {Rgb::hex(0xe4e6e9), Rgb::hex(0xaeb2b8)},
                              {Rgb::hex(0x8a8e94), Rgb::hex(0xb6bac0)},
                              {Rgb::hex(0xc2c4c7), Rgb::hex(0xb8babd)}};
    for (int i = 0; i < 8; ++i) {
        const Look& l = i < 4 ? active[i] : inactive[i - 4];
        const Box b{0, i * 21, 21, 21};
        p.vertical(b, [&](float t) { return l.top.mix(l.bottom, t); });
        p.brushRows(b, 30u + static_cast<uint32_t>(i), 3.0f);
        const bool pressed = i % 4 == 2;
        p.hline(2, 19, b.y + 1, pressed ? l.top.darker(0.2f) : l.top.lighter(0.45f));
        p.roundShape(b, 4.0f, i < 4 ? kOutline : Rgb::hex(0x6a6f77));
    }
    return p;
}

// ---- Scroll bar ----

// Four 17 x 17 cells (normal, hot, pressed, disabled) of a recessed track, shaded across it.
Pixmap scrollShaft(bool horizontal) {
    Pixmap p(17, 68);
    const Rgb deep[4] = {Rgb::hex(0xaeb5bf), Rgb::hex(0xb8c4d4), Rgb::hex(0x8e98a6), Rgb::hex(0xd0d2d5)};
    const Rgb flat[4] = {Rgb::hex(0xdfe3e8), Rgb::hex(0xe6edf6), Rgb::hex(0xc4cad2), Rgb::hex(0xe8e9ea)};
    for (int i = 0; i < 4; ++i) {
        const Box b{0, i * 17, 17, 17};
        const auto shade = [&](float t) { return ramp({deep[i], flat[i], flat[i], deep[i].lighter(0.2f)}, t); };
        if (horizontal) {
            p.vertical(b, shade);
            p.hline(0, 17, b.y, deep[i].darker(0.25f));
        } else {
            p.horizontal(b, shade);
            p.vline(0, b.y, b.bottom(), deep[i].darker(0.25f));
        }
    }
    return p;
}

// 16 cells of 17 x 17: up, down, left, right, each normal, hot, pressed, disabled.
Pixmap scrollArrows() {
    Pixmap p(17, 272);
    const Face states[4] = {Face::Normal, Face::Hot, Face::Pressed, Face::Disabled};
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 4; ++s) face(p, {0, (d * 4 + s) * 17, 17, 17}, states[s], 2.5f, 40u + s, d < 2);
    return p;
}

Pixmap scrollArrowGlyphs() {
    Pixmap p(9, 144);
    const Rgb c[4] = {kGlyphDark, Rgb::hex(0x1d4f9c), Rgb::hex(0x10141a), Rgb::hex(0xa4a9b0)};
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 4; ++s) p.art(0, (d * 4 + s) * 9, triangle(9, 9, 4, d), c[s]);
    return p;
}

// Four cells of a thumb: `w` x `h`, vertical gradient for a horizontal thumb and across for a
// vertical one.
Pixmap scrollThumb(int w, int h, bool horizontal) {
    Pixmap p(w, h * 4);
    const Face states[4] = {Face::Normal, Face::Hot, Face::Pressed, Face::Disabled};
    for (int s = 0; s < 4; ++s) face(p, {0, s * h, w, h}, states[s], 3.0f, 50u + s, horizontal);
    return p;
}

// Four 8 x 8 cells of three ridges across the thumb's axis.
Pixmap gripper(bool horizontal) {
    Pixmap p(8, 32);
    const Rgb lit[4] = {Rgb::hex(0xffffff), Rgb::hex(0xffffff), Rgb::hex(0xe0e4ea), Rgb::hex(0xf4f4f5)};
    const Rgb shade[4] = {Rgb::hex(0x6a7486), Rgb::hex(0x3d5f94), Rgb::hex(0x3a4250), Rgb::hex(0xb0b4ba)};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i) {
            const int at = 1 + i * 2;
            if (horizontal) {  // ridges stand upright on a horizontal thumb
                p.vline(at, s * 8 + 1, s * 8 + 7, lit[s]);
                p.vline(at + 1, s * 8 + 1, s * 8 + 7, shade[s]);
            } else {
                p.hline(1, 7, s * 8 + at, lit[s]);
                p.hline(1, 7, s * 8 + at + 1, shade[s]);
            }
        }
    return p;
}

// ---- Buttons and boxes ----

Pixmap pushButton() {
    Pixmap p(20, 115);
    const Face states[5] = {Face::Normal, Face::Hot, Face::Pressed, Face::Disabled, Face::Focused};
    for (int i = 0; i < 5; ++i) face(p, {0, i * 23, 20, 23}, states[i], 4.0f, 60u + i);
    return p;
}

// Six 20 x 23 cells: flat (see-through), hot, pressed, checked, disabled (see-through), focused.
Pixmap toolbarButtons() {
    Pixmap p(20, 138);
    face(p, {0, 23, 20, 23}, Face::Hot, 3.0f, 70u);
    face(p, {0, 46, 20, 23}, Face::Pressed, 3.0f, 71u);
    face(p, {0, 69, 20, 23}, Face::Checked, 3.0f, 72u);
    face(p, {0, 115, 20, 23}, Face::Focused, 3.0f, 73u);
    return p;
}

// Etched frame on the window colour.
Pixmap groupBox() {
    Pixmap p(22, 20);
    p.fill({0, 0, 22, 20}, kClient);
    p.frame({1, 1, 21, 19}, kWhite);
    p.frame({0, 0, 21, 19}, Rgb::hex(0x8a96a8));
    return p;
}

Pixmap checkBoxes() {
    Pixmap p(13, 156);
    const Rgb rim[4] = {Rgb::hex(0x4a5a72), Rgb::hex(0x3169c5), Rgb::hex(0x2c3440), Rgb::hex(0xb0b4ba)};
    const Rgb top[4] = {Rgb::hex(0xdfe3e9), Rgb::hex(0xe8f0fc), Rgb::hex(0xb4bcc8), Rgb::hex(0xf0f0f0)};
    const Rgb mark[4] = {Rgb::hex(0x1f4f8f), Rgb::hex(0x2763c0), Rgb::hex(0x14263f), Rgb::hex(0xa8acb2)};
    const Art check = {"         ", "       ##", "      ###", "#    ### ",
                       "##  ###  ", "######   ", " ####    ", "  ##     "};
    for (int kind = 0; kind < 3; ++kind)
        for (int s = 0; s < 4; ++s) {
            const Box b{0, (kind * 4 + s) * 13, 13, 13};
            p.vertical(b.inset(1), [&](float t) { return top[s].mix(kWhite, t); });
            p.frame(b, rim[s]);
            if (kind == 1) p.art(2, b.y + 2, check, mark[s]);
            if (kind == 2) p.fill({4, b.y + 4, 5, 5}, mark[s]);
        }
    return p;
}

Pixmap radioButtons() {
    Pixmap p(13, 104);
    const Rgb rim[4] = {Rgb::hex(0x4a5a72), Rgb::hex(0x3169c5), Rgb::hex(0x2c3440), Rgb::hex(0xb0b4ba)};
    const Rgb top[4] = {Rgb::hex(0xdfe3e9), Rgb::hex(0xe8f0fc), Rgb::hex(0xb4bcc8), Rgb::hex(0xf0f0f0)};
    const Rgb mark[4] = {Rgb::hex(0x1f4f8f), Rgb::hex(0x2763c0), Rgb::hex(0x14263f), Rgb::hex(0xa8acb2)};
    const Art dotArt = {" ### ", "#####", "#####", "#####", " ### "};
    for (int kind = 0; kind < 2; ++kind)
        for (int s = 0; s < 4; ++s) {
            const Box b{0, (kind * 4 + s) * 13, 13, 13};
            p.vertical(b, [&](float t) { return top[s].mix(kWhite, t); });
            p.discShape(b, rim[s]);
            if (kind == 1) p.art(4, b.y + 4, dotArt, mark[s]);
        }
    return p;
}

// Two 7 x 7 cells of an edit field's outline: normal, focused.
Pixmap fieldOutline() {
    Pixmap p(14, 7);
    p.fill({0, 0, 14, 7}, kWhite);
    p.frame({0, 0, 7, 7}, kLine);
    p.frame({7, 0, 7, 7}, kAccent);
    p.frame({8, 1, 5, 5}, kAccent.lighter(0.6f));
    return p;
}

Pixmap mdiCaptionButtons() {
    Pixmap p(13, 52);
    const Face states[4] = {Face::Normal, Face::Hot, Face::Pressed, Face::Disabled};
    for (int s = 0; s < 4; ++s) face(p, {0, s * 13, 13, 13}, states[s], 0, 80u + s);
    return p;
}

Pixmap mdiGlyph(const Art& mask) {
    Pixmap p(10, 40);
    const Rgb c[4] = {kGlyphDark, Rgb::hex(0x1d4f9c), Rgb::hex(0x10141a), Rgb::hex(0xa4a9b0)};
    for (int s = 0; s < 4; ++s) p.art(0, s * 10, mask, c[s]);
    return p;
}

Art mdiClose() {
    return closeArt(10);
}

Art mdiMinimize() {
    Art a = blank(10, 10);
    bar(a, 2, 6, 8, 8);
    return a;
}

Art mdiRestore() {
    Art a = blank(10, 10);
    boxOutline(a, 3, 1, 9, 6, 1);
    bar(a, 1, 4, 7, 9);
    for (int y = 6; y < 8; ++y)
        for (int x = 2; x < 6; ++x) a[static_cast<size_t>(y)][static_cast<size_t>(x)] = ' ';
    return a;
}

// ---- Progress and track bars ----

Pixmap progressTrackVertical() {
    Pixmap p(19, 9);
    p.horizontal({0, 0, 19, 9}, [](float t) {
        return ramp({Rgb::hex(0xa8b0bc), Rgb::hex(0xe4e7eb), Rgb::hex(0xd6dade)}, t);
    });
    p.vline(0, 0, 9, Rgb::hex(0x5c6678));
    p.vline(18, 0, 9, Rgb::hex(0x5c6678));
    return p;
}

Pixmap progressChunk(bool vertical) {
    Pixmap p(vertical ? 12 : 10, vertical ? 10 : 12);
    const auto shade = [](float t) { return ramp({Rgb::hex(0x8fb2e8), Rgb::hex(0x3169c5), Rgb::hex(0x24509a)}, t); };
    if (vertical) {
        p.horizontal({0, 0, 12, 10}, shade);
        p.fill({0, 0, 12, 2}, Rgb::hex(0xe4e7eb));  // the gap between chunks
    } else {
        p.vertical({0, 0, 10, 12}, shade);
        p.fill({8, 0, 2, 12}, Rgb::hex(0xe4e7eb));
    }
    return p;
}

Pixmap sliderTrack() {
    Pixmap p(5, 5);
    p.fill({0, 0, 5, 5}, Rgb::hex(0x9aa3b0));
    p.hline(0, 5, 0, Rgb::hex(0x5c6678));
    p.vline(0, 0, 5, Rgb::hex(0x5c6678));
    p.hline(0, 5, 4, kWhite);
    p.vline(4, 0, 5, kWhite);
    return p;
}

// Five cells of a track-bar thumb (normal, hot, pressed, disabled, focused); `point` 0 none,
// 1 up, 2 down, 3 left, 4 right.
Pixmap trackThumb(int w, int h, int point) {
    Pixmap p(w, h * 5);
    const Face states[5] = {Face::Normal, Face::Hot, Face::Pressed, Face::Disabled, Face::Focused};
    for (int s = 0; s < 5; ++s) {
        const Box b{0, s * h, w, h};
        const FaceLook l = faceLook(states[s]);
        const bool across = w > h;  // a thumb of a vertical bar
        if (across)
            p.horizontal(b, [&](float t) { return l.top.mix(l.bottom, t); });
        else
            p.vertical(b, [&](float t) { return l.top.mix(l.bottom, t); });
        p.frame(b, l.rim);
        if (states[s] == Face::Focused) p.frame(b.inset(1), kAccent.lighter(0.25f));
        if (point == 0) continue;
        // Cut the pointed end: a triangle as deep as half the thumb's width (height).
        const int depth = across ? h / 2 : w / 2;
        for (int i = 0; i < depth; ++i) {
            const int cut = depth - i;  // pixels cut at each side of this row/column
            for (int k = 0; k < cut; ++k) {
                if (point == 1) {
                    p.key(b.x + k, b.y + i), p.key(b.right() - 1 - k, b.y + i);
                } else if (point == 2) {
                    p.key(b.x + k, b.bottom() - 1 - i), p.key(b.right() - 1 - k, b.bottom() - 1 - i);
                } else if (point == 3) {
                    p.key(b.x + i, b.y + k), p.key(b.x + i, b.bottom() - 1 - k);
                } else {
                    p.key(b.right() - 1 - i, b.y + k), p.key(b.right() - 1 - i, b.bottom() - 1 - k);
                }
            }
            // The rim follows the cut.
            if (point == 1) p.set(b.x + cut, b.y + i, l.rim), p.set(b.right() - 1 - cut, b.y + i, l.rim);
            if (point == 2)
                p.set(b.x + cut, b.bottom() - 1 - i, l.rim), p.set(b.right() - 1 - cut, b.bottom() - 1 - i, l.rim);
            if (point == 3) p.set(b.x + i, b.y + cut, l.rim), p.set(b.x + i, b.bottom() - 1 - cut, l.rim);
            if (point == 4)
                p.set(b.right() - 1 - i, b.y + cut, l.rim), p.set(b.right() - 1 - i, b.bottom() - 1 - cut, l.rim);
        }
    }
    return p;
}

// ---- Combo box ----

Pixmap comboButton() {
    Pixmap p(15, 64);
    const Face states[4] = {Face::Normal, Face::Hot, Face::Pressed, Face::Disabled};
    for (int s = 0; s < 4; ++s) face(p, {0, s * 16, 15, 16}, states[s], 0, 90u + s);
    return p;
}

Pixmap comboGlyph() {
    Pixmap p(10, 28);
    const Rgb c[4] = {kGlyphDark, Rgb::hex(0x1d4f9c), Rgb::hex(0x10141a), Rgb::hex(0xa4a9b0)};
    for (int s = 0; s < 4; ++s) p.art(0, s * 7, triangle(10, 7, 4, 1), c[s]);
    return p;
}

// ---- Roll-up panel ----

Pixmap groupBackground() {
    Pixmap p(111, 10);
    p.vertical({0, 0, 111, 10}, [](float t) { return Rgb::hex(0xe9ecf0).mix(Rgb::hex(0xd7dce3), t); });
    p.brushRows({0, 0, 111, 10}, 100u, 1.5f);
    p.frame({1, 1, 109, 8}, Rgb::hex(0xf8f9fb));
    p.frame({0, 0, 111, 10}, Rgb::hex(0x7a879b));
    return p;
}

Pixmap groupHead() {
    Pixmap p(111, 21);
    p.vertical({0, 0, 111, 21}, [](float t) {
        return ramp({Rgb::hex(0xf4f6f9), Rgb::hex(0xd3dae4), Rgb::hex(0xb8c2d0)}, t);
    });
    p.brushRows({0, 0, 111, 21}, 101u, 3.0f);
    p.hline(0, 111, 1, kWhite);
    p.hline(0, 111, 20, Rgb::hex(0x6a7890));
    p.roundShape({0, 0, 111, 30}, 4.0f, Rgb::hex(0x6a7890));
    return p;
}

// Three 18 x 18 round buttons (normal, hot, pressed) one pixel apart, with a chevron.
Pixmap groupButton(bool collapse) {
    Pixmap p(19, 57);
    const Face states[3] = {Face::Normal, Face::Hot, Face::Pressed};
    for (int s = 0; s < 3; ++s) {
        const Box b{0, s * 19, 18, 18};
        const FaceLook l = faceLook(states[s]);
        p.vertical(b, [&](float t) { return l.top.mix(l.bottom, t); });
        // The disc leaves the cell's first row and column see-through: the panel draws the button
        // one pixel larger, tiled, which repeats them.
        p.discShape({1, b.y + 1, 17, 17}, l.rim);
        p.keyFill({0, b.y, 1, 18});
        p.keyFill({0, b.y, 18, 1});
        const Rgb c = s == 1 ? Rgb::hex(0x1d4f9c) : kGlyphDark;
        // A double chevron pointing up (collapse) or down (expand).
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 4; ++i) {
                const int y = b.y + 4 + k * 5 + (collapse ? i : 3 - i);
                p.set(9 - i, y, c), p.set(8 - i, y, c);
                p.set(9 + i, y, c), p.set(10 + i, y, c);
            }
    }
    return p;
}

// ---- Tabs, headers, tool and status bars ----

Pixmap tabPane() {
    Pixmap p(48, 48);
    p.fill({0, 0, 48, 48}, Rgb::hex(0xf3f4f6));
    p.frame({1, 1, 46, 46}, kWhite);
    p.frame({0, 0, 48, 48}, Rgb::hex(0x7a879b));
    return p;
}

Pixmap tabItems() {
    Pixmap p(18, 90);
    const Face states[5] = {Face::Normal, Face::Hot, Face::Checked, Face::Disabled, Face::Focused};
    for (int s = 0; s < 5; ++s) {
        const Box b{0, s * 18, 18, 18};
        const FaceLook l = faceLook(states[s]);
        p.vertical(b, [&](float t) { return l.top.mix(l.bottom, t); });
        p.brushRows(b, 110u + s, 2.0f);
        if (states[s] == Face::Hot || states[s] == Face::Focused) p.hline(2, 16, b.y + 1, Rgb::hex(0xe0a040));
        Pixmap cell(18, 18);
        cell.blit(p, 0, -b.y);
        cell.roundShape({0, 0, 18, 26}, 3.0f, Rgb::hex(0x7a879b));  // rounded at the top only
        p.blit(cell, 0, b.y);
    }
    return p;
}

Pixmap toolbarBackground() {
    Pixmap p(320, 13);
    p.vertical({0, 0, 320, 13}, [](float t) {
        return ramp({Rgb::hex(0xf2f4f7), Rgb::hex(0xdfe3e9), Rgb::hex(0xcdd3dc)}, t);
    });
    p.brushRows({0, 0, 320, 13}, 120u, 2.5f);
    p.hline(0, 320, 12, Rgb::hex(0x9aa3b0));
    return p;
}

Pixmap toolbarGripper() {
    Pixmap p(10, 6);
    p.fill({0, 0, 10, 6}, Rgb::hex(0xdfe3e9));
    for (int x : {3, 6}) {
        p.fill({x, 1, 2, 2}, Rgb::hex(0x7a879b));
        p.set(x + 1, 2, kWhite);
    }
    return p;
}

Pixmap listViewHeader() {
    Pixmap p(18, 90);
    const Face states[5] = {Face::Normal, Face::Hot, Face::Pressed, Face::Disabled, Face::Focused};
    for (int s = 0; s < 5; ++s) {
        const Box b{0, s * 18, 18, 18};
        const FaceLook l = faceLook(states[s]);
        p.vertical(b, [&](float t) { return l.top.mix(l.bottom, t); });
        p.brushRows(b, 130u + s, 2.0f);
        p.hline(0, 18, b.bottom() - 1, Rgb::hex(0x7a879b));
        p.vline(16, b.y + 3, b.bottom() - 3, Rgb::hex(0x9aa3b0));
        p.vline(17, b.y + 3, b.bottom() - 3, kWhite);
        if (states[s] == Face::Hot) p.hline(0, 18, b.bottom() - 2, Rgb::hex(0xe0a040));
    }
    return p;
}

Pixmap statusBackground() {
    Pixmap p(68, 15);
    p.vertical({0, 0, 68, 15}, [](float t) { return Rgb::hex(0xe3e7ec).mix(Rgb::hex(0xcbd1da), t); });
    p.brushRows({0, 0, 68, 15}, 140u, 2.0f);
    p.hline(0, 68, 0, Rgb::hex(0x9aa3b0));
    p.hline(0, 68, 1, kWhite);
    return p;
}

Pixmap statusPane() {
    Pixmap p(3, 15);
    p.vertical({0, 0, 3, 15}, [](float t) { return Rgb::hex(0xe3e7ec).mix(Rgb::hex(0xcbd1da), t); });
    p.vline(1, 3, 13, Rgb::hex(0x8a96a8));
    p.vline(2, 3, 13, kWhite);
    return p;
}

// Two 16 x 17 cells (normal, hot) of the diagonal grip dots.
Pixmap resizeGrip() {
    Pixmap p(32, 17);
    // Dots on the diagonals of the bottom-right corner: (13 - 4a, 14 - 4b) for a + b < 4.
    for (int cell = 0; cell < 2; ++cell)
        for (int a = 0; a < 4; ++a)
            for (int b = 0; a + b < 4; ++b) {
                const int x = cell * 16 + 13 - 4 * a, y = 14 - 4 * b;
                p.fill({x - 1, y - 1, 2, 2}, cell == 0 ? Rgb::hex(0x7a879b) : kAccent);
                p.set(x, y, kWhite);
            }
    return p;
}

}  // namespace

std::vector<NamedBitmap> steelBitmaps() {
    std::vector<NamedBitmap> b;
    const auto add = [&](const char* name, Pixmap p) { b.push_back({name, std::move(p)}); };
    add("FRAMEBOTTOM.BMP", frameBottom());
    add("FRAMECAPTION.BMP", frameCaption());
    add("FRAMELEFT.BMP", frameSide(true));
    add("FRAMERIGHT.BMP", frameSide(false));
    add("CAPTIONBUTTON.bmp", captionButtons(false));
    add("CLOSEBUTTON.bmp", captionButtons(true));
    add("CLOSEGLYPH.BMP", glyphStrip(closeArt(13)));
    add("MAXIMIZEGLYPH.BMP", glyphStrip(maximizeArt()));
    add("RESTOREGLYPH.BMP", glyphStrip(restoreArt()));
    add("MINIMIZEGLYPH.BMP", glyphStrip(minimizeArt()));
    add("FIELDOUTLINEBLUE.BMP", fieldOutline());
    add("MDICAPTIONBUTTON.BMP", mdiCaptionButtons());
    add("CHECKBOX13.bmp", checkBoxes());
    add("SCROLLSHAFTHORIZONTAL.BMP", scrollShaft(true));
    add("SCROLLARROWS.BMP", scrollArrows());
    add("SCROLLARROWGLYPHS.BMP", scrollArrowGlyphs());
    add("SCROLLTHUMBGRIPPERHORIZONTAL.BMP", gripper(true));
    add("SCROLLTHUMBHORIZONTAL.BMP", scrollThumb(22, 15, true));
    add("SCROLLTHUMBVERTICAL.BMP", scrollThumb(15, 22, false));
    add("SCROLLSHAFTVERTICAL.BMP", scrollShaft(false));
    add("SCROLLTHUMBGRIPPERVERTICAL.BMP", gripper(false));
    add("BUTTON.bmp", pushButton());
    add("TOOLBARBUTTONS.BMP", toolbarButtons());
    add("HELPGLYPH.BMP", glyphStrip(helpArt()));
    add("GROUPBOX.BMP", groupBox());
    add("PROGRESSTRACKVERT.BMP", progressTrackVertical());
    add("PROGRESSCHUNK.BMP", progressChunk(false));
    add("PROGRESSCHUNKVERT.BMP", progressChunk(true));
    add("SLIDERTRACK.BMP", sliderTrack());
    add("TRACKBARHORIZONTAL.BMP", trackThumb(11, 21, 0));
    add("COMBOBUTTON.BMP", comboButton());
    add("COMBOBUTTONGLYPH.BMP", comboGlyph());
    add("NORMALGROUPBACKGROUND.BMP", groupBackground());
    add("NORMALGROUPHEAD.BMP", groupHead());
    add("NORMALGROUPCOLLAPSE.BMP", groupButton(true));
    add("NORMALGROUPEXPAND.BMP", groupButton(false));
    add("TABPANEEDGE.BMP", tabPane());
    add("TABITEM.BMP", tabItems());
    add("ROLlDOWNPGLYPH.bmp", glyphStrip(rollDownArt()));
    add("ROLLUPGLYPH.bmp", glyphStrip(rollUpArt()));
    add("TRAYGLYPH.bmp", glyphStrip(trayArt()));
    add("MDIGLYPHCLOSE.BMP", mdiGlyph(mdiClose()));
    add("MDIGLYPHMINIMIZE.BMP", mdiGlyph(mdiMinimize()));
    add("MDIGLYPHRESTORE.BMP", mdiGlyph(mdiRestore()));
    add("TRACKBARUP13.BMP", trackThumb(11, 21, 1));
    add("TRACKBARDOWN13.BMP", trackThumb(11, 21, 2));
    add("TOOLBARBACKGROUND.BMP", toolbarBackground());
    add("TOOLBARGRIPPERVERT.BMP", toolbarGripper());
    add("LISTVIEWHEADER.BMP", listViewHeader());
    add("TRACKBARVERTICAL.BMP", trackThumb(21, 11, 0));
    add("TRACKBARLEFT13.BMP", trackThumb(21, 11, 3));
    add("TRACKBARRIGHT13.BMP", trackThumb(21, 11, 4));
    add("RADIOBUTTON13.bmp", radioButtons());
    add("LISTVIEWHEADER.BMP", listViewHeader());
    add("STATUSBACKGROUND.BMP", statusBackground());
    add("STATUSPANE.BMP", statusPane());
    add("RESIZEGRIP2.BMP", resizeGrip());
    return b;
}

}  // namespace mkskin
