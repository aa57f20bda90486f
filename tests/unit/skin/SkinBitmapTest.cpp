// TseBitmap: sizing, the drawing routes onto device contexts and other bitmaps, tiling, merging,
// tinting, regions, links and the bitmap list.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/Bitmap.h"
#include "framework/Picture.h"
#include "skin/SeAlphaBlend.h"
#include "skin/SeBitmap.h"
#include "skin/SeBitmapLink.h"
#include "skin/SeBitmapList.h"

using se::Pixel;

namespace {

// A bitmap filled from a list of rows.
void fillRows(TseBitmap& b, std::initializer_list<std::initializer_list<Pixel>> rows) {
    b.SetSize(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (Pixel p : row) b.SetPixel(x++, y, p);
        ++y;
    }
}

std::vector<gfx::Rect> regionRects(HRGN rgn) {
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    std::vector<uint8_t> data(size);
    GetRegionData(rgn, size, reinterpret_cast<RGNDATA*>(data.data()));
    RGNDATAHEADER h;
    std::memcpy(&h, data.data(), sizeof h);
    std::vector<gfx::Rect> out(h.nCount);
    if (h.nCount) std::memcpy(out.data(), data.data() + sizeof h, h.nCount * sizeof(gfx::Rect));
    return out;
}

constexpr Pixel K = se::kKeyPixel;
constexpr Pixel R = 0xFFFF0000;

}  // namespace

TEST(SkinBitmap, SetSizeTakesAbsoluteValuesAndIgnoresZero) {
    TseBitmap b;
    EXPECT_TRUE(b.IsEmpty());
    b.SetSize(-20, 10);
    EXPECT_EQ(b.Width(), 20);
    EXPECT_EQ(b.Height(), 10);
    EXPECT_EQ(b.GetPixel(19, 9), 0u);
    b.SetPixel(3, 3, 0x12345678);
    b.SetSize(0, 10);
    EXPECT_EQ(b.Width(), 20);
    b.SetSize(20, -10);  // unchanged size keeps the pixels
    EXPECT_EQ(b.GetPixel(3, 3), 0x12345678u);
    EXPECT_EQ(b.GetPixel(-1, 0), 0u);
    EXPECT_EQ(b.GetPixel(20, 0), 0u);
    b.SetPixel(20, 0, 1);  // ignored
    EXPECT_TRUE(b.DC());
    EXPECT_EQ(TseBitmap::FromDC(b.DC()), &b);
}

TEST(SkinBitmap, ImpossibleSizeRaisesAndLeavesTheBitmapEmpty) {
    TseBitmap b;
    b.SetSize(4, 4);
    try {
        b.SetSize(100000, 100000);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can't allocate the DIB handle");
    }
    EXPECT_TRUE(b.IsEmpty());
}

TEST(SkinBitmap, RegistryForgetsADestroyedBitmap) {
    HDC dc;
    {
        TseBitmap b;
        b.SetSize(2, 2);
        dc = b.DC();
    }
    EXPECT_EQ(TseBitmap::FromDC(dc), nullptr);
}

TEST(SkinBitmap, ModeFollowsTheFlags) {
    TseBitmap b;
    fillRows(b, {{K, 0xFF000000}, {0x80FFFFFF, 0xFF000000}});
    b.UpdateAlphaFlag();
    b.ReplaceKeyColor(se::kKeyColor);
    EXPECT_TRUE(b.HasPartialAlpha());
    EXPECT_TRUE(b.HasKeyColor());
    EXPECT_EQ(b.Mode(), se::DrawMode::Alpha);
    b.SetHasPartialAlpha(false);
    EXPECT_EQ(b.Mode(), se::DrawMode::Key);
    b.SetHasKeyColor(false);
    EXPECT_EQ(b.Mode(), se::DrawMode::Plain);
}

TEST(SkinBitmap, DrawOntoABitmapContextUsesItsDeviceCoordinates) {
    TseBitmap src, dst;
    fillRows(src, {{1, 2}, {3, 4}});
    dst.SetSize(4, 4);
    SetWindowOrgEx(dst.DC(), 1, 1, nullptr);
    src.DrawTo(dst.DC(), 2, 2);  // lands at (1, 1) of the bitmap
    EXPECT_EQ(dst.GetPixel(1, 1), 1u);
    EXPECT_EQ(dst.GetPixel(2, 2), 4u);
    EXPECT_EQ(dst.GetPixel(3, 3), 0u);
}

