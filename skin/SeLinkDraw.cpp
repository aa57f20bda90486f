#include "skin/SeLinkDraw.h"

#include "skin/SeBitmap.h"

namespace se {

namespace {

// Sets the bitmap's key flag for one draw and puts it back.
class KeyFlag {
public:
    KeyFlag(TseBitmap& bitmap, bool keyed) : bitmap_(bitmap), saved_(bitmap.HasKeyColor()) {
        bitmap.SetHasKeyColor(keyed);
    }
    ~KeyFlag() { bitmap_.SetHasKeyColor(saved_); }

private:
    TseBitmap& bitmap_;
    bool saved_;
};

void drawPiece(HDC dc, TseBitmap& image, const gfx::Rect& src, const gfx::Rect& dst, TscTileStyle style,
               bool cutToPiece) {
    if (src.empty() || dst.empty()) return;
    switch (style) {
        case tsTile:
            image.TileTo(dc, dst, src);
            break;
        case tsStretch:
            image.StretchTo(dc, dst, src);
            break;
        case tsCenter: {
            const int x = dst.left + (dst.width() - src.width()) / 2;
            const int y = dst.top + (dst.height() - src.height()) / 2;
            if (!cutToPiece) {
                image.DrawTo(dc, x, y, src);
                break;
            }
            const gfx::Rect placed = gfx::Rect::fromSize(x, y, src.width(), src.height());
            const gfx::Rect shown = placed.intersect(dst);
            if (shown.empty()) break;
            const gfx::Rect part =
                gfx::Rect::fromSize(src.left + shown.left - x, src.top + shown.top - y, shown.width(), shown.height());
            image.DrawTo(dc, shown.left, shown.top, part);
            break;
        }
    }
}

}  // namespace

void drawLinkWhole(HDC dc, const TseBitmapLink& link, const gfx::Rect& dst, TscTileStyle style, bool keyed) {
    if (!link.IsUsable() || dst.empty()) return;
    TseBitmap& image = *link.Image();
    KeyFlag flag(image, keyed);
    drawPiece(dc, image, link.Rect(), dst, style, false);
}

void drawLinkFrame(HDC dc, const TseBitmapLink& link, const gfx::Rect& dst, const Margins& m, TscTileStyle centerStyle,
                   TscTileStyle borderStyle, PieceKeys keys) {
    if (!link.IsUsable() || dst.empty()) return;
    TseBitmap& image = *link.Image();
    const gfx::Rect s = link.Rect();
    const int w = dst.width(), h = dst.height();
    const int x = dst.left, y = dst.top;
    const auto at = [&](int l, int t, int r, int b) { return gfx::Rect{l + x, t + y, r + x, b + y}; };
    const bool saved = image.HasKeyColor();

    image.SetHasKeyColor(keys.center);
    drawPiece(dc, image, {s.left + m.left, s.top + m.top, s.right - m.right, s.bottom - m.bottom},
              at(m.left, m.top, w - m.right, h - m.bottom), centerStyle, true);

    image.SetHasKeyColor(keys.border);
    drawPiece(dc, image, {s.left + m.left, s.top, s.right - m.right, s.top + m.top}, at(m.left, 0, w - m.right, m.top),
              borderStyle, true);
    drawPiece(dc, image, {s.left + m.left, s.bottom - m.bottom, s.right - m.right, s.bottom},
              at(m.left, h - m.bottom, w - m.right, h), borderStyle, true);
    drawPiece(dc, image, {s.left, s.top + m.top, s.left + m.left, s.bottom - m.bottom},
              at(0, m.top, m.left, h - m.bottom), borderStyle, true);
    drawPiece(dc, image, {s.right - m.right, s.top + m.top, s.right, s.bottom - m.bottom},
              at(w - m.right, m.top, w, h - m.bottom), borderStyle, true);

    // Corners keep their own size.
    image.SetHasKeyColor(keys.corners);
    const auto corner = [&](const gfx::Rect& src, int cx, int cy) {
        if (src.empty()) return;
        image.DrawTo(dc, cx + x, cy + y, src);
    };
    corner({s.left, s.top, s.left + m.left, s.top + m.top}, 0, 0);
    corner({s.right - m.right, s.top, s.right, s.top + m.top}, w - m.right, 0);
    corner({s.left, s.bottom - m.bottom, s.left + m.left, s.bottom}, 0, h - m.bottom);
    corner({s.right - m.right, s.bottom - m.bottom, s.right, s.bottom}, w - m.right, h - m.bottom);

    image.SetHasKeyColor(saved);
}

}  // namespace se
