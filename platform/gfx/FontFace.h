#pragma once
// A face at one pixel size and style, as a logical font asks for it: its metrics in the
// platform's terms (cell height = ascent + descent, internal leading = cell height - em height)
// and a cache of its rendered glyphs. Bold and italic are synthesised when the file has no such
// face. Glyph advances are whole pixels, as the game's text arithmetic expects.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/FontCatalog.h"
#include "platform/gfx/GdiObjects.h"

struct FT_FaceRec_;

namespace gfx {

// One rendered glyph: 8-bit coverage placed relative to the pen position on the baseline.
struct Glyph {
    int left = 0;                   // x of the first column relative to the pen
    int top = 0;                    // rows above the baseline of the first row
    int width = 0;                  // columns
    int height = 0;                 // rows
    int advance = 0;                // pen movement, pixels
    std::vector<uint8_t> coverage;  // width * height, 0 (none) .. 255 (full)
};

struct FontMetrics {
    int height = 0;  // cell height: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int emHeight = 0;  // pixels per em
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 1;  // first row of the underline, below the baseline
    int underlineThickness = 1;
    int strikeoutPosition = 0;  // first row of the strike-out line, above the baseline
    int strikeoutThickness = 1;
    bool fixedPitch = false;
};

class FontFace {
public:
    // Throws std::runtime_error when the file cannot be opened as a font.
    FontFace(const FontSource& source, const LogFont& font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontMetrics& metrics() const { return metrics_; }
    const FontSource& source() const { return source_; }
    bool syntheticBold() const { return boldStrength_ != 0; }
    bool syntheticItalic() const { return oblique_; }

    // The glyph of a Unicode character (control characters are empty and have no width).
    const Glyph& glyph(char32_t ch);
    // The glyph of a code page 1251 byte; the hot path of the ANSI text calls.
    const Glyph& ansiGlyph(uint8_t b) {
        const Glyph* g = ansi_[b];
        return g ? *g : cacheAnsi(b);
    }

private:
    const Glyph& cacheAnsi(uint8_t b);
    const Glyph& byIndex(uint32_t glyphIndex);
    void render(uint32_t glyphIndex, Glyph& out);

    FT_FaceRec_* face_ = nullptr;
    FontSource source_;
    FontMetrics metrics_;
    long boldStrength_ = 0;  // 26.6 pixels added to every outline's width
    bool oblique_ = false;
    std::array<const Glyph*, 256> ansi_{};
    // Latin and Cyrillic, the characters the game draws, without hashing.
    static constexpr char32_t kFlatRange = 0x500;
    std::array<const Glyph*, kFlatRange> flat_{};
    std::unordered_map<char32_t, const Glyph*> byChar_;
    std::unordered_map<uint32_t, std::unique_ptr<Glyph>> byIndex_;
};

// Sized faces for logical fonts, shared and kept while in use; forgets everything when the set
// of private fonts changes.
class FontCache {
public:
    static FontCache& instance();
    // Null only when no font at all can be opened.
    std::shared_ptr<FontFace> face(const LogFont& font);
    void clear() { faces_.clear(); }

private:
    FontCache() = default;
    std::unordered_map<std::string, std::shared_ptr<FontFace>> faces_;
    uint64_t generation_ = 0;
};

}  // namespace gfx
