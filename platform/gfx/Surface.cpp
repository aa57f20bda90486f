#include "platform/gfx/Surface.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace gfx {

bool formatFromBitCount(int bitCount, PixelFormat& out) {
    switch (bitCount) {
    case 1: out = PixelFormat::Mono1; return true;
    case 4: out = PixelFormat::Pal4; return true;
    case 8: out = PixelFormat::Pal8; return true;
    case 15:
    case 16: out = PixelFormat::Rgb555; return true;
    case 24: out = PixelFormat::Rgb24; return true;
    case 32: out = PixelFormat::Rgb32; return true;
    default: return false;
    }
}

Surface::Surface(int width, int height, PixelFormat format, bool bottomUp)
    : width_(width), height_(height), format_(format), bottomUp_(bottomUp), stride_(0) {
    if (width < 0 || height < 0) throw std::invalid_argument("Surface size must not be negative");
    const int64_t stride = ((static_cast<int64_t>(width) * bitsPerPixel(format) + 31) / 32) * 4;
    const int64_t total = stride * height;
    if (stride > std::numeric_limits<int>::max() || total > (int64_t{1} << 31))
        throw std::invalid_argument("Surface is too large");
    stride_ = static_cast<int>(stride);
    bits_.assign(static_cast<size_t>(total), 0);
    if (isIndexed(format)) {
        const int n = 1 << bitsPerPixel(format);
        palette_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const auto v = static_cast<uint8_t>(i * 255 / (n - 1));
            palette_[static_cast<size_t>(i)] = {v, v, v, 0};
        }
    }
}

uint32_t Surface::rawPixel(int x, int y) const {
    const uint8_t* row = scanLine(y);
    switch (format_) {
    case PixelFormat::Mono1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case PixelFormat::Pal4: return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
    case PixelFormat::Pal8: return row[x];
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: return static_cast<uint32_t>(row[2 * x] | (row[2 * x + 1] << 8));
    case PixelFormat::Rgb24:
        return static_cast<uint32_t>(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16));
    case PixelFormat::Rgb32: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v;
    }
    }
    return 0;
}

void Surface::setRawPixel(int x, int y, uint32_t v) {
    uint8_t* row = scanLine(y);
    switch (format_) {
    case PixelFormat::Mono1: {
        const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
        row[x >> 3] = (v & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
        break;
    }
    case PixelFormat::Pal4:
        row[x >> 1] = (x & 1) ? static_cast<uint8_t>((row[x >> 1] & 0xF0) | (v & 0x0F))
                              : static_cast<uint8_t>((row[x >> 1] & 0x0F) | ((v & 0x0F) << 4));
        break;
    case PixelFormat::Pal8: row[x] = static_cast<uint8_t>(v); break;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
        row[2 * x] = static_cast<uint8_t>(v);
        row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        break;
    case PixelFormat::Rgb24:
        row[3 * x] = static_cast<uint8_t>(v);
        row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
        row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
        break;
    case PixelFormat::Rgb32: std::memcpy(row + 4 * x, &v, 4); break;
    }
}

namespace {
constexpr uint8_t expand5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
constexpr uint8_t expand6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
}  // namespace

COLORREF Surface::decode(uint32_t raw) const {
    switch (format_) {
    case PixelFormat::Mono1:
    case PixelFormat::Pal4:
    case PixelFormat::Pal8:
        return raw < palette_.size() ? palette_[raw].toColorRef() : RGB(0, 0, 0);
    case PixelFormat::Rgb555:
        return RGB(expand5((raw >> 10) & 31), expand5((raw >> 5) & 31), expand5(raw & 31));
    case PixelFormat::Rgb565:
        return RGB(expand5((raw >> 11) & 31), expand6((raw >> 5) & 63), expand5(raw & 31));
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32: return unpackPixel(raw);
    }
    return 0;
}

uint32_t Surface::encode(COLORREF c) const {
    const uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    switch (format_) {
    case PixelFormat::Mono1:
    case PixelFormat::Pal4:
    case PixelFormat::Pal8: return nearestPaletteIndex(palette_, c);
    case PixelFormat::Rgb555: return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case PixelFormat::Rgb565: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32: return packPixel(c);
    }
    return 0;
}

COLORREF Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    return decode(rawPixel(x, y));
}

void Surface::setPixel(int x, int y, COLORREF c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    setRawPixel(x, y, encode(c));
    markDirty({x, y, x + 1, y + 1});
}

uint32_t nearestPaletteIndex(std::span<const Bgra> palette, COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    uint32_t best = 0;
    int bestDist = std::numeric_limits<int>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<uint32_t>(i);
            if (d == 0) break;
        }
    }
    return best;
}

void convertCopy(const Surface& src, Rect srcRect, Surface& dst, Point dstAt) {
    // Clip against both surfaces, keeping the source/destination correspondence.
    Rect s = srcRect.intersect(src.bounds());
    Rect d = s.offset(dstAt.x - srcRect.left, dstAt.y - srcRect.top).intersect(dst.bounds());
    if (d.empty()) return;
    s = d.offset(srcRect.left - dstAt.x, srcRect.top - dstAt.y);
    const int w = d.width();
    if (src.format() == dst.format() && !isIndexed(src.format())) {
        const int bytes = bitsPerPixel(src.format()) / 8;
        for (int y = 0; y < d.height(); ++y)
            std::memcpy(dst.scanLine(d.top + y) + d.left * bytes, src.scanLine(s.top + y) + s.left * bytes,
                        static_cast<size_t>(w * bytes));
    } else if (src.format() == dst.format() && src.palette() == dst.palette()) {
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < w; ++x) dst.setRawPixel(d.left + x, d.top + y, src.rawPixel(s.left + x, s.top + y));
    } else if (isIndexed(dst.format())) {
        // Palette lookups are slow; remember the last colour, runs of one colour are common.
        COLORREF lastColor = CLR_INVALID;
        uint32_t lastRaw = 0;
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = src.decode(src.rawPixel(s.left + x, s.top + y));
                if (c != lastColor) {
                    lastColor = c;
                    lastRaw = dst.encode(c);
                }
                dst.setRawPixel(d.left + x, d.top + y, lastRaw);
            }
    } else {
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < w; ++x)
                dst.setRawPixel(d.left + x, d.top + y, dst.encode(src.decode(src.rawPixel(s.left + x, s.top + y))));
    }
    dst.markDirty(d);
}

}  // namespace gfx
