#pragma once
// Rows of raw pixel values: every format unpacked to one uint32_t per pixel (a palette index or
// the packed colour bits), so that raster operations, stretching and format conversion share one
// representation. A 32-bit surface's rows already are such arrays and are used in place.
#include <cstdint>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Surface.h"

namespace gfx {

// n raw values of row y starting at column x0 (the span must lie inside the surface).
void readRawRow(const Surface& s, int y, int x0, int n, uint32_t* out);
// Stores n raw values; bits above the format's width are dropped.
void writeRawRow(Surface& s, int y, int x0, int n, const uint32_t* in);

// Turns raw values of a source surface into raw values of a destination surface with the
// platform's rules: a monochrome source becomes the text colour for 0 bits and the background
// colour for 1 bits; a colour source becomes monochrome 1 exactly where it has the source's
// background colour (0 elsewhere); monochrome to monochrome copies bits; other pairs convert by
// colour (into a palette: the nearest entry).
class RowConverter {
public:
    // textColor/bkColor: the destination context's colours (for a monochrome source);
    // srcBkColor: the source context's background colour (for a monochrome destination).
    RowConverter(const Surface& src, const Surface& dst, COLORREF textColor, COLORREF bkColor, COLORREF srcBkColor);

    bool identity() const { return kind_ == Kind::Identity; }
    // out may equal in.
    void convert(const uint32_t* in, uint32_t* out, int n) const;
    uint32_t convertOne(uint32_t raw) const;

private:
    enum class Kind { Identity, Lut, ToMono, Direct, ToIndexed };
    Kind kind_ = Kind::Identity;
    const Surface* src_;
    const Surface* dst_;
    std::vector<uint32_t> lut_;
    uint32_t monoKey_ = 0, monoMask_ = 0;
    mutable COLORREF lastColor_ = CLR_INVALID;
    mutable uint32_t lastRaw_ = 0;
};

// Raw value bits that carry colour in a direct format (the 32-bit alpha byte and the spare bit of
// 5-5-5 do not); all bits of an index for the indexed formats.
uint32_t colorBitsMask(PixelFormat f);

}  // namespace gfx
