#include "platform/gfx/codecs/Bmp.h"

#include <bit>
#include <climits>
#include <cstring>
#include <string>

#include "platform/gfx/ByteOrder.h"

namespace gfx {
namespace {

// Compression codes of the bitmap header.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5, kAlphaBitFields = 6;

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12, kInfoHeaderSize = 40;

[[noreturn]] void fail(const std::string& message) {
    throw ImageError("BMP: " + message);
}

using bytes::le16;
using bytes::le32;

struct Masks {
    uint32_t r = 0, g = 0, b = 0, a = 0;
    bool sameColours(uint32_t R, uint32_t G, uint32_t B) const { return r == R && g == G && b == B; }
};

// One colour channel out of a packed pixel, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0, width = 0;
    explicit Channel(uint32_t m) : mask(m) {
        if (m) {
            shift = std::countr_zero(m);
            width = std::bit_width(m >> shift);
        }
    }
    uint8_t operator()(uint32_t raw) const {
        if (!mask) return 0;
        const uint32_t v = (raw & mask) >> shift;
        if (width >= 8) return static_cast<uint8_t>(v >> (width - 8));
        return static_cast<uint8_t>(v * 255 / ((1u << width) - 1));
    }
};

struct Header {
    uint32_t size = 0;
    int64_t width = 0, height = 0;
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
    bool core = false;
    bool hasMasks = false;
    Masks masks;
};

// Reads the header (and the masks that follow a 40-byte one). Returns the offset just past them.
size_t readHeader(std::span<const uint8_t> data, size_t at, Header& h) {
    const size_t n = data.size();
    if (at > n || n - at < 4) fail("bitmap header is truncated");
    const uint8_t* p = data.data() + at;
    h.size = le32(p);
    switch (h.size) {
        case kCoreHeaderSize:
        case kInfoHeaderSize:
        case 52:   // info header with colour masks
        case 56:   // ... and an alpha mask
        case 108:  // V4
        case 124:  // V5
            break;
        default:
            fail("unsupported bitmap header size " + std::to_string(h.size));
    }
    if (n - at < h.size) fail("bitmap header is truncated");
    if (h.size == kCoreHeaderSize) {
        h.core = true;
        h.width = le16(p + 4);
        h.height = le16(p + 6);
        h.bitCount = le16(p + 10);
        if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
            fail("unsupported bit count " + std::to_string(h.bitCount));
        return at + h.size;
    }
    h.width = static_cast<int32_t>(le32(p + 4));
    h.height = static_cast<int32_t>(le32(p + 8));
    h.bitCount = le16(p + 14);
    h.compression = le32(p + 16);
    h.sizeImage = le32(p + 20);
    h.colorsUsed = le32(p + 32);
    switch (h.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            fail("unsupported bit count " + std::to_string(h.bitCount));
    }
    switch (h.compression) {
        case kRgb:
            break;
        case kRle8:
            if (h.bitCount != 8) fail("RLE8 compression needs 8 bits per pixel");
            break;
        case kRle4:
            if (h.bitCount != 4) fail("RLE4 compression needs 4 bits per pixel");
            break;
        case kBitFields:
        case kAlphaBitFields:
            if (h.bitCount != 16 && h.bitCount != 32) fail("bit fields need 16 or 32 bits per pixel");
            break;
        case kJpeg:
        case kPng:
            fail("embedded JPEG or PNG bitmaps are not supported");
        default:
            fail("unsupported compression " + std::to_string(h.compression));
    }
    size_t end = at + h.size;
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        const uint8_t* m = p + kInfoHeaderSize;  // inside longer headers, after a 40-byte one
        const size_t count = h.compression == kAlphaBitFields || h.size >= 56 ? 4 : 3;
        if (h.size == kInfoHeaderSize) {
            if (n - end < 4 * count) fail("colour masks are truncated");
            end += 4 * count;
        }
        h.masks = {le32(m), le32(m + 4), le32(m + 8), count == 4 ? le32(m + 12) : 0u};
        // All-zero colour masks mean nothing; read the pixels as if uncompressed.
        h.hasMasks = h.masks.r | h.masks.g | h.masks.b;
    }
    return end;
}

PixelFormat surfaceFormat(const Header& h, bool& direct) {
    direct = true;
    switch (h.bitCount) {
        case 1:
            return PixelFormat::Mono1;
        case 4:
            return PixelFormat::Pal4;
        case 8:
            return PixelFormat::Pal8;
        case 24:
            return PixelFormat::Rgb24;
        case 16:
            if (!h.hasMasks || h.masks.sameColours(0x7C00, 0x03E0, 0x001F)) return PixelFormat::Rgb555;
            if (h.masks.sameColours(0xF800, 0x07E0, 0x001F)) return PixelFormat::Rgb565;
            break;
        default:
            if (!h.hasMasks || h.masks.sameColours(0xFF0000, 0x00FF00, 0x0000FF)) return PixelFormat::Rgb32;
            break;
    }
    direct = false;
    return PixelFormat::Rgb32;
}