TEST(SkinBitmap, DrawOntoABottomUpSectionWritesItsBits) {
    TseBitmap src;
    fillRows(src, {{K, 0x00ABCDEF}});
    src.ReplaceKeyColor(se::kKeyColor);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(dc, section);
    auto* px = static_cast<Pixel*>(bits);
    std::fill_n(px, 6, 0x11111111u);
    src.DrawTo(dc, 1, 0);
    // Row 0 (the top) is stored last.
    EXPECT_EQ(px[3], 0x11111111u);
    EXPECT_EQ(px[4], 0x11111111u);  // key pixel skipped
    EXPECT_EQ(px[5], 0xFFABCDEFu);  // written opaque
    EXPECT_EQ(px[0], 0x11111111u);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
}

TEST(SkinBitmap, DrawThroughTheInterfaceInEachMode) {
    // A 24-bit section: neither a skin bitmap nor a 32-bit one, so the drawing interface is used.
    HDC screen = CreateCompatibleDC(HDC());
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biBitCount = 24;
    HBITMAP target = CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HGDIOBJ old = SelectObject(screen, target);
    auto pixel = [&](int x) { return GetPixel(screen, x, 0); };
    for (int x = 0; x < 4; ++x) SetPixel(screen, x, 0, RGB(0, 0, 0));

    TseBitmap b;
    fillRows(b, {{K, 0xFFFFFFFF}});
    b.DrawTo(screen, 0, 0);  // plain: the key pixel is copied as it is
    EXPECT_EQ(pixel(0), RGB(127, 0, 127));
    b.ReplaceKeyColor(se::kKeyColor);
    b.DrawTo(screen, 2, 0);  // key: skipped
    EXPECT_EQ(pixel(2), RGB(0, 0, 0));
    EXPECT_EQ(pixel(3), RGB(255, 255, 255));
    b.SetPixel(1, 0, 0x80FFFFFF);
    b.UpdateAlphaFlag();
    se::setCurrentAlphaBlender(se::AlphaBlendKind::Plain);
    b.DrawTo(screen, 1, 0);  // alpha: the key pixel (alpha 0) leaves the white, half white over black
    EXPECT_EQ(pixel(1), RGB(255, 255, 255));
    EXPECT_EQ(pixel(2), RGB(127, 127, 127));
    SelectObject(screen, old);
    DeleteObject(target);
    DeleteDC(screen);
}

