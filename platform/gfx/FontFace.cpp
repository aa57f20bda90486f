#include "platform/gfx/FontFace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/gfx/Cp1251.h"
#include "platform/gfx/FontLibrary.h"
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace gfx {

namespace {

// Hostile or careless heights must not make glyph bitmaps of unbounded size.
constexpr int kMaxEm = 400;
constexpr int kDefaultCellHeight = 16;

const Glyph& emptyGlyph() {
    static const Glyph g;
    return g;
}

int roundDiv(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

FontFace::FontFace(const FontSource& source, const LogFont& font) : source_(source) {
    FT_Library lib = freeTypeLibrary();
    FT_Face face = nullptr;
    if (!lib || source.path.empty() || FT_New_Face(lib, source.path.c_str(), source.index, &face) != 0 || !face)
        throw std::runtime_error("Cannot open font file '" + source.path + "'");
    face_ = face;

    const int requested = font.height == 0 ? kDefaultCellHeight : font.height;
    FontMetrics& m = metrics_;
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        const double upem = face->units_per_EM;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        // The cell is the Windows ascent and descent of the OS/2 table when present.
        double asc = face->ascender, desc = -face->descender;
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
            asc = os2->usWinAscent;
            desc = os2->usWinDescent;
        }
        if (asc + desc <= 0) asc = upem * 0.8, desc = upem * 0.2;
        int em = requested < 0 ? -requested : roundDiv(requested * upem / (asc + desc));
        em = std::clamp(em, 1, kMaxEm);
        const double scale = em / upem;
        const double avgUnits =
            (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) ? os2->xAvgCharWidth : upem / 2;
        int emX = em;
        if (font.width > 0) emX = std::clamp(roundDiv(em * font.width / (avgUnits * scale)), 1, kMaxEm * 4);
        if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(emX), static_cast<FT_UInt>(em)) != 0)
            throw std::runtime_error("Cannot size font '" + source.family + "'");
        const double scaleX = static_cast<double>(emX) / upem;

        m.emHeight = em;
        m.ascent = roundDiv(asc * scale);
        m.descent = roundDiv(desc * scale);
        if (requested > 0 && requested <= kMaxEm * 2) m.descent = std::max(0, requested - m.ascent);
        m.height = m.ascent + m.descent;
        m.internalLeading = std::max(0, m.height - em);
        if (hhea) {
            const double gap = hhea->Ascender - hhea->Descender + hhea->Line_Gap - (asc + desc);
            m.externalLeading = std::max(0, roundDiv(gap * scale));
        }
        m.aveCharWidth = font.width > 0 ? font.width : std::max(1, roundDiv(avgUnits * scaleX));
        m.maxCharWidth = std::max(m.aveCharWidth, roundDiv(face->max_advance_width * scaleX));
        m.underlineThickness = std::max(1, roundDiv(face->underline_thickness * scale));
        m.underlinePosition = std::max(1, roundDiv(-face->underline_position * scale - m.underlineThickness / 2.0));
        if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0 && os2->yStrikeoutPosition > 0) {
            m.strikeoutThickness = std::max(1, roundDiv(os2->yStrikeoutSize * scale));
            m.strikeoutPosition = roundDiv(os2->yStrikeoutPosition * scale);
        } else {
            m.strikeoutThickness = m.underlineThickness;
            m.strikeoutPosition = roundDiv(em * 0.3) + m.strikeoutThickness / 2;
        }
    } else {
        // A bitmap-only font: the strike nearest to the requested size.
        if (face->num_fixed_sizes <= 0) throw std::runtime_error("Font '" + source.family + "' has no sizes");
        const int want = std::abs(requested);
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - want) < std::abs(face->available_sizes[best].height - want))
                best = i;
        if (FT_Select_Size(face, best) != 0) throw std::runtime_error("Cannot size font '" + source.family + "'");
        const FT_Size_Metrics& sm = face->size->metrics;
        m.ascent = static_cast<int>(sm.ascender >> 6);
        m.descent = static_cast<int>(-sm.descender >> 6);
        m.height = m.ascent + m.descent;
        m.emHeight = static_cast<int>(sm.y_ppem);
        m.internalLeading = std::max(0, m.height - m.emHeight);
        m.maxCharWidth = static_cast<int>(sm.max_advance >> 6);
        m.aveCharWidth = std::max(1, m.maxCharWidth / 2);
        m.strikeoutPosition = m.emHeight * 3 / 10;
    }
    m.fixedPitch = FT_IS_FIXED_WIDTH(face);
    if (m.fixedPitch) m.aveCharWidth = m.maxCharWidth;

    if (font.weight >= 600 && source.weight < 600 && FT_IS_SCALABLE(face))
        boldStrength_ = std::max<long>(64, static_cast<long>(m.emHeight) * 64 / 24);
    oblique_ = font.italic && !source.italic && FT_IS_SCALABLE(face);
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
}