// Pixels packed under masks no surface format matches, into Rgb32 rows.
void unpackMasked(const Header& h, const uint8_t* src, size_t srcStride, Surface& s) {
    const Channel r(h.masks.r), g(h.masks.g), b(h.masks.b), a(h.masks.a);
    const int bytes = h.bitCount / 8;
    for (int row = 0; row < s.height(); ++row) {
        const uint8_t* in = src + static_cast<size_t>(row) * srcStride;
        uint8_t* out = s.bits() + static_cast<size_t>(row) * static_cast<size_t>(s.stride());
        for (int x = 0; x < s.width(); ++x, in += bytes, out += 4) {
            const uint32_t raw = bytes == 2 ? le16(in) : le32(in);
            out[0] = b(raw);
            out[1] = g(raw);
            out[2] = r(raw);
            out[3] = a(raw);
        }
    }
}

// Run-length data of a bottom-up 4- or 8-bit image. Pixels the codes skip stay 0.
void decodeRle(const uint8_t* p, const uint8_t* end, bool rle8, Surface& s) {
    const int64_t width = s.width(), height = s.height();
    int64_t x = 0, y = 0;  // y counts file rows, the bottom one first
    auto put = [&](uint32_t index) {
        if (x < width) s.setRawPixel(static_cast<int>(x), static_cast<int>(height - 1 - y), index);
        ++x;
    };
    while (y < height) {
        if (end - p < 2) fail("RLE data ends without an end-of-bitmap code");
        const uint8_t count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < width; ++i) put(rle8 ? value : (i & 1) ? (value & 0x0Fu) : (value >> 4u));
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1:
                return;  // end of bitmap
            case 2:      // move right and up
                if (end - p < 2) fail("RLE data is truncated");
                x += p[0];
                y += p[1];
                p += 2;
                break;
            default: {  // a literal run, padded to 16 bits
                const int bytes = rle8 ? value : (value + 1) / 2;
                const int padded = (bytes + 1) & ~1;
                if (end - p < padded) fail("RLE data is truncated");
                for (int i = 0; i < value && x < width; ++i)
                    put(rle8 ? p[i] : (i & 1) ? (p[i / 2] & 0x0Fu) : (p[i / 2] >> 4u));
                p += padded;
            }
        }
    }
}

