#include "platform/sys/CursorFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/gfx/ByteOrder.h"
#include "platform/gfx/codecs/Png.h"

namespace sys {
namespace {

constexpr int kMaxSide = 256;
constexpr size_t kMaxFile = size_t{4} << 20;

using bytes::appendLe16;
using bytes::appendLe32;
using bytes::le16;
using bytes::le32;

struct Entry {
    int width, height;  // as the directory states them
    gfx::Point hotSpot;
    uint32_t size, offset;
};

gfx::Surface decodePngImage(std::span<const uint8_t> data) {
    try {
        gfx::Surface s = gfx::decodePng(data, gfx::ImageLimits{kMaxSide, kMaxSide * kMaxSide});
        // Opaque pictures come back with alpha 0; a cursor that is wholly transparent means opaque.
        bool anyAlpha = false;
        for (int y = 0; y < s.height() && !anyAlpha; ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.scanLine(y)[x * 4 + 3]) {
                    anyAlpha = true;
                    break;
                }
        if (!anyAlpha)
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x) s.scanLine(y)[x * 4 + 3] = 255;
        return s;
    } catch (const std::exception& e) {
        throw CursorError(std::string("cursor PNG image: ") + e.what());
    }
}

gfx::Surface decodeDibImage(std::span<const uint8_t> d) {
    if (d.size() < 40) throw CursorError("cursor image header is truncated");
    const uint32_t headerSize = le32(d.data());
    if (headerSize < 40 || headerSize > d.size()) throw CursorError("cursor image header has a bad size");
    const int32_t width = static_cast<int32_t>(le32(d.data() + 4));
    const int32_t doubleHeight = static_cast<int32_t>(le32(d.data() + 8));
    const uint16_t bpp = le16(d.data() + 14);
    const uint32_t compression = le32(d.data() + 16);
    const uint32_t colorsUsed = le32(d.data() + 32);
    if (width <= 0 || width > kMaxSide || doubleHeight <= 0 || doubleHeight > 2 * kMaxSide || doubleHeight % 2)
        throw CursorError("cursor image has a bad size");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        throw CursorError("cursor image has " + std::to_string(bpp) + " bits per pixel");
    if (compression != 0) throw CursorError("cursor image is compressed");
    const int w = width, h = doubleHeight / 2;

    size_t paletteCount = 0;
    if (bpp <= 8) {
        paletteCount = colorsUsed ? colorsUsed : (size_t{1} << bpp);
        if (paletteCount > (size_t{1} << bpp)) throw CursorError("cursor image palette is too large");
    }
    const size_t xorStride = static_cast<size_t>((w * bpp + 31) / 32) * 4;
    const size_t andStride = static_cast<size_t>((w + 31) / 32) * 4;
    const size_t paletteAt = headerSize;
    const size_t xorAt = paletteAt + paletteCount * 4;
    const size_t andAt = xorAt + xorStride * static_cast<size_t>(h);
    if (andAt + andStride * static_cast<size_t>(h) > d.size()) throw CursorError("cursor image data is truncated");

    gfx::Surface s(w, h, gfx::PixelFormat::Rgb32);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = d.data() + xorAt + xorStride * static_cast<size_t>(h - 1 - y);
        uint8_t* dst = s.scanLine(y);
        for (int x = 0; x < w; ++x) {
            uint8_t* px = dst + x * 4;
            if (bpp == 32) {
                std::memcpy(px, src + x * 4, 4);
                anyAlpha |= px[3] != 0;
            } else if (bpp == 24) {
                std::memcpy(px, src + x * 3, 3);
            } else {
                const int bitPos = x * bpp;
                const unsigned index = (src[bitPos / 8] >> (8 - bpp - bitPos % 8)) & ((1u << bpp) - 1);
                if (index >= paletteCount) throw CursorError("cursor image uses a colour beyond its palette");
                std::memcpy(px, d.data() + paletteAt + index * 4, 3);
            }
        }
    }
    if (anyAlpha) return s;  // a 32-bit image with its own alpha channel ignores the mask
    for (int y = 0; y < h; ++y) {
        const uint8_t* mask = d.data() + andAt + andStride * static_cast<size_t>(h - 1 - y);
        uint8_t* dst = s.scanLine(y);
        for (int x = 0; x < w; ++x) {
            uint8_t* px = dst + x * 4;
            const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
            if (!transparent) {
                px[3] = 255;
            } else if (px[0] | px[1] | px[2]) {
                px[0] = px[1] = px[2] = 0;  // would invert the screen: shown black
                px[3] = 255;
            } else {
                px[3] = 0;
            }
        }
    }
    return s;
}

}  // namespace

