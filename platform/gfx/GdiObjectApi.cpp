// GDI objects: stock objects, contexts, bitmaps and device-independent sections, brushes, pens,
// palettes; selection into contexts and deletion.
#include <cstring>
#include <stdexcept>

#include "platform/gfx/DcAccess.h"
#include "platform/gfx/DibLayout.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/PixelRows.h"

using gfx::Bgra;
using gfx::Gdi;
using gfx::PixelFormat;
using gfx::Surface;

namespace {

Gdi& G() {
    return Gdi::instance();
}

std::vector<Bgra> vgaPalette() {
    static const COLORREF cols[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                      RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                      RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                      RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    std::vector<Bgra> p;
    for (COLORREF c : cols) p.push_back(Bgra::fromColorRef(c));
    return p;
}

// The palette a conversion into an indexed format without one of its own uses.
std::vector<Bgra> defaultPaletteFor(PixelFormat f) {
    switch (f) {
        case PixelFormat::Mono1:
            return {Bgra{0, 0, 0, 0}, Bgra{255, 255, 255, 0}};
        case PixelFormat::Pal4:
            return vgaPalette();
        case PixelFormat::Pal8:
            return gfx::systemPalette();
        default:
            return {};
    }
}

}  // namespace

using gfx::DibLayout;

HGDIOBJ GetStockObject(int index) {
    return G().stock(index);
}

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !G().dc(hdc)) return {};
    // The context starts on the shared stock bitmap, which any number of contexts may hold.
    return G().addDc(gfx::DeviceContext::memory());
}

