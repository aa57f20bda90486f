#pragma once
// Small pictures for the codec tests and the fuzz seeds: deterministic surfaces, and JPEG and PNG
// files in the variants our own encoders do not write (greyscale, CMYK, progressive, palette,
// 16-bit, interlaced), made with libjpeg and libpng directly.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "platform/gfx/Surface.h"

namespace codec_fixtures {

using gfx::PixelFormat;
using gfx::Surface;
using Bytes = std::vector<uint8_t>;

inline uint32_t hashXY(int x, int y) {
    uint32_t v = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    return v ^ (v >> 12);
}

// Every pixel a different-looking raw value (the fourth byte of 32-bit pixels included), and for
// indexed formats a palette of distinct colours with non-zero reserved bytes.
inline Surface noise(int width, int height, PixelFormat format, bool bottomUp = false) {
    Surface s(width, height, format, bottomUp);
    const int bpp = s.bpp();
    const uint32_t mask = bpp == 32 ? 0xFFFFFFFFu : (1u << bpp) - 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.setRawPixel(x, y, hashXY(x, y) & mask);
    for (size_t i = 0; i < s.palette().size(); ++i) {
        const uint32_t v = hashXY(static_cast<int>(i), 77);
        s.palette()[i] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(i)};
    }
    return s;
}

// A smooth picture, the kind JPEG is made for.
inline Surface gradient(int width, int height, PixelFormat format = PixelFormat::Rgb24) {
    Surface s(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.setPixel(x, y,
                       RGB(static_cast<uint8_t>(x * 255 / (width - 1)), static_cast<uint8_t>(y * 255 / (height - 1)),
                           static_cast<uint8_t>(128 + (x - y) / 2)));
    s.takeDirty();
    return s;
}

inline bool sameBytes(const Surface& a, const Surface& b) {
    return a.width() == b.width() && a.height() == b.height() && a.format() == b.format() &&
           a.bottomUp() == b.bottomUp() && a.byteSize() == b.byteSize() &&
           std::memcmp(a.bits(), b.bits(), a.byteSize()) == 0 && a.palette() == b.palette();
}

// Largest difference of any colour channel between two pictures of the same size.
inline int maxChannelDiff(const Surface& a, const Surface& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const COLORREF p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
        }
    return worst;
}

inline void add16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void add32(Bytes& b, uint32_t v) {
    add16(b, v);
    add16(b, v >> 16);
}
inline void set32(Bytes& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BITMAPINFOHEADER (or a longer header padded with zeros up to headerSize).
inline Bytes infoHeader(int32_t width, int32_t height, int bitCount, uint32_t compression, uint32_t colorsUsed = 0,
                        uint32_t headerSize = 40) {
    Bytes b;
    add32(b, headerSize);
    add32(b, static_cast<uint32_t>(width));
    add32(b, static_cast<uint32_t>(height));
    add16(b, 1);
    add16(b, static_cast<uint32_t>(bitCount));
    add32(b, compression);
    add32(b, 0);  // image size
    add32(b, 0);
    add32(b, 0);  // resolution
    add32(b, colorsUsed);
    add32(b, 0);
    b.resize(headerSize, 0);
    return b;
}

inline Bytes withFileHeader(const Bytes& dib, uint32_t bitsOffset) {
    Bytes b{'B', 'M'};
    add32(b, static_cast<uint32_t>(14 + dib.size()));
    add32(b, 0);
    add32(b, bitsOffset);
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

struct JpegSpec {
    int width = 16, height = 16;
    int components = 3;               // 1 grey, 3 RGB, 4 CMYK
    J_COLOR_SPACE inSpace = JCS_RGB;  // JCS_GRAYSCALE, JCS_RGB, JCS_CMYK
    bool progressive = false;
    bool adobeMarker = true;  // CMYK only: false writes plain (non-inverted) CMYK
    int restartRows = 0;
    int quality = 95;
};

// Samples in the input colour space, row after row.
inline std::vector<uint8_t> makeJpeg(const JpegSpec& plan, const std::vector<uint8_t>& samples) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(plan.width);
    c.image_height = static_cast<JDIMENSION>(plan.height);
    c.input_components = plan.components;
    c.in_color_space = plan.inSpace;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, plan.quality, TRUE);
    if (plan.inSpace == JCS_CMYK) c.write_Adobe_marker = plan.adobeMarker;
    if (plan.progressive) jpeg_simple_progression(&c);
    c.restart_in_rows = plan.restartRows;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(samples.data()) + c.next_scanline * plan.width * plan.components;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

struct PngSpec {
    int width = 8, height = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette{};
    std::vector<uint8_t> paletteAlpha{};        // tRNS for palette images
    const png_color_16* transparent = nullptr;  // tRNS for grey and RGB images
};

// Rows already packed as the PNG stores them (big-endian 16-bit samples, high bits first).
inline std::vector<uint8_t> makePng(const PngSpec& plan, const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), d, d + n);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, static_cast<png_uint_32>(plan.width), static_cast<png_uint_32>(plan.height), plan.bitDepth,
                 plan.colorType, plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!plan.palette.empty()) png_set_PLTE(png, info, plan.palette.data(), static_cast<int>(plan.palette.size()));
    if (!plan.paletteAlpha.empty())
        png_set_tRNS(png, info, plan.paletteAlpha.data(), static_cast<int>(plan.paletteAlpha.size()), nullptr);
    if (plan.transparent) png_set_tRNS(png, info, nullptr, 0, plan.transparent);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> pointers(static_cast<size_t>(plan.height));
    for (int y = 0; y < plan.height; ++y)
        pointers[static_cast<size_t>(y)] = const_cast<uint8_t*>(rows.data()) + y * rowBytes;
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace codec_fixtures
