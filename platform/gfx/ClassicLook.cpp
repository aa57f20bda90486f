// The classic grey look of what the system draws without a skin: 3D edges, the dotted focus
// rectangle and the standard frame controls (scroll arrows, caption buttons, push buttons, check
// and radio boxes), in the system colours.
#include <algorithm>
#include <cstdlib>

#include "platform/gfx/DcAccess.h"
#include "platform/gfx/Gdi.h"

using gfx::DeviceContext;
using gfx::Rect;

namespace {

void fill(DeviceContext& d, const Rect& r, int sysColor) {
    if (!r.empty()) gfx::fillSolid(d, r, GetSysColor(sysColor));
}

// One ring of an edge, one pixel wide: the top and left sides in `tl`, the right and bottom sides
// (which own the top-right and bottom-left corners) in `br`.
void ring(DeviceContext& d, const Rect& r, UINT sides, int tl, int br) {
    if (sides & BF_LEFT) fill(d, Rect{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
    if (sides & BF_TOP) fill(d, Rect{r.left, r.top, r.right - 1, r.top + 1}, tl);
    if (sides & BF_RIGHT) fill(d, Rect{r.right - 1, r.top, r.right, r.bottom}, br);
    if (sides & BF_BOTTOM) fill(d, Rect{r.left, r.bottom - 1, r.right, r.bottom}, br);
}

Rect shrink(const Rect& r, UINT sides) {
    Rect s = r;
    if (sides & BF_LEFT) ++s.left;
    if (sides & BF_TOP) ++s.top;
    if (sides & BF_RIGHT) --s.right;
    if (sides & BF_BOTTOM) --s.bottom;
    return s;
}

void edge(DeviceContext& d, Rect& rc, UINT edgeKind, UINT flags) {
    const UINT sides = flags & BF_RECT;
    const UINT outer = edgeKind & BDR_OUTER, inner = edgeKind & BDR_INNER;
    const bool soft = flags & BF_SOFT;
    auto colours = [&](bool outerRing, UINT bdr, int& tl, int& br) {
        if (flags & BF_MONO) {
            tl = br = outerRing ? COLOR_WINDOWFRAME : COLOR_WINDOW;
        } else if (flags & BF_FLAT) {
            tl = br = outerRing ? COLOR_3DSHADOW : COLOR_3DFACE;
        } else if (outerRing) {
            const bool raised = bdr & BDR_RAISEDOUTER;
            tl = raised ? (soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT) : (soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW);
            br = raised ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT;
        } else {
            const bool raised = bdr & BDR_RAISEDINNER;
            tl = raised ? (soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT) : (soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW);
            br = raised ? COLOR_3DSHADOW : COLOR_3DLIGHT;
        }
    };
    int tl, br;
    if (outer) {
        colours(true, outer, tl, br);
        ring(d, rc, sides, tl, br);
        rc = shrink(rc, sides);
    }
    if (inner) {
        colours(false, inner, tl, br);
        ring(d, rc, sides, tl, br);
        rc = shrink(rc, sides);
    }
    if (flags & BF_MIDDLE) fill(d, rc, (flags & (BF_MONO | BF_FLAT)) ? COLOR_WINDOW : COLOR_3DFACE);
}

enum class Arrow { Up, Down, Left, Right };

// A solid triangle centred in r, pointing in `dir`.
void arrowGlyph(DeviceContext& d, const Rect& r, Arrow dir, int sysColor) {
    const int t = std::max(2, (std::min(r.width(), r.height()) + 4) / 4);  // rows of the triangle
    const int base = 2 * t - 1;
    const bool vertical = dir == Arrow::Up || dir == Arrow::Down;
    const int ax = r.left + (r.width() - (vertical ? base : t)) / 2;
    const int ay = r.top + (r.height() - (vertical ? t : base)) / 2;
    for (int k = 0; k < t; ++k) {
        const int len = 2 * k + 1, off = t - 1 - k;
        switch (dir) {
            case Arrow::Up:
                fill(d, Rect::fromSize(ax + off, ay + k, len, 1), sysColor);
                break;
            case Arrow::Down:
                fill(d, Rect::fromSize(ax + off, ay + t - 1 - k, len, 1), sysColor);
                break;
            case Arrow::Left:
                fill(d, Rect::fromSize(ax + k, ay + off, 1, len), sysColor);
                break;
            case Arrow::Right:
                fill(d, Rect::fromSize(ax + t - 1 - k, ay + off, 1, len), sysColor);
                break;
        }
    }
}

enum class Caption { Close, Min, Max, Restore, Help };

void captionGlyph(DeviceContext& d, const Rect& r, Caption kind, int c) {
    const int g = std::max(4, std::min(r.width(), r.height()) - 6 - (std::min(r.width(), r.height()) - 6) % 2);
    const int x0 = r.left + (r.width() - g) / 2, y0 = r.top + (r.height() - g) / 2;
    switch (kind) {
        case Caption::Close:
            // Two diagonals, two pixels thick.
            for (int i = 0; i < g; ++i) {
                const int a = x0 + i, b = x0 + g - 2 - i;
                fill(d, Rect{a, y0 + i, std::min(a + 2, x0 + g), y0 + i + 1}, c);
                fill(d, Rect{std::max(b, x0), y0 + i, b + 2, y0 + i + 1}, c);
            }
            break;
        case Caption::Min:
            fill(d, Rect::fromSize(x0 + 1, y0 + g - 2, g - 2, 2), c);
            break;
        case Caption::Max:
            fill(d, Rect::fromSize(x0, y0, g, 2), c);
            fill(d, Rect::fromSize(x0, y0 + g - 1, g, 1), c);
            fill(d, Rect::fromSize(x0, y0, 1, g), c);
            fill(d, Rect::fromSize(x0 + g - 1, y0, 1, g), c);
            break;
        case Caption::Restore: {
            const int s = g - 2;
            // The back window, then the front one drawn over it with its inside cleared.
            fill(d, Rect::fromSize(x0 + 2, y0, s, 2), c);
            fill(d, Rect::fromSize(x0 + 2 + s - 1, y0, 1, s), c);
            fill(d, Rect::fromSize(x0 + 1 + s, y0 + s - 1, 1, 1), c);
            fill(d, Rect::fromSize(x0 + 1, y0 + 3, s - 2, s - 2), COLOR_3DFACE);
            fill(d, Rect::fromSize(x0, y0 + 2, s, 2), c);
            fill(d, Rect::fromSize(x0, y0 + 2 + s - 1, s, 1), c);
            fill(d, Rect::fromSize(x0, y0 + 2, 1, s), c);
            fill(d, Rect::fromSize(x0 + s - 1, y0 + 2, 1, s), c);
            break;
        }
        case Caption::Help: {
            // A question mark, 6 x 9, drawn row by row.
            static const char* rows[9] = {"..##..", ".#..#.", "....#.", "...#..", "..#...",
                                          "..#...", "......", "..#...", "..#..."};
            const int hx = r.left + (r.width() - 6) / 2, hy = r.top + (r.height() - 9) / 2;
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 6; ++x)
                    if (rows[y][x] == '#') fill(d, Rect::fromSize(hx + x, hy + y, 1, 1), c);
            break;
        }
    }
}

// Draws a glyph in the button-text colour, or embossed grey when inactive.
template <class Draw>
void glyph(const Rect& r, UINT state, Draw draw) {
    const Rect g = (state & DFCS_PUSHED) ? r.offset(1, 1) : r;
    if (state & DFCS_INACTIVE) {
        draw(g.offset(1, 1), COLOR_3DHILIGHT);
        draw(g, COLOR_3DSHADOW);
    } else {
        draw(g, COLOR_BTNTEXT);
    }
}

// The face of a push-style button; returns the area inside its border.
Rect buttonFace(DeviceContext& d, const Rect& r, UINT state, bool flatWhenPushed) {
    Rect rc = r;
    UINT flags = BF_RECT | BF_MIDDLE;
    if (state & DFCS_FLAT) flags |= BF_FLAT;
    if (state & DFCS_MONO) flags |= BF_MONO;
    if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
        if (flatWhenPushed)
            edge(d, rc, BDR_RAISEDOUTER | BDR_RAISEDINNER, flags | BF_FLAT);
        else
            edge(d, rc, EDGE_SUNKEN, flags);
    } else {
        edge(d, rc, EDGE_RAISED, flags);
    }
    return rc;
}

void checkBox(DeviceContext& d, const Rect& r, UINT state) {
    const int s = std::min({13, r.width(), r.height()});
    Rect box = Rect::fromSize(r.left + (r.width() - s) / 2, r.top + (r.height() - s) / 2, s, s);
    edge(d, box, EDGE_SUNKEN, BF_RECT);
    fill(d, box, (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_3DFACE : COLOR_WINDOW);
    if (state & DFCS_CHECKED) {
        const int c = (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
        // The classic tick: three pixels high, falling over two columns then rising over four.
        const int x0 = box.left + (box.width() - 7) / 2, y0 = box.top + (box.height() - 7) / 2;
        static const int drop[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int i = 0; i < 7; ++i) fill(d, Rect::fromSize(x0 + i, y0 + drop[i], 1, 3), c);
    }
}

void radioBox(DeviceContext& d, const Rect& r, UINT state) {
    const int s = std::min({12, r.width(), r.height()});
    const int x0 = r.left + (r.width() - s) / 2, y0 = r.top + (r.height() - s) / 2;
    const int inside = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_3DFACE : COLOR_WINDOW;
    // Twice the distance from the centre, so that even sizes have a centre between pixels.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const int dx = 2 * x + 1 - s, dy = 2 * y + 1 - s;
            const int d2 = dx * dx + dy * dy;
            const int outer = s * s, ringIn = (s - 2) * (s - 2), innerIn = (s - 4) * (s - 4);
            int c = -1;
            if (d2 <= outer && d2 > ringIn)
                c = dx + dy < 0 ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
            else if (d2 <= ringIn && d2 > innerIn)
                c = dx + dy < 0 ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
            else if (d2 <= innerIn)
                c = (state & DFCS_CHECKED) && d2 <= (s / 3) * (s / 3) ? COLOR_WINDOWTEXT : inside;
            if (c >= 0) fill(d, Rect::fromSize(x0 + x, y0 + y, 1, 1), c);
        }
}

}  // namespace

BOOL DrawEdge(HDC hdc, RECT* r, UINT edgeKind, UINT flags) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d || !r) return FALSE;
    Rect rc = *r;
    edge(*d, rc, edgeKind, flags);
    if (flags & BF_ADJUST) *r = rc;
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* r) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d || !r) return FALSE;
    if (r->empty()) return TRUE;
    // Every other pixel of the border inverted: drawing it twice restores what was there.
    gfx::BrushPattern dots;
    dots.width = dots.height = 2;
    const uint32_t ink = d->surface()->encode(RGB(255, 255, 255));
    dots.pixels = {ink, 0, 0, ink};
    dots.origin = d->origin() + d->state().brushOrg;
    const uint8_t rop = gfx::ropIndex(PATINVERT);
    gfx::patternRect(*d, Rect{r->left, r->top, r->right, r->top + 1}, dots, rop);
    if (r->height() > 1) gfx::patternRect(*d, Rect{r->left, r->bottom - 1, r->right, r->bottom}, dots, rop);
    gfx::patternRect(*d, Rect{r->left, r->top + 1, r->left + 1, r->bottom - 1}, dots, rop);
    if (r->width() > 1) gfx::patternRect(*d, Rect{r->right - 1, r->top + 1, r->right, r->bottom - 1}, dots, rop);
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* r, UINT type, UINT state) {
    DeviceContext* d = gfx::drawableDc(hdc);
    if (!d || !r) return FALSE;
    const Rect rc = *r;
    switch (type) {
        case DFC_BUTTON: {
            const UINT kind = state & 0xFF;
            if (kind & DFCS_BUTTONPUSH) {
                const Rect inside = buttonFace(*d, rc, state, false);
                if (state & DFCS_ADJUSTRECT) *r = inside;
            } else if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
                radioBox(*d, rc, state);
            } else {
                checkBox(*d, rc, state);
            }
            return TRUE;
        }
        case DFC_SCROLL: {
            const UINT kind = state & 0xFF;
            if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
                fill(*d, rc, COLOR_3DFACE);
                for (int k = 0; k < 3; ++k) {
                    const int off = 4 * k + 1;
                    for (int i = 0; i < std::min(rc.width(), rc.height()) - off; ++i) {
                        const int x = rc.right - 1 - i,
                                  y = rc.bottom - 1 - (std::min(rc.width(), rc.height()) - off - 1 - i);
                        fill(*d, Rect::fromSize(x, y, 1, 1), COLOR_3DHILIGHT);
                        fill(*d, Rect::fromSize(x + 1, y, 1, 1), COLOR_3DSHADOW);
                        fill(*d, Rect::fromSize(x + 2, y, 1, 1), COLOR_3DSHADOW);
                    }
                }
                return TRUE;
            }
            const Rect inside = buttonFace(*d, rc, state, true);
            const Arrow a = kind == DFCS_SCROLLUP      ? Arrow::Up
                            : kind == DFCS_SCROLLLEFT  ? Arrow::Left
                            : kind == DFCS_SCROLLRIGHT ? Arrow::Right
                                                       : Arrow::Down;
            glyph(inside, state, [&](const Rect& g, int c) { arrowGlyph(*d, g, a, c); });
            return TRUE;
        }
        case DFC_CAPTION: {
            const Rect inside = buttonFace(*d, rc, state, false);
            const UINT kind = state & 0xFF;
            const Caption c = kind == DFCS_CAPTIONMIN       ? Caption::Min
                              : kind == DFCS_CAPTIONMAX     ? Caption::Max
                              : kind == DFCS_CAPTIONRESTORE ? Caption::Restore
                              : kind == DFCS_CAPTIONHELP    ? Caption::Help
                                                            : Caption::Close;
            glyph(inside, state, [&](const Rect& g, int col) { captionGlyph(*d, g, c, col); });
            return TRUE;
        }
        case DFC_MENU:
        case DFC_POPUPMENU: {
            // Menu glyphs are drawn without a face: the submenu arrow, the tick and the bullet.
            const UINT kind = state & 0xFF;
            if (kind == 0)
                arrowGlyph(*d, rc, Arrow::Right, COLOR_MENUTEXT);
            else if (kind == 1)
                checkBox(*d, rc, DFCS_CHECKED);
            else
                radioBox(*d, rc, DFCS_CHECKED);
            return TRUE;
        }
        default:
            return FALSE;
    }
}
