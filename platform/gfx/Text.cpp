#include "platform/gfx/Text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Cp1251.h"
#include "platform/gfx/FontCatalog.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/TextPainter.h"

using namespace gfx;

namespace {

constexpr int kSystemFontIndex = 13;  // SYSTEM_FONT
constexpr size_t kFaceSize = 32;      // LF_FACESIZE, terminating zero included

DeviceContext* dcOf(HDC h) {
    return Gdi::instance().dc(h);
}

const LogFont& selectedFont(const DeviceContext& dc) {
    Gdi& gdi = Gdi::instance();
    if (const FontObject* f = gdi.font(dc.state().font)) return f->desc;
    return gdi.font(gdi.stock(kSystemFontIndex))->desc;
}

// The sized face of a font handle, remembered per handle value (handles are never reused with
// the same value) until the set of private fonts changes.
struct Binding {
    uint64_t generation = 0;
    std::shared_ptr<FontFace> face;
};

FontFace* faceOf(const DeviceContext& dc, const LogFont** fontOut) {
    static std::unordered_map<uint64_t, Binding> bindings;
    const LogFont& font = selectedFont(dc);
    if (fontOut) *fontOut = &font;
    const uint64_t gen = FontCatalog::instance().generation();
    const uint64_t key = dc.state().font.v;
    auto it = bindings.find(key);
    if (it != bindings.end() && it->second.generation == gen && Gdi::instance().font(dc.state().font))
        return it->second.face.get();
    if (bindings.size() > 512) bindings.clear();
    Binding& b = bindings[key];
    b.generation = gen;
    b.face = FontCache::instance().face(font);
    return b.face.get();
}

// Glyphs with their pen positions, relative to the start of the text.
struct Run {
    std::vector<const Glyph*> glyphs;
    std::vector<int> x;
    int width = 0;
};

Run shapeAnsi(FontFace& face, const char* text, size_t n, int extra, const int* dx) {
    Run run;
    run.glyphs.resize(n);
    run.x.resize(n);
    int pen = 0;
    for (size_t i = 0; i < n; ++i) {
        const Glyph& g = face.ansiGlyph(static_cast<uint8_t>(text[i]));
        run.glyphs[i] = &g;
        run.x[i] = pen;
        pen += dx ? dx[i] : g.advance + extra;
    }
    run.width = pen;
    return run;
}

Run shapeWide(FontFace& face, const char16_t* text, size_t n, int extra, const int* dx) {
    Run run;
    run.glyphs.reserve(n);
    run.x.reserve(n);
    int pen = 0;
    for (size_t i = 0; i < n;) {
        const size_t at = i;
        char32_t c = text[i++];
        if (c >= 0xD800 && c <= 0xDBFF && i < n && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = cp1251::kReplacement;
        const Glyph& g = face.glyph(c);
        run.glyphs.push_back(&g);
        run.x.push_back(pen);
        if (dx) {
            for (size_t k = at; k < i; ++k) pen += dx[k];
        } else {
            pen += g.advance + extra;
        }
    }
    run.width = pen;
    return run;
}

Run shapeLine(FontFace& face, const TextLine& line) {
    Run run;
    run.glyphs.reserve(line.text.size());
    for (char32_t c : line.text) run.glyphs.push_back(&face.glyph(c));
    run.x = line.x;
    run.width = line.width;
    return run;
}

struct Placement {
    int left = 0;
    int baseline = 0;
    const Rect* clip = nullptr;    // logical clip besides the context's
    const Rect* opaque = nullptr;  // ETO_OPAQUE rectangle
    const std::vector<bool>* prefixed = nullptr;
    bool prefixOnly = false;
};

void paintRun(DeviceContext& dc, FontFace& face, const LogFont& font, const Run& run, const Placement& at) {
    TextPainter painter(dc, at.clip);
    if (!painter.canDraw()) return;
    const DcState& st = dc.state();
    const FontMetrics& m = face.metrics();
    const COLORREF text = TextPainter::resolve(dc, st.textColor);
    const COLORREF back = TextPainter::resolve(dc, st.bkColor);
    if (font.quality == NONANTIALIASED_QUALITY) painter.setAntialias(false);

    if (at.opaque) painter.fill(*at.opaque, back);
    const Rect cell{at.left, at.baseline - m.ascent, at.left + run.width, at.baseline + m.descent};
    if (!at.prefixOnly) {
        if (st.bkMode == OPAQUE) painter.fill(cell, back);
        for (size_t i = 0; i < run.glyphs.size(); ++i)
            painter.glyph(*run.glyphs[i], at.left + run.x[i], at.baseline, text);
        if (font.underline) {
            const int y = at.baseline + m.underlinePosition;
            painter.fill({cell.left, y, cell.right, y + m.underlineThickness}, text);
        }
        if (font.strikeOut) {
            const int y = at.baseline - m.strikeoutPosition;
            painter.fill({cell.left, y, cell.right, y + m.strikeoutThickness}, text);
        }
    }
    if (at.prefixed) {
        const int y = at.baseline + m.underlinePosition;
        for (size_t i = 0; i < at.prefixed->size() && i < run.x.size(); ++i) {
            if (!(*at.prefixed)[i]) continue;
            const int x0 = at.left + run.x[i];
            const int x1 = at.left + (i + 1 < run.x.size() ? run.x[i + 1] : run.width);
            painter.fill({x0, y, x1, y + m.underlineThickness}, text);
        }
    }
}

// TextOut and ExtTextOut: placement by the context's text alignment, current position update.
bool outputRun(DeviceContext& dc, FontFace& face, const LogFont& font, const Run& run, int x, int y, unsigned options,
               const Rect* rect) {
    DcState& st = dc.state();
    const unsigned align = st.textAlign;
    const Point ref = (align & TA_UPDATECP) ? st.penPos : Point{x, y};
    const FontMetrics& m = face.metrics();
    Placement at;
    switch (align & TA_CENTER) {
        case TA_CENTER:
            at.left = ref.x - run.width / 2;
            break;
        case TA_RIGHT:
            at.left = ref.x - run.width;
            break;
        default:
            at.left = ref.x;
            break;
    }
    switch (align & TA_BASELINE) {
        case TA_BASELINE:
            at.baseline = ref.y;
            break;
        case TA_BOTTOM:
            at.baseline = ref.y - m.descent;
            break;
        default:
            at.baseline = ref.y + m.ascent;
            break;
    }
    at.clip = (options & ETO_CLIPPED) && rect ? rect : nullptr;
    at.opaque = (options & ETO_OPAQUE) && rect ? rect : nullptr;
    paintRun(dc, face, font, run, at);
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_LEFT) st.penPos.x = ref.x + run.width;
        if ((align & TA_CENTER) == TA_RIGHT) st.penPos.x = ref.x - run.width;
    }
    return true;
}

