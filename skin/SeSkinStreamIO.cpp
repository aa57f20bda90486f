#include "skin/SeSkinStreamIO.h"

#include <cstring>

#include "framework/Format.h"
#include "skin/SeBitmap.h"

namespace {
constexpr int64_t kPiece = 64 * 1024;
}

int32_t ReadSkinInt(TStream& stream) {
    uint8_t b[4];
    stream.ReadBuffer(b, 4);
    return static_cast<int32_t>(uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) |
                                (uint32_t{b[3]} << 24));
}

void WriteSkinInt(TStream& stream, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    stream.WriteBuffer(b, 4);
}

std::vector<uint8_t> ReadSkinBlock(TStream& stream, int64_t count) {
    if (count < 0) throw EReadError();
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(count < kPiece ? count : kPiece));
    while (static_cast<int64_t>(out.size()) < count) {
        const int64_t n = std::min<int64_t>(kPiece, count - static_cast<int64_t>(out.size()));
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(n));
        stream.ReadBuffer(out.data() + at, n);
    }
    return out;
}

AnsiString ReadSkinString(TStream& stream) {
    const int32_t n = ReadSkinInt(stream);
    if (n < 0) throw EReadError(Format("Invalid string length %d in skin stream", {n}));
    const std::vector<uint8_t> bytes = ReadSkinBlock(stream, n);
    return AnsiString(bytes.begin(), bytes.end());
}

void WriteSkinString(TStream& stream, const AnsiString& value) {
    if (value.size() > INT32_MAX) throw EWriteError();
    WriteSkinInt(stream, static_cast<int32_t>(value.size()));
    stream.WriteBuffer(value.data(), static_cast<int64_t>(value.size()));
}

void ReadBitmapRecord(TStream& stream, TseBitmap& bitmap) {
    const AnsiString name = ReadSkinString(stream);
    const int32_t width = ReadSkinInt(stream);
    const int32_t height = ReadSkinInt(stream);
    const bool bottomUp = height <= 0;
    const int64_t w = width < 0 ? -int64_t{width} : width, h = height < 0 ? -int64_t{height} : height;
    if (w > kMaxSkinBitmapSide || h > kMaxSkinBitmapSide || w * h > kMaxSkinBitmapPixels)
        throw EReadError(Format("Skin bitmap \"%s\" is too large (%d x %d)", {name, width, height}));
    bitmap.SetName(name);
    if (w != 0 && h != 0) {
        // The pixels are read before the section is made, so a short stream allocates nothing big.
        const std::vector<uint8_t> pixels = ReadSkinBlock(stream, w * h * 4);
        bitmap.SetSize(static_cast<int>(w), static_cast<int>(h));
        if (bitmap.Width() == w && bitmap.Height() == h) {
            std::memcpy(bitmap.Bits(), pixels.data(), pixels.size());
            if (bottomUp) bitmap.FlipVertical();
        }
    }
    bitmap.UpdateAlphaFlag();
    if (!bitmap.HasPartialAlpha()) bitmap.ReplaceKeyColor(se::kKeyColor);
}

void WriteBitmapRecord(TStream& stream, const TseBitmap& bitmap) {
    WriteSkinString(stream, bitmap.Name());
    WriteSkinInt(stream, bitmap.Width());
    WriteSkinInt(stream, bitmap.Height());
    if (!bitmap.IsEmpty())
        stream.WriteBuffer(bitmap.Bits(), static_cast<int64_t>(bitmap.PixelCount() * sizeof(se::Pixel)));
}
