#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RasterTestUtil.h"
#include "platform/gfx/Gdi.h"

using namespace gfx;

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);

// A context as the window system makes it: on a shared top-level surface, at an origin, with a
// visible region in device coordinates.
struct WindowDc {
    std::shared_ptr<Surface> surface = std::make_shared<Surface>(100, 80, PixelFormat::Rgb32);
    HDC dc;
    WindowDc(Point origin, Region visible) {
        dc = Gdi::instance().addDc(DeviceContext::window(surface, origin, std::move(visible)));
    }
    ~WindowDc() { Gdi::instance().removeDc(dc); }
    COLORREF at(int x, int y) const { return surface->pixel(x, y); }
};
}  // namespace

// Window origin, viewport origin, the context's place on its surface, its visible region and a
// selected clip region all apply together.
TEST(RasterDc, ClipAndOriginsTogether) {
    const Region visible = Region(Rect{0, 0, 50, 40}) - Region(Rect{10, 10, 20, 20});
    WindowDc w({20, 10}, visible);
    SetWindowOrgEx(w.dc, 5, 5, nullptr);
    SetViewportOrgEx(w.dc, 2, 3, nullptr);
    HRGN clip = CreateRectRgn(0, 0, 30, 30);  // device coordinates
    EXPECT_EQ(SelectClipRgn(w.dc, clip), COMPLEXREGION);
    DeleteObject(clip);

    HBRUSH red = CreateSolidBrush(kRed);
    const RECT all{-100, -100, 200, 200};
    FillRect(w.dc, &all, red);
    // Device clip {0,0,30,30} minus the hole {10,10,20,20}, on the surface at +(20,10).
    struct Probe {
        int x, y;
        bool filled;
    };
    for (Probe p :
         {Probe{20, 10, true}, Probe{19, 10, false}, Probe{20, 9, false}, Probe{49, 39, true}, Probe{50, 39, false},
          Probe{49, 40, false}, Probe{30, 20, false}, Probe{39, 29, false}, Probe{40, 29, true}})
        EXPECT_EQ(w.at(p.x, p.y) == kRed, p.filled) << p.x << "," << p.y;

    RECT box;
    EXPECT_EQ(GetClipBox(w.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{3, 2, 33, 32}));  // device box + window origin - viewport origin
    // A logical point maps through both origins onto the surface.
    w.surface->setPixel(20 + 7, 10 + 8, kBlue);
    EXPECT_EQ(GetPixel(w.dc, 10, 10), kBlue);
    EXPECT_EQ(GetPixel(w.dc, 15, 15), CLR_INVALID);  // device (12,13): inside the hole

    // Clip rectangles are logical.
    SelectClipRgn(w.dc, HRGN());
    IntersectClipRect(w.dc, 3, 2, 8, 7);  // device {0,0,5,5}
    EXPECT_EQ(GetClipBox(w.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{3, 2, 8, 7}));
    ExcludeClipRect(w.dc, 3, 2, 8, 4);
    EXPECT_EQ(GetClipBox(w.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{3, 4, 8, 7}));
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(w.dc, got), 1);
    RECT rb;
    GetRgnBox(got, &rb);
    EXPECT_EQ(rb, (RECT{0, 2, 5, 5}));
    OffsetClipRgn(w.dc, 1, 1);
    GetClipBox(w.dc, &box);
    EXPECT_EQ(box, (RECT{4, 5, 9, 8}));
    SelectClipRgn(w.dc, HRGN());
    EXPECT_EQ(GetClipRgn(w.dc, got), 0);
    DeleteObject(got);
    DeleteObject(red);
}

// Patterns are anchored in device space: a window context at an offset starts its pattern at its
// own origin, shifted by the brush origin.
TEST(RasterDc, BrushPatternAlignsToDeviceOrigin) {
    WindowDc w({13, 7}, Region(Rect{0, 0, 40, 40}));
    HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, kRed);
    SetBkColor(w.dc, kBlack);
    SelectObject(w.dc, hatch);
    SetWindowOrgEx(w.dc, 4, 0, nullptr);  // logical origins do not move the pattern
    PatBlt(w.dc, 0, 0, 30, 30, PATCOPY);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(w.at(13 + k, 7 + k), kRed) << k;
    EXPECT_EQ(w.at(14, 7), kBlack);
    SetBrushOrgEx(w.dc, 1, 0, nullptr);
    PatBlt(w.dc, 0, 0, 30, 30, PATCOPY);
    EXPECT_EQ(w.at(14, 7), kRed);
    EXPECT_EQ(w.at(13, 7), kBlack);
    SelectObject(w.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
}

