#include "platform/gfx/codecs/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace gfx {
namespace {

// A progressive file may split its coefficients into any number of scans, each of which walks the
// whole coefficient buffer: a small file of thousands of scans takes minutes. Real encoders write
// about ten.
constexpr int kMaxScans = 500;
// Upper bound for libjpeg's whole-image buffers (progressive and multi-scan files); the size
// limits keep honest files far below it.
constexpr long kMaxMemory = 1L << 30;

// libjpeg reports errors by calling error_exit, which must not return. Ours longjmps back to the
// setjmp of the phase that is running. The frames it skips are libjpeg's (C) and the phase
// functions below, which keep only plain data, so nothing that needs a destructor is skipped;
// the C++ exception is raised once the phase function has returned.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to the whole manager
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
};

ErrorManager& errorManager(j_common_ptr cinfo) {
    return *reinterpret_cast<ErrorManager*>(cinfo->err);
}

[[noreturn]] void failWith(j_common_ptr cinfo, const char* message) {
    ErrorManager& err = errorManager(cinfo);
    std::snprintf(err.message, sizeof err.message, "%s", message);
    std::longjmp(err.jump, 1);
}

[[noreturn]] void onError(j_common_ptr cinfo) {
    ErrorManager& err = errorManager(cinfo);
    err.pub.format_message(cinfo, err.message);
    std::longjmp(err.jump, 1);
}

// Warnings (level -1) are kept, not printed: a truncated file still gives a picture.
void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace output
    ErrorManager& err = errorManager(cinfo);
    if (err.pub.num_warnings++ == 0) err.pub.format_message(cinfo, err.warning);
}

void onProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        failWith(cinfo, "too many scans in the image");
}

void initErrorManager(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    err.message[0] = err.warning[0] = '\0';
}

struct Decoder {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};
    bool created = false;

    Decoder() {
        initErrorManager(err);
        cinfo.err = &err.pub;
        progress.progress_monitor = onProgress;
    }
    ~Decoder() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
};

[[noreturn]] void raise(const char* message) {
    throw ImageError(std::string("JPEG: ") + message);
}

// Phase 1: everything up to the first scan. Returns false after an error (message in d.err).
bool readHeader(Decoder& d, const uint8_t* data, size_t size) {
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    d.cinfo.progress = &d.progress;
    d.cinfo.mem->max_memory_to_use = kMaxMemory;
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d.cinfo, TRUE);
    return true;
}

inline uint8_t mul255(unsigned a, unsigned b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// CMYK (and YCCK, which libjpeg turns into CMYK) to blue, green, red. Adobe's files store the
// inks inverted (0 = full ink); others store them plainly.
void cmykToBgr(const uint8_t* in, uint8_t* out, int width, int outBytes, bool inverted) {
    for (int x = 0; x < width; ++x, in += 4, out += outBytes) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[0] = mul255(y, k);
        out[1] = mul255(m, k);
        out[2] = mul255(c, k);
        if (outBytes == 4) out[3] = 0;
    }
}

// Phase 2: the pixels, into rows of `stride` bytes starting at `first`. `cmykRow` (4 bytes per
// pixel) is the staging row for CMYK images, null for the others.
bool readPixels(Decoder& d, uint8_t* first, size_t stride, int outBytes, uint8_t* cmykRow) {
    if (setjmp(d.err.jump)) return false;
    jpeg_start_decompress(&d.cinfo);
    const j_common_ptr common = reinterpret_cast<j_common_ptr>(&d.cinfo);
    if (d.cinfo.output_width != d.cinfo.image_width || d.cinfo.output_height != d.cinfo.image_height)
        failWith(common, "unexpected output size");
    if (d.cinfo.output_components != (cmykRow ? 4 : outBytes)) failWith(common, "unexpected output components");
    const bool inverted = d.cinfo.saw_Adobe_marker;
    const int width = static_cast<int>(d.cinfo.output_width);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        uint8_t* row = first + static_cast<size_t>(d.cinfo.output_scanline) * stride;
        JSAMPROW target = cmykRow ? cmykRow : row;
        // The memory source never suspends, so every call delivers a row (grey past a cut).
        if (jpeg_read_scanlines(&d.cinfo, &target, 1) != 1) failWith(common, "decoder returned no row");
        if (cmykRow)
            cmykToBgr(cmykRow, row, width, outBytes, inverted);
        else if (outBytes == 4)
            for (int x = 0; x < width; ++x) row[4 * x + 3] = 0;
    }
    // No jpeg_finish_decompress: all rows are in, and junk after the last scan is no reason to
    // refuse the picture.
    return true;
}