BOOL DeleteDC(HDC hdc) {
    gfx::DeviceContext* dc = G().dc(hdc);
    if (!dc) return FALSE;
    if (gfx::BitmapObject* b = G().bitmap(dc->state().bitmap); b && b->selectedInto == hdc) b->selectedInto = HDC();
    G().removeDc(hdc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    const gfx::DeviceContext* dc = hdc ? G().dc(hdc) : nullptr;
    if (hdc && !dc) return {};
    if (cx < 0 || cy < 0) return {};
    // A zero size gives the platform's 1x1 monochrome bitmap.
    if (cx == 0 || cy == 0) return G().addBitmap(std::make_shared<Surface>(1, 1, PixelFormat::Mono1));
    PixelFormat f = PixelFormat::Rgb32;
    const Surface* like = dc ? dc->surface() : nullptr;
    if (like) f = like->format();
    try {
        auto s = std::make_shared<Surface>(cx, cy, f);
        if (like && gfx::isIndexed(f) && f != PixelFormat::Mono1) s->palette() = like->palette();
        return G().addBitmap(std::move(s));
    } catch (const std::exception&) {
        return {};
    }
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
    if (width < 0 || height < 0 || planes != 1) return {};
    if (width == 0 || height == 0) return G().addBitmap(std::make_shared<Surface>(1, 1, PixelFormat::Mono1));
    PixelFormat f;
    if (bitCount == 16)
        f = PixelFormat::Rgb565;
    else if (bitCount == 15 || !gfx::formatFromBitCount(static_cast<int>(bitCount), f))
        return {};
    try {
        auto s = std::make_shared<Surface>(width, height, f);
        if (gfx::isIndexed(f)) s->palette() = defaultPaletteFor(f);
        if (bits) {
            const size_t rowBytes = static_cast<size_t>(((width * static_cast<int>(bitCount) + 15) / 16) * 2);
            const size_t copy = std::min(rowBytes, static_cast<size_t>(s->stride()));
            for (int y = 0; y < height; ++y)
                std::memcpy(s->scanLine(y), static_cast<const uint8_t*>(bits) + rowBytes * static_cast<size_t>(y),
                            copy);
        }
        return G().addBitmap(std::move(s));
    } catch (const std::exception&) {
        return {};
    }
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, void* section, DWORD offset) {
    if (bits) *bits = nullptr;
    const gfx::DeviceContext* dc = hdc ? G().dc(hdc) : nullptr;
    DibLayout l;
    if (!gfx::readDibLayout(bmi, usage, dc ? &dc->state() : nullptr, l)) return {};
    try {
        auto s = std::make_shared<Surface>(l.width, l.height, l.format, l.bottomUp);
        if (gfx::isIndexed(l.format)) s->palette() = l.palette;
        void* p = s->bits();
        HBITMAP h = G().addBitmap(std::move(s));
        G().bitmap(h)->dibSection = true;
        if (bits) *bits = p;
        return h;
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

void fillBitmap(const gfx::BitmapObject& b, BITMAP& out) {
    const Surface& s = *b.surface;
    out.bmType = 0;
    out.bmWidth = s.width();
    out.bmHeight = s.height();
    out.bmWidthBytes = s.stride();
    out.bmPlanes = 1;
    out.bmBitsPixel = static_cast<WORD>(s.bpp());
    out.bmBits = b.dibSection ? const_cast<uint8_t*>(s.bits()) : nullptr;
}

void fillInfoHeader(const Surface& s, BITMAPINFOHEADER& h, bool signedHeight) {
    h = BITMAPINFOHEADER{};
    h.biWidth = s.width();
    h.biHeight = signedHeight && !s.bottomUp() ? -s.height() : s.height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(s.bpp());
    h.biCompression = s.format() == PixelFormat::Rgb565 ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(s.byteSize());
    h.biClrUsed = gfx::isIndexed(s.format()) ? static_cast<DWORD>(s.palette().size()) : 0;
}

}  // namespace

int GetObject(HGDIOBJ h, int size, void* out) {
    switch (gfx::handleKind(h.v)) {
        case gfx::HandleKind::Bitmap: {
            const gfx::BitmapObject* b = G().bitmap(h);
            if (!b || !b->surface) return 0;
            if (!out) return b->dibSection ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP));
            if (b->dibSection && size >= static_cast<int>(sizeof(DIBSECTION))) {
                DIBSECTION ds;
                fillBitmap(*b, ds.dsBm);
                fillInfoHeader(*b->surface, ds.dsBmih, true);
                if (b->surface->format() == PixelFormat::Rgb565) {
                    ds.dsBitfields[0] = 0xF800;
                    ds.dsBitfields[1] = 0x07E0;
                    ds.dsBitfields[2] = 0x001F;
                }
                std::memcpy(out, &ds, sizeof ds);
                return static_cast<int>(sizeof ds);
            }
            if (size < static_cast<int>(sizeof(BITMAP))) return 0;
            BITMAP bm;
            fillBitmap(*b, bm);
            std::memcpy(out, &bm, sizeof bm);
            return static_cast<int>(sizeof bm);
        }
        case gfx::HandleKind::Brush: {
            const gfx::BrushObject* b = G().brush(h);
            if (!b) return 0;
            if (!out) return static_cast<int>(sizeof(LOGBRUSH));
            if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
            LOGBRUSH lb;
            lb.lbStyle = static_cast<UINT>(b->style);
            lb.lbColor = b->color;
            lb.lbHatch = static_cast<uintptr_t>(b->hatch);
            std::memcpy(out, &lb, sizeof lb);
            return static_cast<int>(sizeof lb);
        }
        case gfx::HandleKind::Pen: {
            const gfx::PenObject* p = G().pen(h);
            if (!p) return 0;
            if (!out) return static_cast<int>(sizeof(LOGPEN));
            if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
            LOGPEN lp;
            lp.lopnStyle = static_cast<UINT>(p->style);
            lp.lopnWidth = POINT{p->width, 0};
            lp.lopnColor = p->color;
            std::memcpy(out, &lp, sizeof lp);
            return static_cast<int>(sizeof lp);
        }
        case gfx::HandleKind::Palette: {
            const gfx::PaletteObject* p = G().palette(h);
            if (!p) return 0;
            if (!out) return static_cast<int>(sizeof(WORD));
            if (size < static_cast<int>(sizeof(WORD))) return 0;
            const auto n = static_cast<WORD>(p->entries.size());
            std::memcpy(out, &n, sizeof n);
            return static_cast<int>(sizeof n);
        }
        case gfx::HandleKind::Font: {
            // Fonts answer with the logical font they were made from, as the object layer keeps it.
            const gfx::FontObject* f = G().font(h);
            if (!f) return 0;
            if (!out) return static_cast<int>(sizeof(gfx::LogFont));
            if (size != static_cast<int>(sizeof(gfx::LogFont))) return 0;
            *static_cast<gfx::LogFont*>(out) = f->desc;
            return size;
        }
        default:
            return 0;
    }
}

