#pragma once
// Reading a caller's BITMAPINFO: the pixel layout of device-independent bits (size, row order,
// format, colour table), checked before anything is sized by it.
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Surface.h"

namespace gfx {

struct DibLayout {
    int width = 0, height = 0;
    bool bottomUp = true;
    PixelFormat format = PixelFormat::Rgb32;
    std::vector<Bgra> palette;  // full size (2, 16 or 256) for the indexed formats
};

// False for a header this layer does not draw: compressed (other than 5-6-5/5-5-5/8-8-8 bit fields),
// a zero or absurd size, an unknown bit count. With DIB_PAL_COLORS the colour table holds 16-bit
// indices into the palette selected in `st`.
bool readDibLayout(const BITMAPINFO* bmi, UINT usage, const DcState* st, DibLayout& out);

// A surface with a copy of caller bits laid out as `l` says (rows padded to 32 bits).
Surface surfaceFromDibBits(const DibLayout& l, const void* bits);

// The palette the system would use for an 8-bit screen: the 20 static colours, a colour cube, greys.
std::vector<Bgra> systemPalette();

}  // namespace gfx
