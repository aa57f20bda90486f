#include "platform/gfx/GdiObjects.h"

#include "platform/gfx/DeviceContext.h"

namespace gfx {

Gdi& Gdi::instance() {
    static Gdi gdi;
    return gdi;
}

Gdi::Gdi() {
    auto brush = [](int style, COLORREF c) {
        GdiObject o;
        o.brush = std::make_unique<BrushObject>(BrushObject{style, c, 0, nullptr});
        return o;
    };
    auto pen = [](int style, COLORREF c) {
        GdiObject o;
        o.pen = std::make_unique<PenObject>(PenObject{style, 1, c});
        return o;
    };
    auto font = [](const char* face, int height, int pitch) {
        GdiObject o;
        LogFont lf;
        lf.faceName = face;
        lf.height = height;
        lf.pitchAndFamily = static_cast<uint8_t>(pitch);
        o.font = std::make_unique<FontObject>(FontObject{lf});
        return o;
    };
    stock_.resize(20);
    stock_[0] = addStock(HandleKind::Brush, brush(BS_SOLID, RGB(255, 255, 255)));
    stock_[1] = addStock(HandleKind::Brush, brush(BS_SOLID, RGB(192, 192, 192)));
    stock_[2] = addStock(HandleKind::Brush, brush(BS_SOLID, RGB(128, 128, 128)));
    stock_[3] = addStock(HandleKind::Brush, brush(BS_SOLID, RGB(64, 64, 64)));
    stock_[4] = addStock(HandleKind::Brush, brush(BS_SOLID, RGB(0, 0, 0)));
    stock_[5] = addStock(HandleKind::Brush, brush(BS_NULL, 0));
    stock_[6] = addStock(HandleKind::Pen, pen(PS_SOLID, RGB(255, 255, 255)));
    stock_[7] = addStock(HandleKind::Pen, pen(PS_SOLID, RGB(0, 0, 0)));
    stock_[8] = addStock(HandleKind::Pen, pen(PS_NULL, 0));
    stock_[10] = addStock(HandleKind::Font, font("Courier New", 12, 1));
    stock_[11] = addStock(HandleKind::Font, font("Courier New", 12, 1));
    stock_[12] = addStock(HandleKind::Font, font("MS Sans Serif", 13, 2));
    stock_[13] = addStock(HandleKind::Font, font("MS Sans Serif", 16, 2));
    stock_[14] = stock_[13];
    {
        GdiObject o;
        std::vector<Bgra> pal;
        // The 20 static colours of the default palette.
        const COLORREF cols[20] = {RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
                                   RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
                                   RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
                                   RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
                                   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
        for (COLORREF c : cols) pal.push_back(Bgra::fromColorRef(c));
        o.palette = std::make_unique<PaletteObject>(PaletteObject{std::move(pal)});
        stock_[15] = addStock(HandleKind::Palette, std::move(o));
    }
    stock_[16] = addStock(HandleKind::Font, font("Courier New", 16, 1));
    stock_[17] = addStock(HandleKind::Font, font("MS Sans Serif", -11, 2));
    stock_[18] = addStock(HandleKind::Brush, brush(BS_SOLID, RGB(255, 255, 255)));
    stock_[19] = addStock(HandleKind::Pen, pen(PS_SOLID, RGB(0, 0, 0)));
    {
        GdiObject o;
        o.bitmap = std::make_unique<BitmapObject>();
        o.bitmap->surface = std::make_shared<Surface>(1, 1, PixelFormat::Mono1);
        defaultBitmap_ = HBITMAP(addStock(HandleKind::Bitmap, std::move(o)));
    }
}

HGDIOBJ Gdi::addStock(HandleKind k, GdiObject o) {
    o.stock = true;
    return HGDIOBJ(objects_.add(k, std::make_unique<GdiObject>(std::move(o))));
}

HBITMAP Gdi::addBitmap(std::shared_ptr<Surface> s) {
    auto o = std::make_unique<GdiObject>();
    o->bitmap = std::make_unique<BitmapObject>();
    o->bitmap->surface = std::move(s);
    return HBITMAP(objects_.add(HandleKind::Bitmap, std::move(o)));
}
HBRUSH Gdi::addBrush(const BrushObject& b) {
    auto o = std::make_unique<GdiObject>();
    o->brush = std::make_unique<BrushObject>(b);
    return HBRUSH(objects_.add(HandleKind::Brush, std::move(o)));
}
HBRUSH Gdi::addPermanentBrush(const BrushObject& b) {
    GdiObject o;
    o.brush = std::make_unique<BrushObject>(b);
    return HBRUSH(addStock(HandleKind::Brush, std::move(o)));
}
HPEN Gdi::addPen(const PenObject& p) {
    auto o = std::make_unique<GdiObject>();
    o->pen = std::make_unique<PenObject>(p);
    return HPEN(objects_.add(HandleKind::Pen, std::move(o)));
}
HFONT Gdi::addFont(const LogFont& f) {
    auto o = std::make_unique<GdiObject>();
    o->font = std::make_unique<FontObject>(FontObject{f});
    return HFONT(objects_.add(HandleKind::Font, std::move(o)));
}
HRGN Gdi::addRegion(Region r) {
    auto o = std::make_unique<GdiObject>();
    o->region = std::make_unique<RegionObject>(RegionObject{std::move(r)});
    return HRGN(objects_.add(HandleKind::Region, std::move(o)));
}
HPALETTE Gdi::addPalette(std::vector<Bgra> entries) {
    auto o = std::make_unique<GdiObject>();
    o->palette = std::make_unique<PaletteObject>(PaletteObject{std::move(entries)});
    return HPALETTE(objects_.add(HandleKind::Palette, std::move(o)));
}

GdiObject* Gdi::object(HGDIOBJ h, HandleKind k) const {
    if (handleKind(h.v) != k) return nullptr;
    return objects_.get(h.v);
}
BitmapObject* Gdi::bitmap(HGDIOBJ h) const {
    GdiObject* o = object(h, HandleKind::Bitmap);
    return o ? o->bitmap.get() : nullptr;
}
BrushObject* Gdi::brush(HGDIOBJ h) const {
    GdiObject* o = object(h, HandleKind::Brush);
    return o ? o->brush.get() : nullptr;
}
PenObject* Gdi::pen(HGDIOBJ h) const {
    GdiObject* o = object(h, HandleKind::Pen);
    return o ? o->pen.get() : nullptr;
}
FontObject* Gdi::font(HGDIOBJ h) const {
    GdiObject* o = object(h, HandleKind::Font);
    return o ? o->font.get() : nullptr;
}
RegionObject* Gdi::region(HGDIOBJ h) const {
    GdiObject* o = object(h, HandleKind::Region);
    return o ? o->region.get() : nullptr;
}
PaletteObject* Gdi::palette(HGDIOBJ h) const {
    GdiObject* o = object(h, HandleKind::Palette);
    return o ? o->palette.get() : nullptr;
}
bool Gdi::isStock(HGDIOBJ h) const {
    GdiObject* o = objects_.get(h.v);
    return o && o->stock;
}

bool Gdi::remove(HGDIOBJ h) {
    GdiObject* o = objects_.get(h.v);
    if (!o || o->stock) return false;
    if (o->bitmap && o->bitmap->selectedInto && dc(o->bitmap->selectedInto)) return false;
    objects_.remove(h.v);
    return true;
}

HDC Gdi::addDc(std::unique_ptr<DeviceContext> dc) { return HDC(dcs_.add(HandleKind::Dc, std::move(dc))); }
DeviceContext* Gdi::dc(HDC h) const { return handleKind(h.v) == HandleKind::Dc ? dcs_.get(h.v) : nullptr; }
std::unique_ptr<DeviceContext> Gdi::removeDc(HDC h) {
    return handleKind(h.v) == HandleKind::Dc ? dcs_.remove(h.v) : nullptr;
}

HGDIOBJ Gdi::stock(int index) const {
    if (index < 0 || index >= static_cast<int>(stock_.size())) return {};
    return stock_[static_cast<size_t>(index)];
}

}  // namespace gfx
