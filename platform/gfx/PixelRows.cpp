#include "platform/gfx/PixelRows.h"

#include <cstring>

namespace gfx {

void readRawRow(const Surface& s, int y, int x0, int n, uint32_t* out) {
    const uint8_t* row = s.scanLine(y);
    switch (s.format()) {
        case PixelFormat::Rgb32:
            std::memcpy(out, row + 4 * static_cast<size_t>(x0), 4 * static_cast<size_t>(n));
            break;
        case PixelFormat::Rgb24: {
            const uint8_t* p = row + 3 * static_cast<size_t>(x0);
            for (int i = 0; i < n; ++i, p += 3) out[i] = p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
            break;
        }
        case PixelFormat::Rgb555:
        case PixelFormat::Rgb565: {
            const uint8_t* p = row + 2 * static_cast<size_t>(x0);
            for (int i = 0; i < n; ++i, p += 2) out[i] = p[0] | (uint32_t{p[1]} << 8);
            break;
        }
        case PixelFormat::Pal8:
            for (int i = 0; i < n; ++i) out[i] = row[x0 + i];
            break;
        case PixelFormat::Pal4:
            for (int i = 0; i < n; ++i) {
                const int x = x0 + i;
                out[i] = (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
            }
            break;
        case PixelFormat::Mono1:
            for (int i = 0; i < n; ++i) {
                const int x = x0 + i;
                out[i] = (row[x >> 3] >> (7 - (x & 7))) & 1u;
            }
            break;
    }
}

void writeRawRow(Surface& s, int y, int x0, int n, const uint32_t* in) {
    uint8_t* row = s.scanLine(y);
    switch (s.format()) {
        case PixelFormat::Rgb32:
            std::memcpy(row + 4 * static_cast<size_t>(x0), in, 4 * static_cast<size_t>(n));
            break;
        case PixelFormat::Rgb24: {
            uint8_t* p = row + 3 * static_cast<size_t>(x0);
            for (int i = 0; i < n; ++i, p += 3) {
                p[0] = static_cast<uint8_t>(in[i]);
                p[1] = static_cast<uint8_t>(in[i] >> 8);
                p[2] = static_cast<uint8_t>(in[i] >> 16);
            }
            break;
        }
        case PixelFormat::Rgb555:
        case PixelFormat::Rgb565: {
            uint8_t* p = row + 2 * static_cast<size_t>(x0);
            for (int i = 0; i < n; ++i, p += 2) {
                p[0] = static_cast<uint8_t>(in[i]);
                p[1] = static_cast<uint8_t>(in[i] >> 8);
            }
            break;
        }
        case PixelFormat::Pal8:
            for (int i = 0; i < n; ++i) row[x0 + i] = static_cast<uint8_t>(in[i]);
            break;
        case PixelFormat::Pal4:
            for (int i = 0; i < n; ++i) {
                const int x = x0 + i;
                uint8_t& b = row[x >> 1];
                b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | (in[i] & 0x0F))
                            : static_cast<uint8_t>((b & 0x0F) | ((in[i] & 0x0F) << 4));
            }
            break;
        case PixelFormat::Mono1:
            for (int i = 0; i < n; ++i) {
                const int x = x0 + i;
                const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
                uint8_t& b = row[x >> 3];
                b = (in[i] & 1) ? static_cast<uint8_t>(b | bit) : static_cast<uint8_t>(b & ~bit);
            }
            break;
    }
}

uint32_t colorBitsMask(PixelFormat f) {
    switch (f) {
        case PixelFormat::Mono1:
            return 0x1;
        case PixelFormat::Pal4:
            return 0xF;
        case PixelFormat::Pal8:
            return 0xFF;
        case PixelFormat::Rgb555:
            return 0x7FFF;
        case PixelFormat::Rgb565:
            return 0xFFFF;
        case PixelFormat::Rgb24:
        case PixelFormat::Rgb32:
            return 0xFFFFFF;
    }
    return 0;
}

namespace {
bool directRgb(PixelFormat f) {
    return f == PixelFormat::Rgb24 || f == PixelFormat::Rgb32;
}
}  // namespace

RowConverter::RowConverter(const Surface& src, const Surface& dst, COLORREF textColor, COLORREF bkColor,
                           COLORREF srcBkColor)
    : src_(&src), dst_(&dst) {
    const PixelFormat sf = src.format(), df = dst.format();
    if (sf == PixelFormat::Mono1 && df == PixelFormat::Mono1) {
        kind_ = Kind::Identity;
    } else if (sf == PixelFormat::Mono1) {
        kind_ = Kind::Lut;
        lut_ = {dst.encode(textColor), dst.encode(bkColor)};
    } else if (df == PixelFormat::Mono1) {
        const uint32_t key = src.encode(srcBkColor);
        if (isIndexed(sf)) {
            kind_ = Kind::Lut;
            lut_.resize(size_t{1} << bitsPerPixel(sf));
            for (size_t i = 0; i < lut_.size(); ++i) lut_[i] = i == key ? 1u : 0u;
        } else {
            kind_ = Kind::ToMono;
            monoMask_ = colorBitsMask(sf);
            monoKey_ = key & monoMask_;
        }
    } else if (sf == df && (!isIndexed(sf) || src.palette() == dst.palette())) {
        kind_ = Kind::Identity;
    } else if (directRgb(sf) && directRgb(df)) {
        kind_ = Kind::Identity;  // same packing; 24-bit rows have no alpha byte to carry
    } else if (isIndexed(sf)) {
        kind_ = Kind::Lut;
        lut_.resize(size_t{1} << bitsPerPixel(sf));
        for (size_t i = 0; i < lut_.size(); ++i) lut_[i] = dst.encode(src.decode(static_cast<uint32_t>(i)));
    } else if (isIndexed(df)) {
        kind_ = Kind::ToIndexed;
    } else {
        kind_ = Kind::Direct;
    }
}

uint32_t RowConverter::convertOne(uint32_t raw) const {
    switch (kind_) {
        case Kind::Identity:
            return raw;
        case Kind::Lut:
            return raw < lut_.size() ? lut_[raw] : 0;
        case Kind::ToMono:
            return (raw & monoMask_) == monoKey_ ? 1u : 0u;
        case Kind::Direct:
            return dst_->encode(src_->decode(raw));
        case Kind::ToIndexed: {
            const COLORREF c = src_->decode(raw);
            if (c != lastColor_) {
                lastColor_ = c;
                lastRaw_ = dst_->encode(c);
            }
            return lastRaw_;
        }
    }
    return raw;
}

void RowConverter::convert(const uint32_t* in, uint32_t* out, int n) const {
    switch (kind_) {
        case Kind::Identity:
            if (in != out) std::memmove(out, in, 4 * static_cast<size_t>(n));
            break;
        case Kind::Lut: {
            const uint32_t* lut = lut_.data();
            const uint32_t size = static_cast<uint32_t>(lut_.size());
            for (int i = 0; i < n; ++i) out[i] = in[i] < size ? lut[in[i]] : 0;
            break;
        }
        case Kind::ToMono:
            for (int i = 0; i < n; ++i) out[i] = (in[i] & monoMask_) == monoKey_ ? 1u : 0u;
            break;
        default:
            for (int i = 0; i < n; ++i) out[i] = convertOne(in[i]);
            break;
    }
}

}  // namespace gfx