// ETO_OPAQUE with no text still fills its rectangle.
bool opaqueOnly(DeviceContext& dc, unsigned options, const Rect* rect) {
    if ((options & ETO_OPAQUE) && rect) {
        TextPainter painter(dc, nullptr);
        painter.fill(*rect, TextPainter::resolve(dc, dc.state().bkColor));
    }
    return true;
}

template <class Metric>
void fillMetrics(const LogFont& font, const FontFace* face, Metric& tm, bool wide) {
    tm = Metric{};
    if (face) {
        const FontMetrics& m = face->metrics();
        tm.tmHeight = m.height;
        tm.tmAscent = m.ascent;
        tm.tmDescent = m.descent;
        tm.tmInternalLeading = m.internalLeading;
        tm.tmExternalLeading = m.externalLeading;
        tm.tmAveCharWidth = m.aveCharWidth;
        tm.tmMaxCharWidth = m.maxCharWidth;
    }
    tm.tmWeight = font.weight > 0 ? font.weight : FW_NORMAL;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = wide ? 0xFFFC : 0xFF;
    tm.tmDefaultChar = wide ? 0xFFFD : '?';
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.italic ? 255 : 0;
    tm.tmUnderlined = font.underline ? 255 : 0;
    tm.tmStruckOut = font.strikeOut ? 255 : 0;
    const bool fixed = face && face->metrics().fixedPitch;
    int family = font.pitchAndFamily & 0xF0;
    if (family == FF_DONTCARE) family = fixed ? FF_MODERN : FF_SWISS;
    tm.tmPitchAndFamily = static_cast<uint8_t>(family | TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH));
    // The default character set is the one of the ANSI code page, Cyrillic.
    tm.tmCharSet = static_cast<uint8_t>(font.charSet == DEFAULT_CHARSET ? RUSSIAN_CHARSET : font.charSet);
}