int GetObjectA(HGDIOBJ h, int size, void* out) {
    return GetObject(h, size, out);
}

DWORD GetObjectType(HGDIOBJ h) {
    switch (gfx::handleKind(h.v)) {
        case gfx::HandleKind::Pen:
            return G().pen(h) ? OBJ_PEN : 0;
        case gfx::HandleKind::Brush:
            return G().brush(h) ? OBJ_BRUSH : 0;
        case gfx::HandleKind::Palette:
            return G().palette(h) ? OBJ_PAL : 0;
        case gfx::HandleKind::Font:
            return G().font(h) ? OBJ_FONT : 0;
        case gfx::HandleKind::Bitmap:
            return G().bitmap(h) ? OBJ_BITMAP : 0;
        case gfx::HandleKind::Region:
            return G().region(h) ? OBJ_REGION : 0;
        case gfx::HandleKind::Dc:
            return GetObjectType(HDC(h.v));
        default:
            return 0;
    }
}

DWORD GetObjectType(HDC h) {
    const gfx::DeviceContext* dc = G().dc(h);
    if (!dc) return 0;
    return dc->kind() == gfx::DeviceContext::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
}

namespace {

// Scan line `i` of a DIB of `height` rows in the order its header gives, as a surface row.
int dibRow(int i, int height, bool bottomUp) {
    return bottomUp ? height - 1 - i : i;
}

}  // namespace

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi, UINT usage) {
    const gfx::DeviceContext* dc = G().dc(hdc);
    const gfx::BitmapObject* b = G().bitmap(hbm);
    if (!dc || !b || !b->surface || !bmi) return 0;
    const Surface& src = *b->surface;
    BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < 40) return 0;
    if (!bits && h.biBitCount == 0) {
        // Describe the bitmap.
        const DWORD size = h.biSize;
        fillInfoHeader(src, h, false);
        h.biSize = size;
        h.biClrUsed = 0;
        return 1;
    }
    DibLayout l;
    if (!gfx::readDibLayout(bmi, DIB_RGB_COLORS, nullptr, l)) return 0;
    // The colour table of an indexed request: the bitmap's own when it has the same format.
    std::vector<Bgra> pal;
    if (gfx::isIndexed(l.format)) pal = src.format() == l.format ? src.palette() : defaultPaletteFor(l.format);
    const int stride = gfx::strideFor(l.width, l.format);
    h.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(l.height);
    if (!pal.empty() && usage == DIB_RGB_COLORS) {
        h.biClrUsed = 0;
        auto* colors = reinterpret_cast<uint8_t*>(bmi) + h.biSize;
        for (size_t i = 0; i < pal.size(); ++i) {
            const RGBQUAD q{pal[i].b, pal[i].g, pal[i].r, 0};
            std::memcpy(colors + 4 * i, &q, 4);
        }
    }
    if (h.biCompression == BI_BITFIELDS && h.biSize == 40) {
        const DWORD masks[3] = {l.format == PixelFormat::Rgb555   ? 0x7C00u
                                : l.format == PixelFormat::Rgb565 ? 0xF800u
                                                                  : 0xFF0000u,
                                l.format == PixelFormat::Rgb555   ? 0x03E0u
                                : l.format == PixelFormat::Rgb565 ? 0x07E0u
                                                                  : 0xFF00u,
                                l.format == PixelFormat::Rgb555   ? 0x001Fu
                                : l.format == PixelFormat::Rgb565 ? 0x001Fu
                                                                  : 0xFFu};
        std::memcpy(reinterpret_cast<uint8_t*>(bmi) + 40, masks, sizeof masks);
    }
    if (!bits) return static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(src.height())));
    if (start >= static_cast<UINT>(src.height())) return 0;
    const int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(src.height()) - start));
    const int w = std::min(l.width, src.width());
    Surface row(l.width, 1, l.format);
    if (!pal.empty()) row.palette() = pal;
    // Scan lines are counted in the order of the requested layout, against the bitmap's height.
    for (int i = 0; i < count; ++i) {
        const int line = static_cast<int>(start) + i;
        const int srcY = dibRow(line, src.height(), l.bottomUp);
        gfx::convertCopy(src, gfx::Rect{0, srcY, w, srcY + 1}, row, {0, 0});
        std::memcpy(static_cast<uint8_t*>(bits) + static_cast<size_t>(stride) * static_cast<size_t>(i), row.bits(),
                    static_cast<size_t>(stride));
    }
    return count;
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
    const gfx::DeviceContext* dc = hdc ? G().dc(hdc) : nullptr;
    gfx::BitmapObject* b = G().bitmap(hbm);
    if ((hdc && !dc) || !b || !b->surface || !bits) return 0;
    DibLayout l;
    if (!gfx::readDibLayout(bmi, usage, dc ? &dc->state() : nullptr, l)) return 0;
    Surface& dst = *b->surface;
    if (start >= static_cast<UINT>(l.height)) return 0;
    const int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(l.height) - start));
    const int stride = gfx::strideFor(l.width, l.format);
    Surface row(l.width, 1, l.format);
    if (gfx::isIndexed(l.format)) row.palette() = l.palette;
    for (int i = 0; i < count; ++i) {
        const int line = static_cast<int>(start) + i;
        const int dstY = dibRow(line, l.height, l.bottomUp);
        if (dstY >= dst.height()) continue;
        std::memcpy(row.bits(),
                    static_cast<const uint8_t*>(bits) + static_cast<size_t>(stride) * static_cast<size_t>(i),
                    static_cast<size_t>(stride));
        gfx::convertCopy(row, row.bounds(), dst, {0, dstY});
    }
    return count;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    gfx::DeviceContext* dc = G().dc(hdc);
    if (!dc) return {};
    gfx::DcState& st = dc->state();
    switch (gfx::handleKind(h.v)) {
        case gfx::HandleKind::Pen: {
            if (!G().pen(h)) return {};
            const HGDIOBJ prev = st.pen;
            st.pen = HPEN(h);
            return prev;
        }
        case gfx::HandleKind::Brush: {
            if (!G().brush(h)) return {};
            const HGDIOBJ prev = st.brush;
            st.brush = HBRUSH(h);
            return prev;
        }
        case gfx::HandleKind::Font: {
            if (!G().font(h)) return {};
            const HGDIOBJ prev = st.font;
            st.font = HFONT(h);
            return prev;
        }
        case gfx::HandleKind::Palette: {
            if (!G().palette(h)) return {};
            const HGDIOBJ prev = st.palette;
            st.palette = HPALETTE(h);
            return prev;
        }
        case gfx::HandleKind::Region: {
            const int kind = SelectClipRgn(hdc, HRGN(h));
            return kind == ERROR ? HGDIOBJ() : HGDIOBJ(static_cast<uint64_t>(kind));
        }
        case gfx::HandleKind::Bitmap: {
            gfx::BitmapObject* b = G().bitmap(h);
            if (!b || dc->kind() != gfx::DeviceContext::Kind::Memory) return {};
            // Other bitmaps belong to one context at a time; the stock one is shared.
            const bool shared = G().isStock(h);
            if (!shared && b->selectedInto && b->selectedInto != hdc && G().dc(b->selectedInto)) return {};
            const HGDIOBJ prev = st.bitmap;
            if (gfx::BitmapObject* old = G().bitmap(prev); old && old->selectedInto == hdc) old->selectedInto = HDC();
            if (!shared) b->selectedInto = hdc;
            st.bitmap = HBITMAP(h);
            dc->setSurface(b->surface);
            return prev;
        }
        default:
            return {};
    }
}

