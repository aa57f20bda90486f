#include "tools/mkmedia/Typeface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <stdexcept>

#include "platform/gfx/FontLibrary.h"

namespace media {

namespace {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(v);
        i += n;
    }
    return out;
}

std::string findFontFile(std::string_view family, std::string_view style) {
    // A configuration of our own, released after the look-up (the few faces are cached).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    const std::string fam(family), sty(style);
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_STYLE, FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(config, pat, os);
    std::string found;
    for (int i = 0; set && i < set->nfont && found.empty(); ++i) {
        FcChar8* file = nullptr;
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_STYLE, k, &file) == FcResultMatch; ++k) {
            if (sty == reinterpret_cast<const char*>(file)) {
                FcChar8* path = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
                    found = reinterpret_cast<const char*>(path);
                break;
            }
        }
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    return found;
}

// Outline walker: FreeType's font units (y up) into a path.
struct Walk {
    Path* path;
    double scale, x, y;
    Vec2 map(const FT_Vector* v) const { return {x + v->x * scale, y - v->y * scale}; }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    const Vec2 p = w->map(to);
    w->path->close();
    w->path->moveTo(p.x, p.y);
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    const Vec2 p = w->map(to);
    w->path->lineTo(p.x, p.y);
    return 0;
}
int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    const Vec2 a = w->map(c), p = w->map(to);
    w->path->quadTo(a.x, a.y, p.x, p.y);
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    const Vec2 a = w->map(c1), b = w->map(c2), p = w->map(to);
    w->path->cubicTo(a.x, a.y, b.x, b.y, p.x, p.y);
    return 0;
}

}  // namespace

const Typeface& Typeface::get(std::string_view family, std::string_view style, std::string_view package) {
    static std::map<std::string, std::unique_ptr<Typeface>> cache;
    const std::string key = std::string(family) + "/" + std::string(style);
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;
    const std::string path = findFontFile(family, style);
    if (path.empty())
        throw std::runtime_error("font \"" + key + "\" is not installed; install the Debian package " +
                                 std::string(package) + " (scripts/setup)");
    auto face = std::unique_ptr<Typeface>(new Typeface(path));
    const Typeface& ref = *face;
    cache.emplace(key, std::move(face));
    return ref;
}

const Typeface& Typeface::rounded() {
    return get("Comfortaa", "Bold", "fonts-comfortaa");
}
const Typeface& Typeface::roundedLight() {
    return get("Comfortaa", "Regular", "fonts-comfortaa");
}
const Typeface& Typeface::sans() {
    return get("DejaVu Sans", "Bold", "fonts-dejavu-core");
}
const Typeface& Typeface::serif() {
    return get("DejaVu Serif", "Bold", "fonts-dejavu-core");
}

Typeface::Typeface(const std::string& path) : path_(path) {
    if (FT_New_Face(gfx::freeTypeLibrary(), path.c_str(), 0, &face_) != 0 || !face_)
        throw std::runtime_error("cannot open font file " + path);
}

Typeface::~Typeface() {
    if (face_) FT_Done_Face(face_);
}

Path Typeface::text(std::string_view utf8, double size, double x, double baseline, double tracking) const {
    Path path;
    const double scale = size / face_->units_per_EM;
    FT_UInt prev = 0;
    for (char32_t ch : decodeUtf8(utf8)) {
        const FT_UInt gi = FT_Get_Char_Index(face_, ch);
        if (prev && gi && FT_HAS_KERNING(face_)) {
            FT_Vector k{};
            if (FT_Get_Kerning(face_, prev, gi, FT_KERNING_UNSCALED, &k) == 0) x += k.x * scale;
        }
        if (FT_Load_Glyph(face_, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
            face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            Walk w{&path, scale, x, baseline};
            FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
            FT_Outline_Decompose(&face_->glyph->outline, &funcs, &w);
            path.close();
            x += face_->glyph->advance.x * scale + tracking;
        }
        prev = gi;
    }
    return path;
}

double Typeface::advance(std::string_view utf8, double size, double tracking) const {
    const double scale = size / face_->units_per_EM;
    double x = 0;
    FT_UInt prev = 0;
    bool any = false;
    for (char32_t ch : decodeUtf8(utf8)) {
        const FT_UInt gi = FT_Get_Char_Index(face_, ch);
        if (prev && gi && FT_HAS_KERNING(face_)) {
            FT_Vector k{};
            if (FT_Get_Kerning(face_, prev, gi, FT_KERNING_UNSCALED, &k) == 0) x += k.x * scale;
        }
        if (FT_Load_Glyph(face_, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            x += face_->glyph->advance.x * scale + tracking;
            any = true;
        }
        prev = gi;
    }
    return any ? x - tracking : 0;
}

Path Typeface::centred(std::string_view utf8, double size, double cx, double baseline, double tracking) const {
    return text(utf8, size, cx - advance(utf8, size, tracking) / 2, baseline, tracking);
}

double Typeface::capHeight(double size) const {
    const FT_UInt gi = FT_Get_Char_Index(face_, U'Н');
    if (FT_Load_Glyph(face_, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return size * 0.7;
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    return box.yMax * size / face_->units_per_EM;
}

}  // namespace media
