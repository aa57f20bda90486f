#include "platform/gfx/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <tuple>

#include "platform/gfx/FontLibrary.h"
#include FT_TRUETYPE_TABLES_H

namespace gfx {

FT_Library freeTypeLibrary() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

namespace {

FcConfig* fontConfig() {
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

std::string asciiLower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Our font substitutes: Windows face names to families of the Debian font packages the game
// installs (metric-compatible where such a family exists).
struct Substitute {
    const char* name;
    std::vector<std::string> families;
};
const std::vector<Substitute>& substituteTable() {
    static const std::vector<Substitute> table = {
        // The game ships its informal face as comic.ttf; without it, another informal face.
        {"Comic Sans MS", {"@comic.ttf", "Comic Neue", "Comfortaa", "Andika", "DejaVu Sans"}},
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Arial Cyr", {"Liberation Sans", "DejaVu Sans"}},
        {"Helvetica", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Shell Dlg", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Shell Dlg 2", {"DejaVu Sans"}},
        {"System", {"DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans"}},
        {"Verdana", {"DejaVu Sans"}},
        {"Segoe UI", {"DejaVu Sans"}},
        {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Courier", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Fixedsys", {"DejaVu Sans Mono"}},
        {"Lucida Console", {"DejaVu Sans Mono"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
        {"Times", {"Liberation Serif", "DejaVu Serif"}},
        {"MS Serif", {"Liberation Serif", "DejaVu Serif"}},
        {"Georgia", {"DejaVu Serif", "Liberation Serif"}},
    };
    return table;
}

constexpr const char* kDefaultFamily = "DejaVu Sans";

int openTypeWeight(FcPattern* p) {
    FcValue v;
    if (FcPatternGet(p, FC_WEIGHT, 0, &v) != FcResultMatch) return 400;
    double w = FC_WEIGHT_REGULAR;
    if (v.type == FcTypeInteger)
        w = v.u.i;
    else if (v.type == FcTypeDouble)
        w = v.u.d;
    return static_cast<int>(std::lround(FcWeightToOpenTypeDouble(w)));
}

int widthPercent(FcPattern* p) {
    FcValue v;
    if (FcPatternGet(p, FC_WIDTH, 0, &v) != FcResultMatch) return 100;
    if (v.type == FcTypeInteger) return v.u.i;
    if (v.type == FcTypeDouble) return static_cast<int>(std::lround(v.u.d));
    return 100;
}

FontSource sourceFromPattern(FcPattern* p) {
    FontSource s;
    FcChar8* file = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return s;
    s.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch) s.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch && family)
        s.family = reinterpret_cast<const char*>(family);
    s.weight = openTypeWeight(p);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    s.italic = slant != FC_SLANT_ROMAN;
    s.width = widthPercent(p);
    FcBool outline = FcTrue;
    FcPatternGetBool(p, FC_OUTLINE, 0, &outline);
    s.scalable = outline == FcTrue;
    return s;
}

// The face of a family closest to the requested style: scalable first, then the slant, then
// normal width, then the nearest weight (regular 400, bold 700).
FontSource bestStyle(const std::vector<FontSource>& faces, bool bold, bool italic) {
    const FontSource* best = nullptr;
    long bestScore = std::numeric_limits<long>::max();
    const int wantWeight = bold ? 700 : 400;
    for (const FontSource& f : faces) {
        long score = 0;
        if (!f.scalable) score += 1000000;
        if (f.italic != italic) score += 100000;
        score += std::abs(f.width - 100) * 100L;
        int dw = f.weight - wantWeight;
        // Lighter than asked for is worse than heavier for bold, and the reverse for regular.
        score += (bold ? (dw < 0 ? -dw * 2 : dw) : (dw > 0 ? dw * 2 : -dw));
        if (score < bestScore) {
            bestScore = score;
            best = &f;
        }
    }
    return best ? *best : FontSource{};
}

std::vector<FontSource> readFontFile(const std::string& path) {
    std::vector<FontSource> faces;
    FT_Library lib = freeTypeLibrary();
    if (!lib) return faces;
    FT_Face probe = nullptr;
    if (FT_New_Face(lib, path.c_str(), -1, &probe) != 0 || !probe) return faces;
    const FT_Long count = std::clamp<FT_Long>(probe->num_faces, 0, 256);
    FT_Done_Face(probe);
    for (FT_Long i = 0; i < count; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path.c_str(), i, &face) != 0 || !face) continue;
        if (face->family_name && face->num_glyphs > 0) {
            FontSource s;
            s.path = path;
            s.index = static_cast<int>(i);
            s.family = face->family_name;
            s.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
            s.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
            s.scalable = FT_IS_SCALABLE(face);
            if (auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
                os2 && os2->version != 0xFFFF) {
                if (os2->usWeightClass >= 1 && os2->usWeightClass <= 1000) s.weight = os2->usWeightClass;
                static const int widths[] = {100, 50, 62, 75, 87, 100, 112, 125, 150, 200};
                if (os2->usWidthClass >= 1 && os2->usWidthClass <= 9) s.width = widths[os2->usWidthClass];
            }
            faces.push_back(std::move(s));
        }
        FT_Done_Face(face);
    }
    return faces;
}

std::string canonicalPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
    return ec ? path : p.string();
}

}  // namespace