BOOL DeleteObject(HGDIOBJ h) {
    if (G().isStock(h)) return TRUE;  // the platform accepts and ignores it
    // Pens, brushes, fonts and palettes still selected into a context are refused.
    bool selected = false;
    G().forEachDc([&](HDC, const gfx::DeviceContext& dc) {
        const gfx::DcState& s = dc.state();
        if (HGDIOBJ(s.pen) == h || HGDIOBJ(s.brush) == h || HGDIOBJ(s.font) == h || HGDIOBJ(s.palette) == h)
            selected = true;
    });
    if (selected) return FALSE;
    return G().remove(h) ? TRUE : FALSE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    const gfx::DeviceContext* dc = G().dc(hdc);
    if (!dc) return {};
    const gfx::DcState& s = dc->state();
    switch (type) {
        case OBJ_PEN:
            return s.pen;
        case OBJ_BRUSH:
            return s.brush;
        case OBJ_PAL:
            return s.palette;
        case OBJ_FONT:
            return s.font;
        case OBJ_BITMAP:
            return s.bitmap;
        default:
            return {};
    }
}

namespace {
gfx::Surface* indexedTarget(HDC hdc) {
    const gfx::DeviceContext* dc = G().dc(hdc);
    if (!dc || dc->kind() != gfx::DeviceContext::Kind::Memory) return nullptr;
    const gfx::BitmapObject* b = G().bitmap(dc->state().bitmap);
    return b && b->surface && gfx::isIndexed(b->surface->format()) ? b->surface.get() : nullptr;
}
}  // namespace

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* out) {
    const Surface* s = indexedTarget(hdc);
    if (!s || !out) return 0;
    const UINT n = static_cast<UINT>(s->palette().size());
    if (start >= n) return 0;
    const UINT k = std::min(count, n - start);
    for (UINT i = 0; i < k; ++i) {
        const Bgra& e = s->palette()[start + i];
        out[i] = RGBQUAD{e.b, e.g, e.r, 0};
    }
    return k;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* in) {
    Surface* s = indexedTarget(hdc);
    if (!s || !in) return 0;
    const UINT n = static_cast<UINT>(s->palette().size());
    if (start >= n) return 0;
    const UINT k = std::min(count, n - start);
    for (UINT i = 0; i < k; ++i) s->palette()[start + i] = Bgra{in[i].rgbBlue, in[i].rgbGreen, in[i].rgbRed, 0};
    return k;
}

