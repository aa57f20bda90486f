#pragma once
// Drawing a bitmap link into an object's rectangle: the whole source rectangle tiled, stretched
// or centred, or split into a nine-piece frame by four margins. Each piece is drawn with key
// transparency on or off as the caller says (from the link's precomputed flags), so pieces
// without see-through pixels take the plain copy.
#include "platform/gfx/Gdi.h"
#include "skin/SeBitmapLink.h"
#include "skin/SeSkinTypes.h"

namespace se {

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool none() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// Which pieces see through: the centre (or the whole rectangle), the four edges, the four corners.
struct PieceKeys {
    bool center = false, border = false, corners = false;
};

// The link's whole rectangle into `dst`: tsTile from the top-left, tsStretch, or tsCenter
// unscaled with its top-left at dst's origin + (dst size - source size) div 2.
void drawLinkWhole(HDC dc, const TseBitmapLink& link, const gfx::Rect& dst, TscTileStyle style, bool keyed);

// The nine-piece frame of the link into `dst`: the centre in `centerStyle`, the edges in
// `borderStyle`, the corners unscaled. A piece of zero width or height is skipped. tsCenter on a
// piece centres the source piece in its destination piece, cut to it (a skin author expects a
// centred edge ornament to stay inside its edge).
void drawLinkFrame(HDC dc, const TseBitmapLink& link, const gfx::Rect& dst, const Margins& m, TscTileStyle centerStyle,
                   TscTileStyle borderStyle, PieceKeys keys);

}  // namespace se
