#pragma once
// The media library's contents: the 45 resources the game reads, each with its type, size and
// the painter or synthesiser that makes it, and the build of "Media.dll" from them. Any
// resource can be replaced by a file of one's own (see docs/MEDIA.md).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/mkmedia/Canvas.h"

namespace media {

enum class MediaType { Wave, Jpeg, Bitmap };

struct MediaItem {
    std::string name;
    MediaType type;
    int width = 0, height = 0;  // pictures and bitmaps: the size the game shows
    bool keyed = false;         // a button glyph: its bottom-left pixel is the transparent colour
};

// The 45 resources, in the order the library lists them.
const std::vector<MediaItem>& mediaItems();

// The transparent colour of the button glyphs, and the button face their soft edges are
// blended against (the skin's steel).
inline constexpr COLORREF kGlyphKey = RGB(255, 0, 255);
inline constexpr COLORREF kGlyphFace = RGB(200, 204, 212);
inline constexpr int kJpegQuality = 92;

struct BuiltItem {
    const MediaItem* item = nullptr;
    std::vector<uint8_t> bytes;  // the resource's data as stored in the library
    std::string source;          // "painted", "synthesised" or the replacement file's path
};

struct BuildOptions {
    // A folder of replacements: NAME.jpg for a JPEG picture, NAME.bmp for a bitmap, NAME.wav for
    // a sound (names as in the table, any case). Empty: none.
    std::string overrideDir;
    // Progress lines (one per resource); may be empty.
    std::function<void(const std::string&)> log;
};

// Makes every resource. Throws std::runtime_error when a replacement file is unusable (wrong
// size, not a JPEG/bitmap/WAVE image).
std::vector<BuiltItem> buildMedia(const BuildOptions& options = {});

// The resource-only DLL holding the resources.
std::vector<uint8_t> mediaLibrary(const std::vector<BuiltItem>& items);

// A painted glyph keyed for the skinned button: fully transparent pixels become kGlyphKey, the
// rest are blended over kGlyphFace.
gfx::Surface keyGlyph(const Canvas& glyph);

}  // namespace media
