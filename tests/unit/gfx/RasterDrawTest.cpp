#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RasterTestUtil.h"
#include "platform/gfx/Gdi.h"

using namespace gfx;

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

std::vector<Point> pixelsOf(TestCanvas& c, COLORREF colour) {
    std::vector<Point> out;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.at(x, y) == colour) out.push_back({x, y});
    return out;
}

std::vector<Point> sorted(std::vector<Point> v) {
    std::sort(v.begin(), v.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return v;
}
}  // namespace

// One pixel per step along the major axis, the first point drawn and the last not; where the line
// passes exactly between two pixels it lights the upper one (x-major) or the left one (y-major),
// in whichever direction it is drawn.
TEST(RasterLines, EndPointsAndTiesInEveryOctant) {
    struct Case {
        POINT a, b;
        std::vector<Point> want;
    };
    const Case cases[] = {
        {{10, 10}, {14, 11}, {{10, 10}, {11, 10}, {12, 10}, {13, 11}}},
        {{14, 11}, {10, 10}, {{14, 11}, {13, 11}, {12, 10}, {11, 10}}},
        {{10, 10}, {14, 9}, {{10, 10}, {11, 10}, {12, 9}, {13, 9}}},
        {{10, 10}, {6, 11}, {{10, 10}, {9, 10}, {8, 10}, {7, 11}}},
        {{10, 10}, {6, 9}, {{10, 10}, {9, 10}, {8, 9}, {7, 9}}},
        {{10, 10}, {11, 14}, {{10, 10}, {10, 11}, {10, 12}, {11, 13}}},
        {{10, 10}, {9, 14}, {{10, 10}, {10, 11}, {9, 12}, {9, 13}}},
        {{10, 10}, {11, 6}, {{10, 10}, {10, 9}, {10, 8}, {11, 7}}},
        {{10, 10}, {9, 6}, {{10, 10}, {10, 9}, {9, 8}, {9, 7}}},
        {{10, 10}, {13, 13}, {{10, 10}, {11, 11}, {12, 12}}},
        {{10, 10}, {7, 13}, {{10, 10}, {9, 11}, {8, 12}}},
        {{10, 10}, {14, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {{10, 10}, {10, 7}, {{10, 10}, {10, 9}, {10, 8}}},
        {{10, 10}, {10, 10}, {}},
        {{2, 1},
         {17, 6},
         {{2, 1},
          {3, 1},
          {4, 2},
          {5, 2},
          {6, 2},
          {7, 3},
          {8, 3},
          {9, 3},
          {10, 4},
          {11, 4},
          {12, 4},
          {13, 5},
          {14, 5},
          {15, 5},
          {16, 6}}},
    };
    TestCanvas c(20, 20);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    for (const Case& k : cases) {
        c.fill(kBlack);
        MoveToEx(c.dc, k.a.x, k.a.y, nullptr);
        LineTo(c.dc, k.b.x, k.b.y);
        EXPECT_EQ(sorted(pixelsOf(c, kWhite)), sorted(k.want))
            << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
        POINT pos;
        GetCurrentPositionEx(c.dc, &pos);
        EXPECT_EQ(pos, k.b);
    }
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
}

TEST(RasterLines, PolylineMixModesStylesAndClip) {
    TestCanvas c(12, 12);
    c.fill(kBlack);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    const POINT square[5] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
    Polyline(c.dc, square, 5);
    EXPECT_EQ(pixelsOf(c, kWhite).size(), 16u);  // each corner once
    // Exclusive-or drawing twice restores the picture.
    SetROP2(c.dc, R2_XORPEN);
    Polyline(c.dc, square, 5);
    EXPECT_TRUE(pixelsOf(c, kWhite).empty());
    SetROP2(c.dc, R2_NOT);
    MoveToEx(c.dc, 0, 8, nullptr);
    LineTo(c.dc, 4, 8);
    EXPECT_EQ(pixelsOf(c, kWhite).size(), 4u);
    SetROP2(c.dc, R2_COPYPEN);
    // A dotted pen: three on, three off; opaque gaps take the background colour.
    HPEN dot = CreatePen(PS_DOT, 1, kRed);
    SelectObject(c.dc, dot);
    c.fill(kBlack);
    SetBkMode(c.dc, TRANSPARENT);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 12, 0);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(c.at(x, 0), (x / 3) % 2 == 0 ? kRed : kBlack) << x;
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, kWhite);
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 12, 1);
    EXPECT_EQ(c.at(4, 1), kWhite);
    // The dash pattern runs from the line's start even where the line is clipped away.
    SetBkMode(c.dc, TRANSPARENT);
    c.fill(kBlack);
    MoveToEx(c.dc, -3000003, 2, nullptr);
    LineTo(c.dc, 12, 2);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(c.at(x, 2), (x / 3) % 2 == 1 ? kRed : kBlack) << x;
    // Lines obey the clip; a very long one costs only what is visible.
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    c.fill(kBlack);
    MoveToEx(c.dc, -1000000000, 4, nullptr);
    LineTo(c.dc, 1000000000, 4);
    EXPECT_EQ(pixelsOf(c, kWhite).size(), 12u);
    c.fill(kBlack);
    IntersectClipRect(c.dc, 0, 0, 3, 12);
    MoveToEx(c.dc, 0, 3, nullptr);
    LineTo(c.dc, 10, 3);
    EXPECT_EQ(pixelsOf(c, kWhite).size(), 3u);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dot);
}