BOOL GdiFlush() {
    return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return G().addBrush(gfx::BrushObject{BS_SOLID, color, 0, nullptr});
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return {};
    return G().addBrush(gfx::BrushObject{BS_HATCHED, color, hatch, nullptr});
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
    const gfx::BitmapObject* b = G().bitmap(hbm);
    if (!b || !b->surface) return {};
    // The brush keeps its own copy: the bitmap may be changed or deleted afterwards.
    return G().addBrush(gfx::BrushObject{BS_PATTERN, 0, 0, std::make_shared<Surface>(*b->surface)});
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return {};
    switch (lb->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(lb->lbColor);
        case BS_NULL:
            return HBRUSH(GetStockObject(NULL_BRUSH));
        case BS_HATCHED:
            return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
        case BS_PATTERN:
            return CreatePatternBrush(HBITMAP::fromParam(lb->lbHatch));
        default:
            return {};
    }
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return {};
    return G().addPen(gfx::PenObject{style, width < 1 ? 1 : width, color});
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
    if (!lp) return {};
    return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HPALETTE CreatePalette(const LOGPALETTE* lp) {
    if (!lp || lp->palNumEntries == 0 || lp->palNumEntries > 1024) return {};
    std::vector<Bgra> entries(lp->palNumEntries);
    for (size_t i = 0; i < entries.size(); ++i) {
        const PALETTEENTRY& e = lp->palPalEntry[i];
        entries[i] = Bgra{e.peBlue, e.peGreen, e.peRed, 0};
    }
    return G().addPalette(std::move(entries));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL) {
    gfx::DeviceContext* dc = G().dc(hdc);
    if (!dc || !G().palette(hpal)) return {};
    const HPALETTE prev = dc->state().palette;
    dc->state().palette = hpal;
    return prev;
}

// Every surface a context draws on is true colour or carries its own colour table, so there is
// never a hardware palette to load.
UINT RealizePalette(HDC hdc) {
    return G().dc(hdc) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE hpal, UINT start, UINT count, PALETTEENTRY* out) {
    const gfx::PaletteObject* p = G().palette(hpal);
    if (!p) return 0;
    const UINT n = static_cast<UINT>(p->entries.size());
    if (!out) return n;
    if (start >= n) return 0;
    const UINT k = std::min(count, n - start);
    for (UINT i = 0; i < k; ++i) {
        const Bgra& e = p->entries[start + i];
        out[i] = PALETTEENTRY{e.r, e.g, e.b, 0};
    }
    return k;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* out) {
    if (!G().dc(hdc)) return 0;
    if (!out) return 256;
    const std::vector<Bgra> pal = gfx::systemPalette();
    if (start >= 256) return 0;
    const UINT k = std::min<UINT>(count, 256 - start);
    for (UINT i = 0; i < k; ++i) out[i] = PALETTEENTRY{pal[start + i].r, pal[start + i].g, pal[start + i].b, 0};
    return k;
}
