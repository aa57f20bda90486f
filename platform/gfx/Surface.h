#pragma once
// A block of pixels in one of the device-independent formats: 1, 4, 8 bits with a palette,
// 15 (5-5-5) and 16 (5-6-5) bits, 24 and 32 bits (blue, green, red[, reserved]). Rows are padded
// to 32 bits. A bottom-up surface keeps its last scan line first in memory, as bitmap files do;
// bits() is always the start of the block, scanLine(y) the row y counted from the top.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

namespace gfx {

enum class PixelFormat : uint8_t { Mono1 = 1, Pal4 = 4, Pal8 = 8, Rgb555 = 15, Rgb565 = 16, Rgb24 = 24, Rgb32 = 32 };

constexpr int bitsPerPixel(PixelFormat f) { return f == PixelFormat::Rgb555 ? 16 : static_cast<int>(f); }
constexpr bool isIndexed(PixelFormat f) { return static_cast<int>(f) <= 8; }
constexpr int strideFor(int width, PixelFormat f) { return ((width * bitsPerPixel(f) + 31) / 32) * 4; }
// The format a bit count names in a bitmap header (16 bits without masks is 5-5-5); false if none.
bool formatFromBitCount(int bitCount, PixelFormat& out);

class Surface {
public:
    // A zero-filled surface. Throws std::invalid_argument for a negative size or one whose byte
    // count does not fit in 2 GiB (sizes come from files too).
    Surface(int width, int height, PixelFormat format, bool bottomUp = false);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    int bpp() const { return bitsPerPixel(format_); }
    int stride() const { return stride_; }
    bool bottomUp() const { return bottomUp_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    size_t byteSize() const { return bits_.size(); }

    uint8_t* bits() { return bits_.data(); }
    const uint8_t* bits() const { return bits_.data(); }
    uint8_t* scanLine(int y) { return bits_.data() + rowOffset(y); }
    const uint8_t* scanLine(int y) const { return bits_.data() + rowOffset(y); }
    // Address step from row y to row y+1 (negative for bottom-up surfaces).
    ptrdiff_t rowStep() const { return bottomUp_ ? -static_cast<ptrdiff_t>(stride_) : stride_; }

    // Palette of an indexed surface (2, 16 or 256 entries; a fresh surface gets a grey ramp,
    // black-and-white for 1 bit). Empty for the other formats.
    std::vector<Bgra>& palette() { return palette_; }
    const std::vector<Bgra>& palette() const { return palette_; }

    // The pixel's value in the surface's own encoding (a palette index or the packed bits).
    uint32_t rawPixel(int x, int y) const;
    void setRawPixel(int x, int y, uint32_t v);
    // Colour of a raw value and the raw value for a colour (nearest palette entry when indexed).
    COLORREF decode(uint32_t raw) const;
    uint32_t encode(COLORREF c) const;
    // Convenience: colour at (x, y); CLR_INVALID outside the surface. Writes outside are ignored.
    COLORREF pixel(int x, int y) const;
    void setPixel(int x, int y, COLORREF c);

    // Everything drawn on a surface is reported here; the window system presents what is dirty.
    void markDirty(const Rect& r) { dirty_ = dirty_.unite(r.intersect(bounds())); }
    Rect dirty() const { return dirty_; }
    Rect takeDirty() {
        Rect r = dirty_;
        dirty_ = {};
        return r;
    }

private:
    size_t rowOffset(int y) const {
        return static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y) * static_cast<size_t>(stride_);
    }

    int width_, height_;
    PixelFormat format_;
    bool bottomUp_;
    int stride_;
    std::vector<uint8_t> bits_;
    std::vector<Bgra> palette_;
    Rect dirty_;
};

// Index of the palette entry nearest to c (squared distance in RGB; first wins on ties).
uint32_t nearestPaletteIndex(std::span<const Bgra> palette, COLORREF c);

// Copies srcRect of src to dst at dstAt, converting between any two formats (into a palette:
// nearest entry). The rectangle is clipped to both surfaces. Marks the destination dirty.
void convertCopy(const Surface& src, Rect srcRect, Surface& dst, Point dstAt);

}  // namespace gfx
