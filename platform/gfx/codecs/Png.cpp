#include "platform/gfx/codecs/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace gfx {
namespace {

// libpng reports errors through onError, which must not return: it longjmps back to the setjmp
// of the phase that is running. The frames it skips are libpng's (C) and the phase functions
// below, which keep only plain data; the C++ exception is raised once the phase has returned.
struct ErrorSink {
    char message[256] = "";
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

[[noreturn]] void raise(const char* message) {
    throw ImageError(std::string("PNG: ") + message);
}

struct Reader {
    ErrorSink sink;
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0, pos = 0;

    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void readData(png_structp png, png_bytep out, size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->size - r->pos < length) png_error(png, "data ends early");
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
}

struct Header {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
};

// Phase 1: the signature and every chunk before the image data.
bool readHeader(Reader& r, const ImageLimits& limits, Header& h) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, readData);
    png_set_user_limits(r.png, static_cast<png_uint_32>(limits.maxSide), static_cast<png_uint_32>(limits.maxSide));
    png_read_info(r.png, r.info);
    png_get_IHDR(r.png, r.info, &h.width, &h.height, &h.bitDepth, &h.colorType, nullptr, nullptr, nullptr);
    return true;
}

// Phase 2: everything to 8-bit blue, green, red, alpha (or filler 0), into the given rows.
bool readPixels(Reader& r, const Header& h, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    const bool transparency = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    const bool alpha = (h.colorType & PNG_COLOR_MASK_ALPHA) || transparency;
    if (h.colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (h.colorType == PNG_COLOR_TYPE_GRAY && h.bitDepth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
    if (transparency) png_set_tRNS_to_alpha(r.png);
    if (h.bitDepth == 16) png_set_scale_16(r.png);
    if (!(h.colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(r.png);
    png_set_bgr(r.png);
    if (!alpha) png_set_filler(r.png, 0, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(h.width) * 4) png_error(r.png, "unexpected row size");
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h.height; ++y) png_read_row(r.png, rows[y], nullptr);
    // No png_read_end: all rows are in, and chunks after them cannot change the picture.
    return true;
}

struct Writer {
    ErrorSink sink;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t>* out = nullptr;

    ~Writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void writeData(png_structp png, png_bytep data, size_t length) {
    auto* w = static_cast<Writer*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        w->out->insert(w->out->end(), data, data + length);
    } catch (...) {
        ok = false;
    }
    if (!ok) png_error(png, "out of memory");
}

void flushData(png_structp) {}

bool compress(Writer& w, const Surface& s, bool withAlpha) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w, writeData, flushData);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(s.width()), static_cast<png_uint_32>(s.height()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    png_set_bgr(w.png);
    if (s.format() == PixelFormat::Rgb32 && !withAlpha) png_set_filler(w.png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < s.height(); ++y) png_write_row(w.png, const_cast<png_bytep>(s.scanLine(y)));
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

Surface decodePng(std::span<const uint8_t> data, const ImageLimits& limits) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) raise("not a PNG file (bad signature)");
    Reader r;
    r.data = data.data();
    r.size = data.size();
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r.sink, onError, onWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.png || !r.info) throw std::bad_alloc();

    Header h;
    if (!readHeader(r, limits, h)) raise(r.sink.message);
    checkImageSize("PNG", h.width, h.height, limits);
    Surface surface(static_cast<int>(h.width), static_cast<int>(h.height), PixelFormat::Rgb32);
    std::vector<png_bytep> rows(h.height);
    for (png_uint_32 y = 0; y < h.height; ++y) rows[y] = surface.scanLine(static_cast<int>(y));
    if (!readPixels(r, h, rows.data())) raise(r.sink.message);
    return surface;
}

std::vector<uint8_t> encodePng(const Surface& surface, bool withAlpha) {
    if (surface.width() <= 0 || surface.height() <= 0) raise("cannot encode an empty image");
    const Surface* source = &surface;
    std::unique_ptr<Surface> converted;
    if (surface.format() != PixelFormat::Rgb24 && surface.format() != PixelFormat::Rgb32) {
        converted = std::make_unique<Surface>(surface.width(), surface.height(), PixelFormat::Rgb24);
        convertCopy(surface, surface.bounds(), *converted, {0, 0});
        source = converted.get();
    }
    std::vector<uint8_t> out;
    Writer w;
    w.out = &out;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w.sink, onError, onWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) throw std::bad_alloc();
    if (!compress(w, *source, withAlpha && source->format() == PixelFormat::Rgb32)) raise(w.sink.message);
    return out;
}

bool savePng(const Surface& surface, const std::string& path, bool withAlpha) {
    std::vector<uint8_t> bytes;
    try {
        bytes = encodePng(surface, withAlpha);
    } catch (const ImageError&) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

Surface loadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ImageError("PNG: cannot open " + path);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw ImageError("PNG: cannot read " + path);
    return decodePng(bytes);
}

}  // namespace gfx