TEST(RasterShapes, RectangleOutlineInteriorAndNullPen) {
    TestCanvas c(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(c.dc, red);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    c.fill(kBlack);
    Rectangle(c.dc, 2, 2, 8, 6);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool in = x >= 2 && x < 8 && y >= 2 && y < 6;
            const bool edge = in && (x == 2 || x == 7 || y == 2 || y == 5);
            EXPECT_EQ(c.at(x, y), edge ? kWhite : in ? kRed : kBlack) << x << "," << y;
        }
    // Without an outline the platform's fill stops one pixel short on the right and bottom.
    c.fill(kBlack);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Rectangle(c.dc, 2, 2, 8, 6);
    EXPECT_EQ(pixelsOf(c, kRed).size(), 5u * 3u);
    // FrameRect: a one-pixel ring in the brush.
    c.fill(kBlack);
    const RECT r{1, 1, 5, 4};
    FrameRect(c.dc, &r, red);
    EXPECT_EQ(pixelsOf(c, kRed).size(), 10u);
    EXPECT_EQ(c.at(2, 2), kBlack);
    // InvertRect twice restores.
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.at(2, 2), kWhite);
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.at(2, 2), kBlack);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(red);
}

TEST(RasterShapes, RegionFillsAndFrames) {
    TestCanvas c(12, 12);
    c.fill(kBlack);
    HRGN a = CreateRectRgn(1, 1, 6, 6), b = CreateRectRgn(4, 4, 10, 10);
    CombineRgn(a, a, b, RGN_OR);
    HBRUSH red = CreateSolidBrush(kRed);
    SetViewportOrgEx(c.dc, 1, 0, nullptr);  // regions are logical
    FillRgn(c.dc, a, red);
    EXPECT_EQ(c.surface().pixel(2, 1), kRed);
    EXPECT_EQ(c.surface().pixel(1, 1), kBlack);
    EXPECT_EQ(pixelsOf(c, kRed).size(), 25u + 36u - 4u);
    c.fill(kBlack);
    FrameRgn(c.dc, a, red, 1, 1);
    EXPECT_EQ(c.at(2, 1), kRed);    // top edge
    EXPECT_EQ(c.at(3, 3), kBlack);  // inside
    EXPECT_EQ(c.at(8, 8), kBlack);
    EXPECT_EQ(c.at(9, 9), kRed);  // corner of the second square
    EXPECT_EQ(c.at(5, 3), kRed);  // right edge of the first square above the second
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(red);
}

TEST(RasterClassic, DrawEdgeColoursAndAdjust) {
    TestCanvas c(6, 6);
    struct Case {
        UINT edge;
        COLORREF outerTL, innerTL, innerBR, outerBR;
    };
    for (Case k : {Case{EDGE_RAISED, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DHILIGHT),
                        GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DDKSHADOW)},
                   Case{EDGE_SUNKEN, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DDKSHADOW),
                        GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DHILIGHT)}}) {
        c.fill(kRed);
        RECT r{0, 0, 6, 6};
        DrawEdge(c.dc, &r, k.edge, BF_RECT | BF_MIDDLE | BF_ADJUST);
        EXPECT_EQ(r, (RECT{2, 2, 4, 4}));
        EXPECT_EQ(c.at(0, 0), k.outerTL);
        EXPECT_EQ(c.at(0, 4), k.outerTL);
        EXPECT_EQ(c.at(5, 0), k.outerBR);  // the right side owns the top-right corner
        EXPECT_EQ(c.at(0, 5), k.outerBR);
        EXPECT_EQ(c.at(1, 1), k.innerTL);
        EXPECT_EQ(c.at(4, 4), k.innerBR);
        EXPECT_EQ(c.at(2, 3), GetSysColor(COLOR_3DFACE));
    }
    // Only the named sides, and no change to the rectangle without BF_ADJUST.
    c.fill(kRed);
    RECT r{0, 0, 6, 6};
    DrawEdge(c.dc, &r, BDR_SUNKENOUTER, BF_TOP);
    EXPECT_EQ(r, (RECT{0, 0, 6, 6}));
    EXPECT_EQ(c.at(3, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(c.at(0, 3), kRed);
}

TEST(RasterClassic, FocusRectIsDottedAndUndoesItself) {
    TestCanvas c(8, 8);
    c.fill(kBlack);
    const RECT r{0, 0, 8, 8};
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.at(0, 0), kWhite);
    EXPECT_EQ(c.at(1, 0), kBlack);
    EXPECT_EQ(c.at(2, 0), kWhite);
    EXPECT_EQ(c.at(3, 3), kBlack);
    EXPECT_EQ(pixelsOf(c, kWhite).size(), 14u);
    DrawFocusRect(c.dc, &r);
    EXPECT_TRUE(pixelsOf(c, kWhite).empty());
}