TEST(RasterDc, SaveAndRestoreBringBackStateAndTarget) {
    TestCanvas a(4, 4), b(4, 4);
    HDC dc = CreateCompatibleDC(HDC());
    // A bitmap goes into one context at a time.
    EXPECT_TRUE(SelectObject(dc, a.bmp) == HGDIOBJ());
    SelectObject(a.dc, a.oldBmp);
    const HGDIOBJ original = SelectObject(dc, a.bmp);
    ASSERT_FALSE(original == HGDIOBJ());
    EXPECT_TRUE(SelectObject(b.dc, a.bmp) == HGDIOBJ());

    SetTextColor(dc, kRed);
    EXPECT_EQ(SaveDC(dc), 1);
    SelectObject(b.dc, b.oldBmp);
    SelectObject(dc, b.bmp);
    SetTextColor(dc, kBlue);
    SetWindowOrgEx(dc, 1, 1, nullptr);
    IntersectClipRect(dc, 0, 0, 2, 2);  // device {-1,-1,1,1}
    EXPECT_EQ(SaveDC(dc), 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) a.px(x, y) = b.px(x, y) = 0x00FF0000;
    PatBlt(dc, 0, 0, 4, 4, BLACKNESS);
    EXPECT_EQ(b.px(0, 0), 0u);
    EXPECT_EQ(b.px(1, 1), 0x00FF0000u);
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, 1));  // that level is gone
    EXPECT_EQ(GetTextColor(dc), kRed);
    EXPECT_TRUE(GetCurrentObject(dc, OBJ_BITMAP) == HGDIOBJ(a.bmp));
    POINT org;
    GetWindowOrgEx(dc, &org);
    EXPECT_EQ(org, (POINT{0, 0}));
    // Drawing goes to a again, unclipped.
    PatBlt(dc, 0, 0, 4, 4, BLACKNESS);
    EXPECT_EQ(a.px(3, 3), 0u);
    EXPECT_EQ(b.px(3, 3), 0x00FF0000u);
    // The restore deselected b: it can go back to its canvas; a cannot be deleted while selected.
    EXPECT_FALSE(SelectObject(b.dc, b.bmp) == HGDIOBJ());
    EXPECT_FALSE(DeleteObject(a.bmp));
    // Relative levels count from the top.
    SaveDC(dc);
    SetTextColor(dc, kBlue);
    SaveDC(dc);
    SetTextColor(dc, kBlack);
    EXPECT_TRUE(RestoreDC(dc, -2));
    EXPECT_EQ(GetTextColor(dc), kRed);
    EXPECT_FALSE(RestoreDC(dc, -1));
    SelectObject(dc, original);
    SelectObject(a.dc, a.bmp);
    DeleteDC(dc);
}

TEST(RasterDc, StaleAndWrongHandlesAreRefused) {
    HBRUSH brush = CreateSolidBrush(kRed);
    HDC dc = CreateCompatibleDC(HDC());
    HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 4);  // a memory context starts monochrome
    BITMAP bm;
    ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    SelectObject(dc, bmp);
    SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(brush));  // still selected
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    const RECT r{0, 0, 2, 2};
    EXPECT_EQ(FillRect(dc, &r, brush), 0);
    EXPECT_TRUE(SelectObject(dc, brush) == HGDIOBJ());
    EXPECT_EQ(GetObjectType(brush), 0u);
    // A handle of one kind passed as another is refused.
    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(FillRgn(dc, HRGN(bmp.v), HBRUSH(GetStockObject(BLACK_BRUSH))), FALSE);
    EXPECT_EQ(CombineRgn(rgn, HRGN(bmp.v), rgn, RGN_OR), ERROR);
    EXPECT_EQ(GetObjectType(rgn), OBJ_REGION);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    EXPECT_FALSE(DeleteObject(bmp));  // selected
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, BLACKNESS));
    EXPECT_EQ(SetTextColor(dc, kRed), CLR_INVALID);
    EXPECT_EQ(SaveDC(dc), 0);
    EXPECT_TRUE(DeleteObject(bmp));                          // its context is gone
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // accepted, ignored
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    DeleteObject(rgn);
}