CursorImage parseCursor(std::span<const uint8_t> data, int preferredSize) {
    if (data.size() < 6) throw CursorError("cursor file is too short");
    if (le16(data.data()) != 0 || le16(data.data() + 2) != 2) throw CursorError("not a cursor file");
    const uint16_t count = le16(data.data() + 4);
    if (count == 0) throw CursorError("cursor file has no images");
    if (6 + size_t{count} * 16 > data.size()) throw CursorError("cursor directory is truncated");

    const Entry* chosen = nullptr;
    std::vector<Entry> entries;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* e = data.data() + 6 + i * 16;
        Entry en{e[0] ? e[0] : 256, e[1] ? e[1] : 256, {le16(e + 4), le16(e + 6)}, le32(e + 8), le32(e + 12)};
        if (en.offset > data.size() || en.size > data.size() - en.offset)
            throw CursorError("cursor image " + std::to_string(i) + " lies beyond the end of the file");
        entries.push_back(en);
    }
    for (const Entry& e : entries) {
        if (e.width == preferredSize && e.height == preferredSize) {
            chosen = &e;
            break;
        }
        if (!chosen || e.width * e.height > chosen->width * chosen->height) chosen = &e;
    }

    const std::span<const uint8_t> img = data.subspan(chosen->offset, chosen->size);
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const bool png = img.size() >= 8 && std::memcmp(img.data(), kPngSignature, 8) == 0;
    CursorImage out{png ? decodePngImage(img) : decodeDibImage(img), chosen->hotSpot};
    out.hotSpot.x = std::min(out.hotSpot.x, out.image.width() - 1);
    out.hotSpot.y = std::min(out.hotSpot.y, out.image.height() - 1);
    return out;
}

CursorImage loadCursorFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw CursorError("cannot read cursor file '" + path + "'");
    if (size > kMaxFile) throw CursorError("cursor file '" + path + "' is too large");
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.eof() && in.fail()) throw CursorError("cannot read cursor file '" + path + "'");
    try {
        return parseCursor(bytes);
    } catch (const CursorError& e) {
        throw CursorError("'" + path + "': " + e.what());
    }
}

std::vector<uint8_t> writeCursor(const gfx::Surface& image, gfx::Point hotSpot) {
    const int w = image.width(), h = image.height();
    if (image.format() != gfx::PixelFormat::Rgb32) throw CursorError("a cursor is written from a 32-bit image");
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) throw CursorError("a cursor is 1 to 256 pixels a side");
    if (hotSpot.x < 0 || hotSpot.y < 0 || hotSpot.x >= w || hotSpot.y >= h)
        throw CursorError("cursor hot spot lies outside the image");
    const size_t xorSize = static_cast<size_t>(w) * 4 * static_cast<size_t>(h);
    const size_t andStride = static_cast<size_t>((w + 31) / 32) * 4;
    const size_t andSize = andStride * static_cast<size_t>(h);
    const uint32_t imageSize = static_cast<uint32_t>(40 + xorSize + andSize);

    std::vector<uint8_t> v;
    appendLe16(v, 0);
    appendLe16(v, 2);  // cursor
    appendLe16(v, 1);
    v.push_back(static_cast<uint8_t>(w & 0xFF));
    v.push_back(static_cast<uint8_t>(h & 0xFF));
    v.push_back(0);  // colour count: not a palette image
    v.push_back(0);
    appendLe16(v, static_cast<uint32_t>(hotSpot.x));
    appendLe16(v, static_cast<uint32_t>(hotSpot.y));
    appendLe32(v, imageSize);
    appendLe32(v, 22);

    appendLe32(v, 40);
    appendLe32(v, static_cast<uint32_t>(w));
    appendLe32(v, static_cast<uint32_t>(2 * h));
    appendLe16(v, 1);
    appendLe16(v, 32);
    appendLe32(v, 0);
    appendLe32(v, static_cast<uint32_t>(xorSize + andSize));
    for (int i = 0; i < 4; ++i) appendLe32(v, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // Fully transparent pixels are stored black, so the mask alone gives the same cursor.
            const uint8_t* px = row + x * 4;
            if (px[3] == 0) {
                v.insert(v.end(), {0, 0, 0, 0});
            } else {
                v.insert(v.end(), px, px + 4);
            }
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> mask(andStride, 0);
        const uint8_t* row = image.scanLine(y);
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3] == 0) mask[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        v.insert(v.end(), mask.begin(), mask.end());
    }
    return v;
}

}  // namespace sys