TEST(RasterClassic, FrameControlsDrawGlyphs) {
    TestCanvas c(16, 16);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    RECT r{0, 0, 16, 16};
    DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLUP);
    std::vector<Point> arrow = pixelsOf(c, text);
    ASSERT_EQ(arrow.size(), 16u);  // rows of 1, 3, 5, 7
    const auto [top, bottom] =
        std::minmax_element(arrow.begin(), arrow.end(), [](Point a, Point b) { return a.y < b.y; });
    EXPECT_EQ(std::count_if(arrow.begin(), arrow.end(), [&](Point p) { return p.y == top->y; }), 1);
    EXPECT_EQ(std::count_if(arrow.begin(), arrow.end(), [&](Point p) { return p.y == bottom->y; }), 7);
    // Pushed: the glyph moves one pixel right and down.
    DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED);
    std::vector<Point> pushed = pixelsOf(c, text);
    ASSERT_EQ(pushed.size(), 16u);
    EXPECT_EQ(sorted(pushed)[0], (sorted(arrow)[0] + Point{1, 1}));
    // Inactive: embossed, no text colour.
    DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    EXPECT_TRUE(pixelsOf(c, text).empty());
    EXPECT_FALSE(pixelsOf(c, GetSysColor(COLOR_3DSHADOW)).empty());
    for (UINT cap : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONHELP}) {
        DrawFrameControl(c.dc, &r, DFC_CAPTION, cap);
        EXPECT_FALSE(pixelsOf(c, text).empty()) << cap;
        EXPECT_EQ(c.at(0, 0), GetSysColor(COLOR_3DLIGHT));
    }
    RECT push{0, 0, 16, 16};
    DrawFrameControl(c.dc, &push, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(push, (RECT{2, 2, 14, 14}));
    EXPECT_EQ(c.at(8, 8), GetSysColor(COLOR_BTNFACE));
}

TEST(RasterScroll, ScrollDCMovesPixelsAndReportsTheUncoveredPart) {
    TestCanvas c(10, 10);
    auto value = [](int x, int y) { return static_cast<uint32_t>(0x010000 * y + x + 1); };
    struct Case {
        int dx, dy;
        RECT uncovered;
    };
    for (Case k : {Case{0, 3, {0, 0, 10, 3}}, Case{0, -2, {0, 8, 10, 10}}, Case{-4, 0, {6, 0, 10, 10}},
                   Case{2, 0, {0, 0, 2, 10}}}) {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) c.px(x, y) = value(x, y);
        const RECT area{0, 0, 10, 10};
        HRGN update = CreateRectRgn(0, 0, 0, 0);
        RECT box;
        ASSERT_TRUE(ScrollDC(c.dc, k.dx, k.dy, &area, &area, update, &box));
        EXPECT_EQ(box, k.uncovered) << k.dx << "," << k.dy;
        RECT rb;
        EXPECT_EQ(GetRgnBox(update, &rb), SIMPLEREGION);
        EXPECT_EQ(rb, k.uncovered);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool moved = !k.uncovered.contains(Point{x, y});
                ASSERT_EQ(c.px(x, y), moved ? value(x - k.dx, y - k.dy) : value(x, y))
                    << k.dx << "," << k.dy << " at " << x << "," << y;
            }
        DeleteObject(update);
    }
}

// On a window context, pixels hidden from the context are not valid content: what would have
// been scrolled in from them is reported as uncovered too.
TEST(RasterScroll, HiddenPixelsAreNotScrolledIn) {
    auto surface = std::make_shared<Surface>(20, 20, PixelFormat::Rgb32);
    const Region visible = Region(Rect{0, 0, 10, 10}) - Region(Rect{0, 5, 10, 6});
    HDC dc = Gdi::instance().addDc(DeviceContext::window(surface, {5, 5}, visible));
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    ScrollDC(dc, 0, 2, nullptr, nullptr, update, nullptr);
    for (int y : {0, 1, 7}) EXPECT_TRUE(PtInRegion(update, 3, y)) << y;
    for (int y : {2, 4, 5, 6, 8, 9}) EXPECT_FALSE(PtInRegion(update, 3, y)) << y;
    DeleteObject(update);
    Gdi::instance().removeDc(dc);
}