// The DIB that starts at `at`. `bitsOffset` is the file header's pixel offset (0: the pixels
// follow the palette, as in a resource).
Surface decodeDibAt(std::span<const uint8_t> data, size_t at, uint32_t bitsOffset, const BmpDecodeOptions& options) {
    const size_t n = data.size();
    Header h;
    size_t pos = readHeader(data, at, h);

    if (h.height == INT32_MIN) fail("invalid height");
    const bool topDown = h.height < 0;
    const int64_t height = topDown ? -h.height : h.height;
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    if (topDown && rle) fail("a top-down bitmap cannot be run-length encoded");
    checkImageSize("BMP", h.width, height, options.limits);

    // The palette; 0 colours used means all of them. True-colour images may carry one too (a hint
    // for palette displays), which a DIB's pixel offset has to step over.
    const uint64_t entrySize = h.core ? 3 : 4;
    const uint64_t entries = h.bitCount <= 8 && h.colorsUsed == 0 ? (1u << h.bitCount) : h.colorsUsed;
    if (h.bitCount <= 8) {
        if (entries > (1u << h.bitCount))
            fail("palette of " + std::to_string(entries) + " colours is too large for " + std::to_string(h.bitCount) +
                 " bits per pixel");
        if (entries * entrySize > n - pos) fail("palette runs past the end of the data");
    }
    const uint64_t paletteEnd = pos + entries * entrySize;

    uint64_t offset;
    if (bitsOffset != 0) {
        if (bitsOffset < pos) fail("pixel data offset points into the header");
        offset = bitsOffset;
    } else {
        offset = paletteEnd;
    }
    if (offset > n) fail("pixel data starts past the end of the data");
    const uint8_t* bits = data.data() + offset;
    const size_t available = n - static_cast<size_t>(offset);
    const uint64_t rowBytes = ((static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32) * 4;
    // The last row's padding is often left out; its pixels are not.
    const uint64_t needed =
        rowBytes * static_cast<uint64_t>(height - 1) + (static_cast<uint64_t>(h.width) * h.bitCount + 7) / 8;
    if (!rle && needed > available) fail("pixel data is truncated");

    bool direct = true;
    const PixelFormat format = surfaceFormat(h, direct);
    Surface s(static_cast<int>(h.width), static_cast<int>(height), format, !topDown);
    auto& pal = s.palette();
    for (size_t i = 0; i < pal.size(); ++i) {
        if (i >= entries) {
            pal[i] = {};
            continue;
        }
        const uint8_t* e = data.data() + pos + i * entrySize;
        pal[i] = {e[0], e[1], e[2], h.core ? uint8_t{0} : e[3]};
    }

    if (rle) {
        const size_t length = h.sizeImage != 0 && h.sizeImage < available ? h.sizeImage : available;
        decodeRle(bits, bits + length, h.compression == kRle8, s);
    } else if (direct) {
        std::memcpy(s.bits(), bits, static_cast<size_t>(needed));
    } else {
        unpackMasked(h, bits, static_cast<size_t>(rowBytes), s);
    }

    if (options.toRgb32 && s.format() != PixelFormat::Rgb32) {
        Surface out(s.width(), s.height(), PixelFormat::Rgb32, s.bottomUp());
        convertCopy(s, s.bounds(), out, {0, 0});
        out.takeDirty();
        return out;
    }
    return s;
}

std::vector<uint8_t> encode(const Surface& s, bool fileHeader) {
    if (s.width() <= 0 || s.height() <= 0) fail("cannot encode an empty image");
    const bool bitFields = s.format() == PixelFormat::Rgb565;
    const size_t paletteEntries = isIndexed(s.format()) ? size_t{1} << s.bpp() : 0;
    const size_t prefix = fileHeader ? kFileHeaderSize : 0;
    const size_t headerBytes = kInfoHeaderSize + (bitFields ? 12 : 0) + paletteEntries * 4;
    std::vector<uint8_t> out(prefix + headerBytes + s.byteSize());
    uint8_t* p = out.data();
    if (fileHeader) {
        p[0] = 'B';
        p[1] = 'M';
        bytes::putLe32(p + 2, static_cast<uint32_t>(out.size()));
        bytes::putLe32(p + 10, static_cast<uint32_t>(prefix + headerBytes));
        p += kFileHeaderSize;
    }
    bytes::putLe32(p, kInfoHeaderSize);
    bytes::putLe32(p + 4, static_cast<uint32_t>(s.width()));
    bytes::putLe32(p + 8, static_cast<uint32_t>(s.bottomUp() ? s.height() : -s.height()));
    bytes::putLe16(p + 12, 1);
    bytes::putLe16(p + 14, static_cast<uint32_t>(s.bpp()));
    bytes::putLe32(p + 16, bitFields ? kBitFields : kRgb);
    bytes::putLe32(p + 20, static_cast<uint32_t>(s.byteSize()));
    p += kInfoHeaderSize;
    if (bitFields) {
        bytes::putLe32(p, 0xF800);
        bytes::putLe32(p + 4, 0x07E0);
        bytes::putLe32(p + 8, 0x001F);
        p += 12;
    }
    for (size_t i = 0; i < paletteEntries; ++i, p += 4) {
        const Bgra e = i < s.palette().size() ? s.palette()[i] : Bgra{};
        p[0] = e.b;
        p[1] = e.g;
        p[2] = e.r;
        p[3] = e.a;
    }
    // The surface's memory is already in the file's row order.
    std::memcpy(p, s.bits(), s.byteSize());
    return out;
}

std::vector<uint8_t> encodeAs(const Surface& s, PixelFormat as, bool fileHeader) {
    if (as == s.format()) return encode(s, fileHeader);
    Surface converted(s.width(), s.height(), as, s.bottomUp());
    convertCopy(s, s.bounds(), converted, {0, 0});
    return encode(converted, fileHeader);
}

}  // namespace

Surface decodeBmp(std::span<const uint8_t> data, const BmpDecodeOptions& options) {
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') fail("not a bitmap file (no BM signature)");
    if (data.size() < kFileHeaderSize) fail("file header is truncated");
    return decodeDibAt(data, kFileHeaderSize, le32(data.data() + 10), options);
}

Surface decodeDib(std::span<const uint8_t> data, const BmpDecodeOptions& options) {
    return decodeDibAt(data, 0, 0, options);
}

Surface decodeBitmap(std::span<const uint8_t> data, const BmpDecodeOptions& options) {
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return decodeBmp(data, options);
    return decodeDib(data, options);
}

std::vector<uint8_t> encodeBmp(const Surface& surface) {
    return encode(surface, true);
}
std::vector<uint8_t> encodeBmp(const Surface& surface, PixelFormat as) {
    return encodeAs(surface, as, true);
}
std::vector<uint8_t> encodeDib(const Surface& surface) {
    return encode(surface, false);
}
std::vector<uint8_t> encodeDib(const Surface& surface, PixelFormat as) {
    return encodeAs(surface, as, false);
}

}  // namespace gfx