std::string foldFamilyName(std::string_view name) {
    std::string r;
    r.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '\t') continue;
        r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return r;
}

FontCatalog& FontCatalog::instance() {
    static FontCatalog catalog;
    return catalog;
}

int FontCatalog::addPrivateFile(const std::string& path) {
    if (path.empty()) return 0;
    const std::string canon = canonicalPath(path);
    for (PrivateFile& f : private_)
        if (f.path == canon) {
            ++f.refs;
            return static_cast<int>(f.faces.size());
        }
    std::vector<FontSource> faces = readFontFile(canon);
    if (faces.empty()) return 0;
    PrivateFile f;
    f.path = canon;
    f.fileName = asciiLower(std::filesystem::path(canon).filename().string());
    f.refs = 1;
    f.faces = std::move(faces);
    const int n = static_cast<int>(f.faces.size());
    private_.push_back(std::move(f));
    ++generation_;
    resolved_.clear();
    return n;
}

bool FontCatalog::removePrivateFile(const std::string& path) {
    const std::string canon = canonicalPath(path);
    for (auto it = private_.begin(); it != private_.end(); ++it) {
        if (it->path != canon) continue;
        if (--it->refs == 0) {
            private_.erase(it);
            ++generation_;
            resolved_.clear();
        }
        return true;
    }
    return false;
}

std::vector<std::string> FontCatalog::substitutes(std::string_view faceName) {
    const std::string key = foldFamilyName(faceName);
    for (const Substitute& s : substituteTable())
        if (foldFamilyName(s.name) == key) return s.families;
    return {};
}

const std::vector<FontSource>& FontCatalog::systemFamily(const std::string& family) {
    const std::string key = foldFamilyName(family);
    auto it = systemCache_.find(key);
    if (it != systemCache_.end()) return it->second;
    std::vector<FontSource> faces;
    if (FcConfig* config = fontConfig()) {
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_OUTLINE,
                                           static_cast<char*>(nullptr));
        if (FcFontSet* set = FcFontList(config, pat, os)) {
            for (int i = 0; i < set->nfont; ++i) {
                FontSource s = sourceFromPattern(set->fonts[i]);
                if (s) faces.push_back(std::move(s));
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(os);
        FcPatternDestroy(pat);
    }
    // fontconfig lists in no particular order; sort so that the choice does not vary between runs.
    std::sort(faces.begin(), faces.end(), [](const FontSource& a, const FontSource& b) {
        return std::tie(a.path, a.index) < std::tie(b.path, b.index);
    });
    return systemCache_.emplace(key, std::move(faces)).first->second;
}

std::vector<FontSource> FontCatalog::privateFamily(std::string_view family) const {
    std::vector<FontSource> faces;
    const std::string key = foldFamilyName(family);
    // Newest first: a later font file with the same family wins.
    for (auto it = private_.rbegin(); it != private_.rend(); ++it)
        for (const FontSource& s : it->faces)
            if (foldFamilyName(s.family) == key) faces.push_back(s);
    return faces;
}

std::vector<FontSource> FontCatalog::privateFile(std::string_view lowerFileName) const {
    for (auto it = private_.rbegin(); it != private_.rend(); ++it)
        if (it->fileName == lowerFileName) return it->faces;
    return {};
}

FontSource FontCatalog::anySystemFace() {
    FontSource s;
    FcConfig* config = fontConfig();
    if (!config) return s;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
        s = sourceFromPattern(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return s;
}

FontSource FontCatalog::resolve(std::string_view faceName, bool bold, bool italic) {
    std::string key = foldFamilyName(faceName);
    key += bold ? "|b" : "|r";
    key += italic ? "i" : "n";
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;

    // A family's faces from private files and from the system together, so that a private
    // regular face and an installed bold face of the same family both serve; on equal terms the
    // private face wins (it comes first).
    auto tryFamily = [&](const std::string& family) -> FontSource {
        std::string name = family;
        if (!name.empty() && name[0] == '@') {
            const std::vector<FontSource> inFile = privateFile(asciiLower(name.substr(1)));
            if (inFile.empty()) return {};
            name = inFile.front().family;
        }
        std::vector<FontSource> faces = privateFamily(name);
        const std::vector<FontSource>& system = systemFamily(name);
        faces.insert(faces.end(), system.begin(), system.end());
        return bestStyle(faces, bold, italic);
    };

    FontSource found;
    // The family of that very name first, then its substitutes, then the default family, then
    // anything at all.
    std::vector<std::string> chain;
    chain.emplace_back(faceName);
    for (std::string& s : substitutes(faceName)) chain.push_back(std::move(s));
    chain.emplace_back(kDefaultFamily);
    for (const std::string& family : chain) {
        if (family.empty()) continue;
        found = tryFamily(family);
        if (found) break;
    }
    if (!found) found = anySystemFace();
    resolved_.emplace(std::move(key), found);
    return found;
}

}  // namespace gfx