struct Encoder {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    unsigned char* out = nullptr;  // grown with malloc by libjpeg's memory destination
    unsigned long outSize = 0;
    bool created = false;

    Encoder() {
        initErrorManager(err);
        cinfo.err = &err.pub;
    }
    ~Encoder() {
        if (created) jpeg_destroy_compress(&cinfo);
        std::free(out);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool compress(Encoder& e, const Surface& s, int quality) {
    if (setjmp(e.err.jump)) return false;
    jpeg_create_compress(&e.cinfo);
    e.created = true;
    jpeg_mem_dest(&e.cinfo, &e.out, &e.outSize);
    e.cinfo.image_width = static_cast<JDIMENSION>(s.width());
    e.cinfo.image_height = static_cast<JDIMENSION>(s.height());
    const bool rgb32 = s.format() == PixelFormat::Rgb32;
    e.cinfo.input_components = rgb32 ? 4 : 3;
    e.cinfo.in_color_space = rgb32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    while (e.cinfo.next_scanline < e.cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(s.scanLine(static_cast<int>(e.cinfo.next_scanline)));
        jpeg_write_scanlines(&e.cinfo, &row, 1);
    }
    jpeg_finish_compress(&e.cinfo);
    return true;
}

}  // namespace

Surface decodeJpeg(std::span<const uint8_t> data, const JpegDecodeOptions& options) {
    if (options.format != PixelFormat::Rgb24 && options.format != PixelFormat::Rgb32)
        throw std::invalid_argument("decodeJpeg: format must be Rgb24 or Rgb32");
    if (options.warning) options.warning->clear();
    Decoder d;
    if (!readHeader(d, data.data(), data.size())) raise(d.err.message);
    checkImageSize("JPEG", d.cinfo.image_width, d.cinfo.image_height, options.limits);

    const int outBytes = options.format == PixelFormat::Rgb32 ? 4 : 3;
    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : (outBytes == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR);

    Surface surface(static_cast<int>(d.cinfo.image_width), static_cast<int>(d.cinfo.image_height), options.format);
    std::vector<uint8_t> cmykRow(cmyk ? static_cast<size_t>(surface.width()) * 4 : 0);
    if (!readPixels(d, surface.bits(), static_cast<size_t>(surface.stride()), outBytes,
                    cmyk ? cmykRow.data() : nullptr))
        raise(d.err.message);
    if (options.warning && d.err.pub.num_warnings > 0) *options.warning = d.err.warning;
    return surface;
}

Size jpegSize(std::span<const uint8_t> data) {
    const size_t n = data.size();
    if (n < 2 || data[0] != 0xFF || data[1] != 0xD8) raise("not a JPEG file (no start-of-image marker)");
    size_t pos = 2;
    for (;;) {
        // Like libjpeg, step over junk and fill bytes before a marker.
        while (pos < n && data[pos] != 0xFF) ++pos;
        while (pos < n && data[pos] == 0xFF) ++pos;
        if (pos >= n) raise("data ends before the frame header");
        const uint8_t marker = data[pos++];
        if (marker == 0x00) continue;                                        // a stuffed zero is junk, not a marker
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length field
        if (marker == 0xD9 || marker == 0xDA) raise("no frame header before the image data");
        if (n - pos < 2) raise("data ends inside a marker");
        // libjpeg reads a length below 2 as an empty segment; so do we.
        const size_t length = std::max<size_t>(2, static_cast<size_t>(data[pos] << 8 | data[pos + 1]));
        if (length > n - pos) raise("marker segment runs past the end of the data");
        // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 8) raise("frame header is too short");
            const int height = data[pos + 3] << 8 | data[pos + 4];
            const int width = data[pos + 5] << 8 | data[pos + 6];
            if (width == 0 || height == 0) raise("frame header gives an empty image");
            return {width, height};
        }
        pos += length;
    }
}

std::vector<uint8_t> encodeJpeg(const Surface& surface, int quality) {
    if (surface.width() <= 0 || surface.height() <= 0) raise("cannot encode an empty image");
    const Surface* source = &surface;
    std::unique_ptr<Surface> converted;
    if (surface.format() != PixelFormat::Rgb24 && surface.format() != PixelFormat::Rgb32) {
        converted = std::make_unique<Surface>(surface.width(), surface.height(), PixelFormat::Rgb24);
        convertCopy(surface, surface.bounds(), *converted, {0, 0});
        source = converted.get();
    }
    Encoder e;
    if (!compress(e, *source, std::clamp(quality, 1, 100))) raise(e.err.message);
    return std::vector<uint8_t>(e.out, e.out + e.outSize);
}

}  // namespace gfx
