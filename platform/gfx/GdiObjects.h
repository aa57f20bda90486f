#pragma once
// The drawing objects behind GDI handles and the registry that owns them. Everything here runs
// on the GUI thread; the registry is a plain global table.
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Handles.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace gfx {

class DeviceContext;

struct BitmapObject {
    std::shared_ptr<Surface> surface;
    HDC selectedInto;          // a bitmap can be selected into one memory context at a time
    bool dibSection = false;   // made by CreateDIBSection: its bits are the caller's to address
};

// Brush styles and hatch styles with the platform's values.
enum BrushStyle : int { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5 };
enum HatchStyle : int {
    HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5
};

struct BrushObject {
    int style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    std::shared_ptr<Surface> pattern;  // BS_PATTERN: an 8x8 (or larger, tiled) bitmap
};

enum PenStyle : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

// A logical font: what a caller asked for. The text engine resolves it to a face.
struct LogFont {
    int height = 0;  // < 0: character height in pixels; > 0: cell height; 0: default
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 1;  // DEFAULT_CHARSET
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;  // UTF-8
};

struct FontObject {
    LogFont desc;
};

struct RegionObject {
    Region region;
};

struct PaletteObject {
    std::vector<Bgra> entries;
};

// One polymorphic slot per GDI object; the kind lives in the handle.
struct GdiObject {
    std::unique_ptr<BitmapObject> bitmap;
    std::unique_ptr<BrushObject> brush;
    std::unique_ptr<PenObject> pen;
    std::unique_ptr<FontObject> font;
    std::unique_ptr<RegionObject> region;
    std::unique_ptr<PaletteObject> palette;
    bool stock = false;  // stock objects are never deleted
};

class Gdi {
public:
    static Gdi& instance();

    HBITMAP addBitmap(std::shared_ptr<Surface> s);
    HBRUSH addBrush(const BrushObject& b);
    HPEN addPen(const PenObject& p);
    HFONT addFont(const LogFont& f);
    HRGN addRegion(Region r);
    HPALETTE addPalette(std::vector<Bgra> entries);
    // A brush that lives as long as the process and that DeleteObject leaves alone, like the
    // stock objects (the system-colour brushes).
    HBRUSH addPermanentBrush(const BrushObject& b);

    BitmapObject* bitmap(HGDIOBJ h) const;
    BrushObject* brush(HGDIOBJ h) const;
    PenObject* pen(HGDIOBJ h) const;
    FontObject* font(HGDIOBJ h) const;
    RegionObject* region(HGDIOBJ h) const;
    PaletteObject* palette(HGDIOBJ h) const;
    bool isStock(HGDIOBJ h) const;
    // Deletes a non-stock object; false for a stale handle, a stock object or a bitmap that is
    // still selected into a context.
    bool remove(HGDIOBJ h);

    HDC addDc(std::unique_ptr<DeviceContext> dc);
    DeviceContext* dc(HDC h) const;
    std::unique_ptr<DeviceContext> removeDc(HDC h);
    // Visits every live context (DeleteObject refuses objects that are selected somewhere).
    template <class F>
    void forEachDc(F&& f) const {
        dcs_.forEach([&](uint64_t h, const DeviceContext& dc) { f(HDC(h), dc); });
    }

    // Stock objects (the GetStockObject indices of the platform).
    HGDIOBJ stock(int index) const;
    HBITMAP defaultBitmap() const { return defaultBitmap_; }  // 1x1 monochrome

private:
    Gdi();
    HGDIOBJ addStock(HandleKind k, GdiObject o);
    GdiObject* object(HGDIOBJ h, HandleKind k) const;

    HandleTable<GdiObject> objects_;
    HandleTable<DeviceContext> dcs_;
    std::vector<HGDIOBJ> stock_;
    HBITMAP defaultBitmap_;
};

}  // namespace gfx