TEST(SkinBitmap, TileCutsTheLastTilesFromTheSourceTopLeft) {
    TseBitmap src, dst;
    fillRows(src, {{1, 2, 3}, {4, 5, 6}});
    dst.SetSize(8, 3);
    src.TileTo(dst.DC(), {0, 0, 7, 3}, {0, 0, 3, 2});
    const Pixel want[3][8] = {{1, 2, 3, 1, 2, 3, 1, 0}, {4, 5, 6, 4, 5, 6, 4, 0}, {1, 2, 3, 1, 2, 3, 1, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.GetPixel(x, y), want[y][x]) << x << "," << y;
}

TEST(SkinBitmap, MergeUnderFillsAndBlendsOnlyTransparentPixels) {
    se::setCurrentAlphaBlender(se::AlphaBlendKind::Plain);
    TseBitmap top, under;
    fillRows(top, {{0x00000000, 0x80FFFFFF, 0xFF0000FF}});
    fillRows(under, {{0xFF112233, 0xFF000000, 0xFF445566}, {9, 9, 9}});
    top.MergeUnder(under, 0, 0, {0, 0, 3, 1});
    EXPECT_EQ(top.GetPixel(0, 0), 0xFF112233u);
    EXPECT_EQ(top.GetPixel(1, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(top.GetPixel(2, 0), 0xFF0000FFu);
    // A negative corner moves the target position with it; nothing outside this bitmap is touched.
    TseBitmap small;
    small.SetSize(2, 1);
    small.MergeUnder(under, 0, 0, {-1, 0, 5, 2});
    EXPECT_EQ(small.GetPixel(0, 0), 0u);  // opposite (-1, 0): nothing there
    EXPECT_EQ(small.GetPixel(1, 0), 0xFF112233u);
}

TEST(SkinBitmap, TintBlendsWithPartialAlphaAndFillsWithout) {
    se::setCurrentAlphaBlender(se::AlphaBlendKind::Mmx);
    TseBitmap b;
    fillRows(b, {{0xFF000000, 0xFF000000}});
    b.TintRect({-5, -5, 1, 1}, 0x123F3F3F);
    EXPECT_EQ(b.GetPixel(0, 0), 0x123F3F3Fu);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF000000u);
    b.SetHasPartialAlpha(true);
    b.TintRect({1, 0, 2, 1}, 0x80FEFEFE);  // single-pixel MMX form: every byte
    EXPECT_EQ(b.GetPixel(1, 0), 0xBF7F7F7Fu);
    se::setCurrentAlphaBlender(se::AlphaBlendKind::Plain);
}

TEST(SkinBitmap, RegionOfKeyRedKeyIsTheMiddlePixel) {
    TseBitmap b;
    fillRows(b, {{K, R, K}});
    HRGN rgn = b.CreateRegion(0, 0);
    ASSERT_TRUE(rgn);
    EXPECT_EQ(regionRects(rgn), (std::vector<gfx::Rect>{{1, 0, 2, 1}}));
    DeleteObject(rgn);
    rgn = b.CreateRegion(10, 20);
    EXPECT_EQ(regionRects(rgn), (std::vector<gfx::Rect>{{11, 20, 12, 21}}));
    DeleteObject(rgn);
    EXPECT_FALSE(TseBitmap().CreateRegion(0, 0));
}

TEST(SkinBitmap, RegionWithMoreRunsThanTheBufferHeld) {
    // A checkerboard of 200 x 60 has 6000 runs, more than the 5001 the first buffer holds.
    TseBitmap b;
    b.SetSize(200, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) b.SetPixel(x, y, (x + y) % 2 ? R : K);
    HRGN rgn = b.CreateRegion(0, 0);
    ASSERT_TRUE(rgn);
    EXPECT_EQ(regionRects(rgn).size(), 6000u);
    EXPECT_TRUE(PtInRegion(rgn, 1, 0));
    EXPECT_FALSE(PtInRegion(rgn, 0, 0));
    EXPECT_TRUE(PtInRegion(rgn, 198, 59));
    DeleteObject(rgn);
}

TEST(SkinBitmap, FlipHueAndAssign) {
    TseBitmap b;
    fillRows(b, {{0xFFFF0000, 0x00FF0000}, {1, 2}, {3, 4}});
    b.FlipVertical();
    EXPECT_EQ(b.GetPixel(0, 0), 3u);
    EXPECT_EQ(b.GetPixel(1, 1), 2u);
    EXPECT_EQ(b.GetPixel(0, 2), 0xFFFF0000u);
    b.ChangeHue(85);
    EXPECT_EQ(b.GetPixel(0, 2), 0xFF00FF00u);
    EXPECT_EQ(b.GetPixel(1, 2), 0x00FF0000u);  // alpha 0 is left alone

    TseBitmap copy;
    copy.Assign(&b);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Height(), 3);
    EXPECT_EQ(copy.GetPixel(1, 2), 0xFFFF0000u);  // every alpha 255
    EXPECT_EQ(copy.GetPixel(0, 0), 0xFF000003u);
    TseBitmapLink notABitmap;
    EXPECT_THROW(copy.Assign(&notABitmap), EConvertError);
}

TEST(SkinBitmap, AssignFromAContextOrADrawingMakesEveryPixelOpaque) {
    TseBitmap source;
    fillRows(source, {{0x00123456, 0x80FF00FF}});
    TseBitmap b;
    b.AssignFromDC(source.DC(), 2, 1);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF123456u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFFFF00FFu);

    // What the drawing leaves magenta keeps this bitmap's pixel.
    fillRows(b, {{0x00000001, 0x00000002, 0x00000003}});
    b.AssignFromDrawing(3, 1, [](HDC dc, const RECT& r) {
        EXPECT_EQ(r, (gfx::Rect{0, 0, 3, 1}));
        SetPixel(dc, 1, 0, RGB(1, 2, 3));
    });
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF000001u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF010203u);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFF000003u);
}

namespace {
// A picture that paints only its left half, in green.
class HalfGraphic : public TGraphic {
public:
    bool Empty() const override { return false; }
    int Width() const override { return 4; }
    int Height() const override { return 1; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) const override {}

protected:
    void Draw(TCanvas* canvas, const TRect& r) override {
        canvas->SetPixels(r.left, r.top, RGB(0, 255, 0));
        canvas->SetPixels(r.left + 1, r.top, RGB(0, 255, 0));
    }
};
}  // namespace