int drawText(HDC h, std::u32string_view text, Rect* rect, unsigned format) {
    DeviceContext* dc = dcOf(h);
    if (!dc || !rect) return 0;
    const LogFont* font = nullptr;
    FontFace* face = faceOf(*dc, &font);
    if (!face) return 0;
    const FontMetrics& m = face->metrics();
    const int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
    const bool single = (format & DT_SINGLELINE) != 0;

    if (text.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top + (single ? lineHeight : 0);
        }
        return lineHeight;
    }

    const int extra = dc->state().textCharExtra;
    TextLayoutOptions options;
    options.format = format;
    options.width = rect->width();
    const int tabChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    options.tabWidth = std::max(1, (tabChars ? tabChars : 8) * m.aveCharWidth);
    const std::vector<TextLine> lines =
        layoutText(text, options, [&](char32_t c) { return face->glyph(c).advance + extra; });
    const int total = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : lines) widest = std::max(widest, l.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int top = rect->top;
    if (single && (format & DT_VCENTER)) top = rect->top + (rect->height() - lineHeight) / 2;
    if (single && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;
    const Rect clip = *rect;
    const bool prefixOnly = (format & DT_PREFIXONLY) != 0;
    int y = top;
    for (const TextLine& line : lines) {
        Placement at;
        if (format & DT_CENTER)
            at.left = rect->left + (rect->width() - line.width) / 2;
        else if (format & DT_RIGHT)
            at.left = rect->right - line.width;
        else
            at.left = rect->left;
        at.baseline = y + m.ascent;
        at.clip = (format & DT_NOCLIP) ? nullptr : &clip;
        at.prefixed = &line.prefixed;
        at.prefixOnly = prefixOnly;
        paintRun(*dc, *face, *font, shapeLine(*face, line), at);
        y += lineHeight;
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top + lineHeight - rect->top;
    return total;
}

size_t lengthOf(const char16_t* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

HFONT CreateFontIndirect(const LogFont& font) {
    return Gdi::instance().addFont(font);
}

HFONT CreateFontIndirectA(const LogFont* font) {
    return font ? CreateFontIndirect(*font) : HFONT();
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, unsigned italic,
                  unsigned underline, unsigned strikeOut, unsigned charSet, unsigned outPrecision,
                  unsigned clipPrecision, unsigned quality, unsigned pitchAndFamily, const char* faceName) {
    LogFont lf;
    lf.height = height;
    lf.width = width;
    lf.escapement = escapement;
    lf.orientation = orientation;
    lf.weight = weight;
    lf.italic = italic != 0;
    lf.underline = underline != 0;
    lf.strikeOut = strikeOut != 0;
    lf.charSet = static_cast<uint8_t>(charSet);
    lf.outPrecision = static_cast<uint8_t>(outPrecision);
    lf.clipPrecision = static_cast<uint8_t>(clipPrecision);
    lf.quality = static_cast<uint8_t>(quality);
    lf.pitchAndFamily = static_cast<uint8_t>(pitchAndFamily);
    if (faceName) lf.faceName = ansiToUtf8(std::string_view(faceName, strnlen(faceName, kFaceSize - 1)));
    return CreateFontIndirect(lf);
}

int AddFontResourceA(const char* path) {
    return path ? FontCatalog::instance().addPrivateFile(path) : 0;
}

bool RemoveFontResourceA(const char* path) {
    return path && FontCatalog::instance().removePrivateFile(path);
}

bool GetTextExtentPoint32A(HDC h, const char* text, int count, Size* size) {
    DeviceContext* dc = dcOf(h);
    if (!dc || !size || count < 0 || (count > 0 && !text)) return false;
    FontFace* face = faceOf(*dc, nullptr);
    if (!face) return false;
    const Run run = shapeAnsi(*face, text, static_cast<size_t>(count), dc->state().textCharExtra, nullptr);
    *size = {run.width, face->metrics().height};
    return true;
}

bool GetTextExtentPoint32W(HDC h, const char16_t* text, int count, Size* size) {
    DeviceContext* dc = dcOf(h);
    if (!dc || !size || count < 0 || (count > 0 && !text)) return false;
    FontFace* face = faceOf(*dc, nullptr);
    if (!face) return false;
    const Run run = shapeWide(*face, text, static_cast<size_t>(count), dc->state().textCharExtra, nullptr);
    *size = {run.width, face->metrics().height};
    return true;
}

bool GetTextMetricsA(HDC h, TEXTMETRICA* metrics) {
    DeviceContext* dc = dcOf(h);
    if (!dc || !metrics) return false;
    const LogFont* font = nullptr;
    FontFace* face = faceOf(*dc, &font);
    fillMetrics(*font, face, *metrics, false);
    return face != nullptr;
}

bool GetTextMetricsW(HDC h, TEXTMETRICW* metrics) {
    DeviceContext* dc = dcOf(h);
    if (!dc || !metrics) return false;
    const LogFont* font = nullptr;
    FontFace* face = faceOf(*dc, &font);
    fillMetrics(*font, face, *metrics, true);
    return face != nullptr;
}

int GetTextFaceA(HDC h, int bufferSize, char* buffer) {
    DeviceContext* dc = dcOf(h);
    if (!dc) return 0;
    const std::string name = utf8ToAnsi(selectedFont(*dc).faceName);
    if (!buffer) return static_cast<int>(name.size()) + 1;
    if (bufferSize <= 0) return 0;
    const size_t n = std::min(name.size(), static_cast<size_t>(bufferSize) - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

unsigned SetTextAlign(HDC h, unsigned align) {
    DeviceContext* dc = dcOf(h);
    if (!dc) return GDI_ERROR;
    const unsigned previous = dc->state().textAlign;
    dc->state().textAlign = align & TA_MASK;
    return previous;
}

unsigned GetTextAlign(HDC h) {
    DeviceContext* dc = dcOf(h);
    return dc ? dc->state().textAlign : GDI_ERROR;
}

int SetTextCharacterExtra(HDC h, int extra) {
    DeviceContext* dc = dcOf(h);
    if (!dc) return static_cast<int>(0x80000000u);
    const int previous = dc->state().textCharExtra;
    dc->state().textCharExtra = extra;
    return previous;
}

int GetTextCharacterExtra(HDC h) {
    DeviceContext* dc = dcOf(h);
    return dc ? dc->state().textCharExtra : static_cast<int>(0x80000000u);
}

bool ExtTextOutA(HDC h, int x, int y, unsigned options, const Rect* rect, const char* text, unsigned count,
                 const int* dx) {
    DeviceContext* dc = dcOf(h);
    if (!dc || (count > 0 && !text)) return false;
    if (count == 0) return opaqueOnly(*dc, options, rect);
    const LogFont* font = nullptr;
    FontFace* face = faceOf(*dc, &font);
    if (!face) return false;
    const Run run = shapeAnsi(*face, text, count, dc->state().textCharExtra, dx);
    return outputRun(*dc, *face, *font, run, x, y, options, rect);
}

bool ExtTextOutW(HDC h, int x, int y, unsigned options, const Rect* rect, const char16_t* text, unsigned count,
                 const int* dx) {
    DeviceContext* dc = dcOf(h);
    if (!dc || (count > 0 && !text)) return false;
    if (count == 0) return opaqueOnly(*dc, options, rect);
    const LogFont* font = nullptr;
    FontFace* face = faceOf(*dc, &font);
    if (!face) return false;
    const Run run = shapeWide(*face, text, count, dc->state().textCharExtra, dx);
    return outputRun(*dc, *face, *font, run, x, y, options, rect);
}

bool TextOutA(HDC dc, int x, int y, const char* text, int count) {
    return count >= 0 && ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<unsigned>(count), nullptr);
}

bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count) {
    return count >= 0 && ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<unsigned>(count), nullptr);
}

int DrawTextA(HDC dc, const char* text, int count, Rect* rect, unsigned format) {
    if (!text) return 0;
    const size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    return drawText(dc, ansiToUtf32(std::string_view(text, n)), rect, format);
}

int DrawTextW(HDC dc, const char16_t* text, int count, Rect* rect, unsigned format) {
    if (!text) return 0;
    const size_t n = count < 0 ? lengthOf(text) : static_cast<size_t>(count);
    return drawText(dc, utf16ToUtf32(std::u16string_view(text, n)), rect, format);
}