TEST(RasterDc, DibSectionsDescribeThemselves) {
    for (bool bottomUp : {false, true}) {
        TestCanvas c(5, 3, 32, bottomUp);
        DIBSECTION ds;
        ASSERT_EQ(GetObject(c.bmp, sizeof ds, &ds), int(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmWidth, 5);
        EXPECT_EQ(ds.dsBm.bmHeight, 3);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, 20);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
        EXPECT_EQ(ds.dsBm.bmBits, c.bits);
        EXPECT_EQ(ds.dsBmih.biHeight, bottomUp ? 3 : -3);
        EXPECT_EQ(GetObject(c.bmp, 0, nullptr), int(sizeof ds));
    }
    TestCanvas hi(3, 1, 16);
    DIBSECTION ds;
    GetObject(hi.bmp, sizeof ds, &ds);
    EXPECT_EQ(ds.dsBmih.biCompression, BI_BITFIELDS);
    EXPECT_EQ(ds.dsBitfields[0], 0xF800u);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 8);
    // A plain device bitmap has no bits to hand out.
    HBITMAP ddb = CreateBitmap(3, 3, 1, 32, nullptr);
    BITMAP bm;
    EXPECT_EQ(GetObject(ddb, sizeof(DIBSECTION), &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBits, nullptr);
    DeleteObject(ddb);
    // Unsupported or malformed headers give no section.
    BITMAPINFO bad{};
    bad.bmiHeader.biWidth = 4;
    bad.bmiHeader.biHeight = 4;
    bad.bmiHeader.biBitCount = 32;
    bad.bmiHeader.biCompression = BI_RLE8;
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_FALSE(CreateDIBSection(HDC(), &bad, DIB_RGB_COLORS, &bits, nullptr, 0));
    EXPECT_EQ(bits, nullptr);
    bad.bmiHeader.biCompression = BI_RGB;
    bad.bmiHeader.biWidth = 0;
    EXPECT_FALSE(CreateDIBSection(HDC(), &bad, DIB_RGB_COLORS, &bits, nullptr, 0));
    bad.bmiHeader.biWidth = 1 << 20;
    bad.bmiHeader.biHeight = 1 << 20;
    EXPECT_FALSE(CreateDIBSection(HDC(), &bad, DIB_RGB_COLORS, &bits, nullptr, 0));
}

