#include "platform/gfx/DibLayout.h"

#include <cstring>

namespace gfx {

bool readDibLayout(const BITMAPINFO* bmi, UINT usage, const DcState* st, DibLayout& out) {
    if (!bmi) return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < 40 || h.biSize > 1024 || h.biPlanes != 1) return false;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
    const auto* after = reinterpret_cast<const uint8_t*>(bmi) + h.biSize;
    PixelFormat f;
    if (!formatFromBitCount(h.biBitCount, f) || h.biBitCount == 15) return false;
    if (h.biCompression == BI_BITFIELDS) {
        DWORD masks[3];
        // A 40-byte header is followed by the masks; the larger headers hold them at offset 40.
        std::memcpy(masks, h.biSize >= 52 ? reinterpret_cast<const uint8_t*>(bmi) + 40 : after, sizeof masks);
        if (h.biSize == 40) after += sizeof masks;
        if (h.biBitCount == 16 && masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
            f = PixelFormat::Rgb565;
        else if (h.biBitCount == 16 && masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F)
            f = PixelFormat::Rgb555;
        else if (h.biBitCount == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF)
            f = PixelFormat::Rgb32;
        else
            return false;
    } else if (h.biCompression != BI_RGB) {
        return false;
    }
    out.width = h.biWidth;
    out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    out.bottomUp = h.biHeight > 0;
    out.format = f;
    out.palette.clear();
    if (isIndexed(f)) {
        const uint32_t full = 1u << bitsPerPixel(f);
        const uint32_t n = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
        out.palette.resize(full);
        if (usage == DIB_PAL_COLORS) {
            const PaletteObject* pal = st ? Gdi::instance().palette(st->palette) : nullptr;
            for (uint32_t i = 0; i < n; ++i) {
                uint16_t idx;
                std::memcpy(&idx, after + 2 * i, 2);
                if (pal && idx < pal->entries.size()) out.palette[i] = pal->entries[idx];
            }
        } else {
            for (uint32_t i = 0; i < n; ++i) {
                RGBQUAD q;
                std::memcpy(&q, after + 4 * i, 4);
                out.palette[i] = Bgra{q.rgbBlue, q.rgbGreen, q.rgbRed, 0};
            }
        }
    }
    return true;
}

// A surface holding a copy of caller-laid-out DIB bits (rows padded to 32 bits).
Surface surfaceFromDibBits(const DibLayout& l, const void* bits) {
    Surface s(l.width, l.height, l.format, l.bottomUp);
    if (isIndexed(l.format)) s.palette() = l.palette;
    std::memcpy(s.bits(), bits, s.byteSize());
    return s;
}

std::vector<Bgra> systemPalette() {
    // The 20 static colours at both ends, a 6x6x6 colour cube and a grey ramp between them.
    std::vector<Bgra> pal(256);
    const PaletteObject* def = Gdi::instance().palette(Gdi::instance().stock(15));
    for (int i = 0; i < 10; ++i) {
        pal[static_cast<size_t>(i)] = def->entries[static_cast<size_t>(i)];
        pal[static_cast<size_t>(246 + i)] = def->entries[static_cast<size_t>(10 + i)];
    }
    int k = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                pal[static_cast<size_t>(k++)] =
                    Bgra{static_cast<uint8_t>(b * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(r * 51), 0};
    for (int i = 0; k < 246; ++i, ++k) {
        const auto v = static_cast<uint8_t>(8 + i * 12);
        pal[static_cast<size_t>(k)] = Bgra{v, v, v, 0};
    }
    return pal;
}

}  // namespace gfx