TEST(SkinBitmap, ToAndFromTheFrameworksPictures) {
    TOwned<TBitmap> bmp(new TBitmap());
    bmp->SetPixelFormat(pf24bit);
    bmp->SetSize(2, 2);
    bmp->Canvas()->SetPixels(0, 0, RGB(10, 20, 30));
    bmp->Canvas()->SetPixels(1, 1, RGB(127, 0, 127));
    TseBitmap b;
    b.Assign(bmp.get());
    ASSERT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF7F007Fu);  // a raw copy: the key colour is just a colour here

    // Back into a framework bitmap, which becomes 32-bit; key mode leaves key pixels out.
    b.ReplaceKeyColor(se::kKeyColor);
    TOwned<TBitmap> out(new TBitmap());
    out->Assign(&b);
    EXPECT_EQ(out->PixelFormat(), pf32bit);
    EXPECT_EQ(out->Width(), 2);
    EXPECT_EQ(out->Canvas()->Pixels(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(out->Canvas()->Pixels(1, 1), RGB(0, 0, 0));

    // Any other picture is drawn over magenta; what it leaves alone keeps this bitmap's pixels.
    fillRows(b, {{1, 2, 3, 4}});
    HalfGraphic half;
    b.Assign(&half);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFF000003u);

    TOwned<TPicture> picture(new TPicture());
    picture->Assign(&b);
    ASSERT_TRUE(picture->Graphic());
    EXPECT_EQ(picture->Graphic()->Width(), 4);
    TseBitmap fromPicture;
    fromPicture.Assign(picture.get());
    EXPECT_EQ(fromPicture.GetPixel(1, 0), 0xFF00FF00u);
}

TEST(SkinBitmapLink, FlagsFollowTheMarginsOfTheNinePieces) {
    TseBitmap b;
    b.SetSize(10, 12);
    b.Fill(0xFF808080);
    for (int y = 8; y < 12; ++y)
        for (int x = 0; x < 10; ++x) b.SetPixel(x, y, K);
    TseBitmapLink link;
    link.SetImage(&b);
    link.SetRect({0, 0, 10, 12});
    link.AnalyzeMask(0, 0, 0, 4);  // the bottom four rows are the bottom edge
    EXPECT_TRUE(link.MaskedBorder());
    EXPECT_FALSE(link.Masked());
    EXPECT_FALSE(link.MaskedAngles());
    link.AnalyzeMask(0, 0, 0, 0);
    EXPECT_TRUE(link.Masked());
    EXPECT_FALSE(link.MaskedBorder());
    link.AnalyzeMask(2, 2, 2, 2);  // key rows reach the bottom corners, bottom edge and centre
    EXPECT_TRUE(link.MaskedAngles());
    EXPECT_TRUE(link.MaskedBorder());
    EXPECT_TRUE(link.Masked());

    // 0x33333333 never counts; a translucent pixel does.
    b.Fill(0xFF808080);
    b.SetPixel(0, 0, 0x33333333);
    link.AnalyzeMask(1, 1, 1, 1);
    EXPECT_FALSE(link.MaskedAngles());
    b.SetPixel(9, 11, 0xFE808080);
    link.AnalyzeMask(1, 1, 1, 1);
    EXPECT_TRUE(link.MaskedAngles());
    EXPECT_FALSE(link.MaskedBorder());
    EXPECT_FALSE(link.Masked());
    // A rectangle reaching outside the bitmap is read only where it has pixels.
    link.SetRect({5, 5, 50, 50});
    link.AnalyzeMask(0, 0, 0, 0);
    EXPECT_TRUE(link.Masked());
}

TEST(SkinBitmapList, FindLinkIgnoresCaseAndTakesTheFirstOfAName) {
    TseBitmapList list;
    auto add = [&](const char* name) {
        auto* b = new TseBitmap();
        b->SetName(name);
        b->SetSize(2, 2);
        list.Add(b);
        return b;
    };
    TseBitmap* first = add("LISTVIEWHEADER.BMP");
    add("ListViewHeader.bmp");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    auto link = list.FindLink("listviewheader.bmp", {0, 0, 1, 1});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Image(), first);
    EXPECT_EQ(link->Name(), "LISTVIEWHEADER.BMP");
    EXPECT_TRUE(link->IsUsable());
    EXPECT_FALSE(link->Masked());
    EXPECT_FALSE(list.FindLink("nothing", {0, 0, 1, 1}));
    link->SetRect({0, 0, 0, 5});
    EXPECT_FALSE(link->IsUsable());
    TseBitmapLink copy;
    copy.Assign(link.get());
    EXPECT_EQ(copy.Image(), first);
    EXPECT_EQ(copy.Rect(), (gfx::Rect{0, 0, 0, 5}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