TEST(RasterDc, DibTransfersConvertRowsInEitherOrder) {
    TestCanvas c(3, 2);
    SetPixel(c.dc, 0, 0, RGB(1, 2, 3));
    SetPixel(c.dc, 2, 1, RGB(4, 5, 6));
    // Read as a bottom-up 24-bit DIB: rows padded to 4 bytes, the last row first.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biWidth = 3;
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biBitCount = 24;
    std::vector<uint8_t> out(12 * 2, 0xEE);
    EXPECT_EQ(GetDIBits(c.dc, c.bmp, 0, 2, out.data(), &bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out[6], 6);  // first stored row = bottom row, pixel 2: B G R
    EXPECT_EQ(out[8], 4);
    EXPECT_EQ(out[12], 3);  // second stored row = top row, pixel 0
    EXPECT_EQ(out[14], 1);
    EXPECT_EQ(bmi.bmiHeader.biSizeImage, 24u);

    // Query the bitmap's own description.
    BITMAPINFO q{};
    EXPECT_NE(GetDIBits(c.dc, c.bmp, 0, 0, nullptr, &q, DIB_RGB_COLORS), 0);
    EXPECT_EQ(q.bmiHeader.biWidth, 3);
    EXPECT_EQ(q.bmiHeader.biHeight, 2);
    EXPECT_EQ(q.bmiHeader.biBitCount, 32);

    // Write 8-bit top-down rows with their own colour table.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    auto* b8 = reinterpret_cast<BITMAPINFO*>(info.data());
    b8->bmiHeader = BITMAPINFOHEADER{};
    b8->bmiHeader.biWidth = 3;
    b8->bmiHeader.biHeight = -2;
    b8->bmiHeader.biBitCount = 8;
    b8->bmiHeader.biClrUsed = 2;
    b8->bmiColors[0] = RGBQUAD{0, 0, 255, 0};
    b8->bmiColors[1] = RGBQUAD{255, 0, 0, 0};
    const uint8_t px[8] = {0, 1, 0, 0, 1, 1, 0, 0};
    EXPECT_EQ(SetDIBits(c.dc, c.bmp, 0, 2, px, b8, DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.at(0, 0), kRed);
    EXPECT_EQ(c.at(1, 0), kBlue);
    EXPECT_EQ(c.at(0, 1), kBlue);
    EXPECT_EQ(c.at(2, 1), kRed);

    // StretchDIBits counts source rows of a bottom-up image from its last line.
    TestCanvas d(2, 2);
    d.fill(kBlack);
    const uint32_t up[2] = {0x0000FF, 0xFF0000};  // 1x2 bottom-up: bottom row blue, top row red
    BITMAPINFO s{};
    s.bmiHeader.biWidth = 1;
    s.bmiHeader.biHeight = 2;
    s.bmiHeader.biBitCount = 32;
    EXPECT_EQ(StretchDIBits(d.dc, 0, 0, 2, 1, 0, 1, 1, 1, up, &s, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(d.at(1, 0), kRed);
    EXPECT_EQ(d.at(0, 1), kBlack);
}

TEST(RasterDc, ColourTablesOfIndexedSections) {
    TestCanvas c(2, 1, 8);
    RGBQUAD q[2];
    EXPECT_EQ(GetDIBColorTable(c.dc, 254, 5, q), 2u);
    EXPECT_EQ(q[1].rgbRed, 255);
    const RGBQUAD red{0, 0, 255, 0};
    EXPECT_EQ(SetDIBColorTable(c.dc, 3, 1, &red), 1u);
    static_cast<uint8_t*>(c.bits)[1] = 3;
    EXPECT_EQ(c.at(1, 0), kRed);
    TestCanvas rgb(2, 1);
    EXPECT_EQ(GetDIBColorTable(rgb.dc, 0, 1, q), 0u);
    EXPECT_TRUE(GdiFlush());
}

TEST(RasterDc, RegionFunctions) {
    HRGN a = CreateRectRgn(10, 10, 0, 0);  // corners are ordered
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    RECT box;
    EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
    struct Case {
        int mode, kind;
        RECT bounds;
        bool has55, has12;
    };
    for (Case c : {Case{RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, true, false},
                   Case{RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, true, true},
                   Case{RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, false, true},
                   Case{RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, false, false},
                   Case{RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, true, false}}) {
        EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.kind) << c.mode;
        GetRgnBox(r, &box);
        EXPECT_EQ(box, c.bounds) << c.mode;
        EXPECT_EQ(PtInRegion(r, 5, 5), c.has55 ? TRUE : FALSE) << c.mode;
        EXPECT_EQ(PtInRegion(r, 12, 12), c.has12 ? TRUE : FALSE) << c.mode;
    }
    // Data round trip.
    CombineRgn(r, a, b, RGN_XOR);
    const DWORD size = GetRegionData(r, 0, nullptr);
    std::vector<uint8_t> data(size);
    EXPECT_EQ(GetRegionData(r, size - 1, reinterpret_cast<RGNDATA*>(data.data())), 0u);
    EXPECT_EQ(GetRegionData(r, size, reinterpret_cast<RGNDATA*>(data.data())), size);
    HRGN copy = ExtCreateRegion(nullptr, size, reinterpret_cast<const RGNDATA*>(data.data()));
    EXPECT_TRUE(EqualRgn(copy, r));
    EXPECT_FALSE(ExtCreateRegion(nullptr, 20, reinterpret_cast<const RGNDATA*>(data.data())));
    OffsetRgn(copy, 1, 0);
    EXPECT_FALSE(EqualRgn(copy, r));
    const RECT probe{14, 14, 20, 20};
    EXPECT_TRUE(RectInRegion(copy, &probe));
    SetRectRgn(copy, 3, 3, 1, 1);
    GetRgnBox(copy, &box);
    EXPECT_EQ(box, (RECT{1, 1, 3, 3}));
    for (HRGN h : {a, b, r, copy}) DeleteObject(h);
}

TEST(RasterDc, RectangleHelpers) {
    RECT r, a{0, 0, 10, 10}, b{5, 5, 20, 20}, c{20, 20, 30, 30};
    EXPECT_TRUE(IntersectRect(&r, &a, &b));
    EXPECT_EQ(r, (RECT{5, 5, 10, 10}));
    EXPECT_FALSE(IntersectRect(&r, &a, &c));
    EXPECT_EQ(r, (RECT{}));
    EXPECT_TRUE(UnionRect(&r, &a, &c));
    EXPECT_EQ(r, (RECT{0, 0, 30, 30}));
    SetRect(&r, 1, 2, 3, 4);
    OffsetRect(&r, 1, 1);
    InflateRect(&r, 1, 2);
    EXPECT_EQ(r, (RECT{1, 1, 5, 7}));
    EXPECT_TRUE(PtInRect(&r, POINT{1, 1}));
    EXPECT_FALSE(PtInRect(&r, POINT{5, 1}));
    const RECT flat{3, 3, 3, 9};
    EXPECT_TRUE(IsRectEmpty(&flat));
    const RECT left{0, 0, 4, 10};
    EXPECT_TRUE(SubtractRect(&r, &a, &left));
    EXPECT_EQ(r, (RECT{4, 0, 10, 10}));
    EXPECT_TRUE(SubtractRect(&r, &a, &b));  // b covers no whole side: a stays
    EXPECT_EQ(r, a);
    EXPECT_TRUE(EqualRect(&a, &a));
}

TEST(RasterDc, SystemColoursAndDeviceCaps) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), RGB(224, 224, 224));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(64, 64, 64));
    EXPECT_EQ(GetSysColor(999), 0u);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(face == GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), OBJ_BRUSH);  // permanent
    // A colour index + 1 stands for its brush.
    TestCanvas c(2, 2);
    const RECT r{0, 0, 2, 2};
    FillRect(c.dc, &r, HBRUSH(COLOR_WINDOW + 1));
    EXPECT_EQ(c.at(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(c.dc, PLANES) * GetDeviceCaps(c.dc, BITSPIXEL), 32);
}