const Glyph& FontFace::glyph(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return emptyGlyph();
    if (ch < kFlatRange) {
        if (const Glyph* g = flat_[ch]) return *g;
    } else if (auto it = byChar_.find(ch); it != byChar_.end()) {
        return *it->second;
    }
    FT_UInt index = FT_Get_Char_Index(face_, ch);
    if (index == 0 && ch == 0xA0) index = FT_Get_Char_Index(face_, ' ');
    const Glyph& g = byIndex(index);
    if (ch < kFlatRange)
        flat_[ch] = &g;
    else
        byChar_.emplace(ch, &g);
    return g;
}

const Glyph& FontFace::cacheAnsi(uint8_t b) {
    const Glyph& g = glyph(cp1251::toUnicode(b));
    ansi_[b] = &g;
    return g;
}

const Glyph& FontFace::byIndex(uint32_t glyphIndex) {
    auto& slot = byIndex_[glyphIndex];
    if (!slot) {
        slot = std::make_unique<Glyph>();
        render(glyphIndex, *slot);
    }
    return *slot;
}

void FontFace::render(uint32_t glyphIndex, Glyph& out) {
    FT_Face face = face_;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 &&
        FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
    FT_Pos advance = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (boldStrength_) {
            // Widen horizontally only, as an overstruck face does, and keep the pen step whole.
            FT_Outline_EmboldenXY(&slot->outline, boldStrength_, 0);
            advance += (boldStrength_ + 32) & ~63;
        }
        if (oblique_) FT_GlyphSlot_Oblique(slot);
    }
    out.advance = static_cast<int>((advance + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A damaged font may claim any extent; a real glyph stays within a few ems.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        const FT_Pos limit = (static_cast<FT_Pos>(metrics_.emHeight) * 8 + 64) * 64;
        if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit) return;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || !bm.buffer) return;
    const unsigned side = static_cast<unsigned>(metrics_.emHeight) * 8 + 64;
    if (bm.width > side || bm.rows > side) return;  // an embedded bitmap of a damaged font
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const int levels = std::max<int>(2, bm.num_grays);
            for (int x = 0; x < out.width; ++x)
                dst[x] = levels == 256 ? row[x] : static_cast<uint8_t>(row[x] * 255 / (levels - 1));
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < out.width; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
}

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

std::shared_ptr<FontFace> FontCache::face(const LogFont& font) {
    FontCatalog& catalog = FontCatalog::instance();
    if (catalog.generation() != generation_) {
        faces_.clear();
        generation_ = catalog.generation();
    }
    const bool bold = font.weight >= 600;
    std::string key = foldFamilyName(font.faceName);
    key += '|';
    key += std::to_string(font.height);
    key += '|';
    key += std::to_string(font.width);
    key += bold ? 'b' : 'r';
    key += font.italic ? 'i' : 'n';
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;

    std::shared_ptr<FontFace> face;
    try {
        face = std::make_shared<FontFace>(catalog.resolve(font.faceName, bold, font.italic), font);
    } catch (const std::exception&) {
        // The file went away or is damaged: the default family instead.
        try {
            face = std::make_shared<FontFace>(catalog.resolve("", bold, font.italic), font);
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    // Sizes tried while fitting text come and go; faces still in use stay alive with their users.
    if (faces_.size() >= 64) faces_.clear();
    faces_.emplace(std::move(key), face);
    return face;
}

}  // namespace gfx
