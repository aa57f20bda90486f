// Canvases, drawing tools and pictures: drawing through the platform layer, change notification,
// bitmap formats and scan lines, BMP and JPEG data, bitmap resources, pictures in component data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "framework/MemoryStream.h"
#include "framework/Properties.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/sys/CursorFile.h"
#include "platform/sys/PeWriter.h"

namespace {

// A 32-bit bitmap filled with one colour.
TOwned<TBitmap> canvasOf(int w, int h, TColor fill) {
    TOwned<TBitmap> b(new TBitmap);
    b->SetPixelFormat(pf32bit);
    b->SetSize(w, h);
    b->Canvas()->Brush()->SetColor(fill);
    b->Canvas()->FillRect(Rect(0, 0, w, h));
    return b;
}

gfx::Surface gradient(int w, int h) {
    gfx::Surface s(w, h, gfx::PixelFormat::Rgb24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, RGB(x * 255 / (w - 1), y * 255 / (h - 1), 128));
    return s;
}

std::filesystem::path tempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(GraphicsTest, CanvasDrawsWithItsPenBrushAndFont) {
    auto b = canvasOf(40, 30, clWhite);
    TCanvas* c = b->Canvas();
    c->Pen()->SetColor(clRed);
    c->Brush()->SetColor(clBlue);
    c->Rectangle(5, 5, 15, 15);
    EXPECT_EQ(c->Pixels(5, 5), clRed);     // outline
    EXPECT_EQ(c->Pixels(14, 10), clRed);   // right edge is the last column inside
    EXPECT_EQ(c->Pixels(10, 10), clBlue);  // interior
    EXPECT_EQ(c->Pixels(15, 10), clWhite);

    // A clear brush leaves the inside alone; a changed pen takes effect at once.
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clLime);
    c->Rectangle(20, 5, 30, 15);
    EXPECT_EQ(c->Pixels(20, 5), clLime);
    EXPECT_EQ(c->Pixels(25, 10), clWhite);

    c->Brush()->SetColor(clYellow);  // a colour makes the brush solid again
    c->FillRect(Rect(0, 20, 10, 30));
    EXPECT_EQ(c->Pixels(5, 25), clYellow);

    c->Brush()->SetColor(clBlack);
    c->Pen()->SetColor(clBlack);
    c->Ellipse(20, 18, 40, 30);
    EXPECT_EQ(c->Pixels(30, 24), clBlack);  // centre
    EXPECT_EQ(c->Pixels(20, 18), clWhite);  // corner outside the ellipse

    // Text: an opaque brush fills the text's cell, a clear one does not.
    auto t = canvasOf(120, 80, clWhite);
    t->Canvas()->Font()->SetColor(clBlack);
    t->Canvas()->Font()->SetHeight(-20);
    t->Canvas()->Brush()->SetColor(clAqua);
    const TSize size = t->Canvas()->TextExtent("Квиз");
    EXPECT_GT(size.cx, 20);
    EXPECT_GE(size.cy, 20);
    t->Canvas()->TextOut(0, 0, "Квиз");
    EXPECT_EQ(t->Canvas()->Pixels(size.cx - 1, 0), clAqua);
    EXPECT_EQ(t->Canvas()->PenPos(), (TPoint{size.cx, 0}));
    t->Canvas()->Brush()->SetStyle(bsClear);
    const int y2 = size.cy + 4;
    t->Canvas()->TextOut(0, y2, "Квиз");
    EXPECT_EQ(t->Canvas()->Pixels(size.cx - 1, y2), clWhite);
    int ink = 0;
    for (int y = y2; y < y2 + size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) ink += t->Canvas()->Pixels(x, y) == clBlack;
    EXPECT_GT(ink, 20);
}

TEST(GraphicsTest, ToolsTellTheirListenersAboutChanges) {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    font.SetName("Arial");
    font.SetSize(12);  // 12 points at 96 pixels per inch
    font.SetStyle({fsBold});
    font.SetColor(clRed);
    font.SetName("Arial");  // no change, no notice
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Size(), 12);
    const gfx::LogFont lf = font.LogFont();
    EXPECT_EQ(lf.height, -16);
    EXPECT_EQ(lf.weight, FW_BOLD);
    EXPECT_EQ(lf.faceName, "Arial");

    // The platform font follows the settings.
    const HFONT first = font.Handle();
    font.SetHeight(-30);
    const HFONT second = font.Handle();
    EXPECT_NE(first, second);
    EXPECT_EQ(gfx::Gdi::instance().font(second)->desc.height, -30);
    EXPECT_EQ(gfx::Gdi::instance().font(first), nullptr);  // the old one is gone

    // Published properties by name, as component data reads them.
    SetPropValue(&font, "Style", "[fsItalic, fsUnderline]");
    EXPECT_EQ(font.Style(), (TFontStyles{fsItalic, fsUnderline}));
    SetPropValue(&font, "Charset", "RUSSIAN_CHARSET");
    EXPECT_EQ(font.Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(GetPropValue(&font, "Color"), "clRed");

    TFont copy;
    copy.Assign(&font);
    EXPECT_TRUE(copy.SameAs(font));
}

TEST(GraphicsTest, BitmapFormatsScanLinesAndResizing) {
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    EXPECT_THROW(b.ScanLine(0), EInvalidGraphicOperation);
    b.SetPixelFormat(pf24bit);
    b.SetSize(5, 3);
    EXPECT_EQ(b.BytesPerScanLine(), 16);  // rows padded to 32 bits
    // Rows are stored bottom-up: each row lies below the next one in memory.
    EXPECT_EQ(static_cast<uint8_t*>(b.ScanLine(0)) - static_cast<uint8_t*>(b.ScanLine(1)), 16);
    auto* row = static_cast<uint8_t*>(b.ScanLine(1));
    row[3] = 0x10;  // pixel (1, 1): blue, green, red
    row[4] = 0x20;
    row[5] = 0x30;
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), RGB(0x30, 0x20, 0x10));
    EXPECT_THROW(b.ScanLine(3), EInvalidGraphicOperation);

    // Growing keeps what is there; new pixels are black.
    b.SetSize(8, 6);
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(b.Canvas()->Pixels(7, 5), clBlack);

    struct Case {
        TPixelFormat format;
        int bits;
        TColor in, out;
    };
    const Case cases[] = {
        {pf1bit, 1, clWhite, clWhite},
        {pf4bit, 4, clRed, clRed},
        {pf8bit, 8, RGB(51, 102, 153), RGB(51, 102, 153)},  // a colour of the cube
        {pf15bit, 15, RGB(255, 0, 255), RGB(255, 0, 255)},
        {pf16bit, 16, RGB(8, 4, 16), RGB(8, 4, 16)},
        {pf32bit, 32, RGB(1, 2, 3), RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        TBitmap x;
        x.SetPixelFormat(pf24bit);
        x.SetSize(4, 4);
        x.Canvas()->SetPixels(2, 2, c.in);
        x.SetPixelFormat(c.format);
        EXPECT_EQ(x.PixelFormat(), c.format);
        EXPECT_EQ(gfx::bitsPerPixel(x.Surface()->format()), c.bits == 15 ? 16 : c.bits);
        EXPECT_EQ(x.Canvas()->Pixels(2, 2), c.out) << c.bits;
        EXPECT_EQ(x.Palette().v != 0, c.bits <= 8) << c.bits;
    }
}

TEST(GraphicsTest, BitmapDrawsOpaqueOrWithoutItsTransparentColour) {
    auto glyph = canvasOf(4, 4, clFuchsia);  // bottom-left pixel: the transparent colour
    glyph->Canvas()->SetPixels(1, 1, clRed);
    auto target = canvasOf(10, 10, clWhite);

    target->Canvas()->Draw(0, 0, glyph.get());
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clFuchsia);
    glyph->SetTransparent(true);
    EXPECT_EQ(glyph->TransparentColor(), clFuchsia);
    target->Canvas()->Draw(5, 5, glyph.get());
    EXPECT_EQ(target->Canvas()->Pixels(5, 5), clWhite);
    EXPECT_EQ(target->Canvas()->Pixels(6, 6), clRed);

    // Stretched into a larger rectangle: each pixel becomes a block.
    auto big = canvasOf(8, 8, clWhite);
    glyph->SetTransparent(false);
    big->Canvas()->StretchDraw(Rect(0, 0, 8, 8), glyph.get());
    EXPECT_EQ(big->Canvas()->Pixels(2, 2), clRed);
    EXPECT_EQ(big->Canvas()->Pixels(3, 3), clRed);
    EXPECT_EQ(big->Canvas()->Pixels(4, 4), clFuchsia);

    // A fixed transparent colour wins over the corner pixel.
    glyph->SetTransparentColor(clRed);
    glyph->SetTransparent(true);
    auto t2 = canvasOf(4, 4, clWhite);
    t2->Canvas()->Draw(0, 0, glyph.get());
    EXPECT_EQ(t2->Canvas()->Pixels(1, 1), clWhite);
    EXPECT_EQ(t2->Canvas()->Pixels(0, 0), clFuchsia);
}

TEST(GraphicsTest, BitmapStreamsAndResources) {
    TBitmap b;
    b.LoadFromSurface(gradient(7, 5));
    EXPECT_EQ(b.PixelFormat(), pf24bit);
    TMemoryStream file;
    b.SaveToStream(file);
    file.SetPosition(0);
    TBitmap back;
    back.LoadFromStream(file);
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(back.Canvas()->Pixels(x, y), b.Canvas()->Pixels(x, y));

    // Damaged data is an error with a reason, not a crash.
    TMemoryStream junk;
    junk.WriteBuffer("BMjunk", 6);
    junk.SetPosition(0);
    EXPECT_THROW(back.LoadFromStream(junk), EInvalidGraphic);

    // Bitmap resources hold the DIB without the file header.
    const auto dir = tempDir("fw_bitmaps");
    const std::string dll = (dir / "Media.dll").string();
    sys::PeWriter writer;
    writer.add(RT_BITMAP, "ARROW", gfx::encodeDib(gradient(9, 4)));
    writer.add(RT_BITMAP, MAKEINTRESOURCEA(5), gfx::encodeDib(gradient(3, 3)));
    writer.add(RT_RCDATA, "PHOTO", gfx::encodeJpeg(gradient(32, 16), 90));
    writer.save(dll);
    const HMODULE module = LoadLibraryA(dll.c_str());
    ASSERT_TRUE(module);
    TBitmap arrow;
    arrow.LoadFromResourceName(module, "arrow");  // names ignore case
    EXPECT_EQ(arrow.Width(), 9);
    EXPECT_EQ(arrow.Canvas()->Pixels(8, 0), RGB(255, 0, 128));
    arrow.LoadFromResourceID(module, 5);
    EXPECT_EQ(arrow.Width(), 3);
    try {
        arrow.LoadFromResourceName(module, "FSArrow1");
        ADD_FAILURE() << "missing resource loaded";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource FSArrow1 not found");
    }

    // A JPEG picture read through a resource stream.
    TJPEGImage photo;
    TResourceStream stream(module, "PHOTO", RT_RCDATA);
    photo.LoadFromStream(stream);
    EXPECT_EQ(photo.Width(), 32);
    EXPECT_EQ(photo.Height(), 16);
    auto target = canvasOf(32, 16, clWhite);
    target->Canvas()->Draw(0, 0, &photo);
    const TColor corner = target->Canvas()->Pixels(31, 0);
    EXPECT_NEAR(GetRValue(corner), 255, 12);
    EXPECT_NEAR(GetGValue(corner), 0, 12);
    FreeLibrary(module);
    std::filesystem::remove_all(dir);
}

TEST(GraphicsTest, JpegKeepsItsDataAndConvertsToAndFromBitmaps) {
    const std::vector<uint8_t> data = gfx::encodeJpeg(gradient(40, 20), 85);
    TMemoryStream in;
    in.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    in.SetPosition(0);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(in);
    EXPECT_EQ(jpeg.Width(), 40);  // from the header, before any decoding
    TMemoryStream out;
    jpeg.SaveToStream(out);
    ASSERT_EQ(out.Size(), static_cast<int64_t>(data.size()));  // the very bytes it was given
    EXPECT_EQ(std::memcmp(out.Memory(), data.data(), data.size()), 0);

    TBitmap bmp;
    bmp.Assign(&jpeg);
    EXPECT_EQ(bmp.Width(), 40);
    EXPECT_EQ(bmp.Height(), 20);

    jpeg.SetScale(jsHalf);
    EXPECT_EQ(jpeg.Width(), 20);
    jpeg.SetGrayscale(true);
    const TColor grey = jpeg.Bitmap()->Canvas()->Pixels(10, 5);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_THROW(jpeg.SetWidth(10), EInvalidGraphicOperation);

    // From a bitmap: compressed on demand.
    TJPEGImage made;
    made.Assign(&bmp);
    EXPECT_EQ(made.Width(), 40);
    TMemoryStream compressed;
    made.SaveToStream(compressed);
    EXPECT_GT(compressed.Size(), 100);

    TMemoryStream bad;
    bad.WriteBuffer("\xFF\xD8\xFF", 3);
    bad.SetPosition(0);
    EXPECT_THROW(made.LoadFromStream(bad), EJPEG);
    EXPECT_EQ(made.Width(), 40);  // a failed load leaves the picture as it was
}

TEST(GraphicsTest, PictureHoldsACopyAndTravelsInComponentData) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    TBitmap source;
    source.LoadFromSurface(gradient(6, 4));
    picture.SetGraphic(&source);
    ASSERT_NE(picture.Graphic(), &source);  // a copy
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_GE(changes, 1);
    source.SetSize(1, 1);
    EXPECT_EQ(picture.Width(), 6);
    // Drawing on the picture's bitmap tells the picture.
    const int before = changes;
    picture.Bitmap()->Canvas()->SetPixels(0, 0, clRed);
    EXPECT_GT(changes, before);

    // "Data": the class name, then the graphic's own data.
    TMemoryStream data;
    picture.WriteData(data);
    data.SetPosition(0);
    TPicture read;
    read.ReadData(data);
    ASSERT_TRUE(dynamic_cast<TBitmap*>(read.Graphic()));
    EXPECT_EQ(read.Bitmap()->Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(data.Position(), data.Size());
    ASSERT_NE(TPicture::StaticClass().FindProp("Data"), nullptr);

    // Only picture classes may be named by data.
    TMemoryStream hostile;
    const uint8_t name[] = {10, 'T', 'C', 'o', 'm', 'p', 'o', 'n', 'e', 'n', 't'};
    hostile.WriteBuffer(name, sizeof name);
    hostile.SetPosition(0);
    EXPECT_THROW(read.ReadData(hostile), EInvalidGraphic);
    // A bitmap's data whose size runs past the end is refused before anything is allocated.
    TMemoryStream cut;
    const uint8_t head[] = {7, 'T', 'B', 'i', 't', 'm', 'a', 'p', 0xFF, 0xFF, 0xFF, 0x0F, 'B', 'M'};
    cut.WriteBuffer(head, sizeof head);
    cut.SetPosition(0);
    EXPECT_THROW(read.ReadData(cut), Exception);

    // Loading by file extension.
    const auto dir = tempDir("fw_picture");
    const std::string bmpFile = (dir / "a.BMP").string();
    source.LoadFromSurface(gradient(3, 2));
    source.SaveToFile(bmpFile);
    picture.LoadFromFile(bmpFile);
    EXPECT_TRUE(dynamic_cast<TBitmap*>(picture.Graphic()));
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_THROW(picture.LoadFromFile((dir / "a.xyz").string()), EInvalidGraphic);
    std::filesystem::remove_all(dir);
}

// An icon file with a 16 and a 32 pixel picture: the icon shows the 32 one and keeps the 16 one
// for small places such as a caption.
TEST(GraphicsTest, IconKeepsItsSmallPictureBesideTheLargeOne) {
    const auto solid = [](int size, uint8_t blue) {
        gfx::Surface s(size, size, gfx::PixelFormat::Rgb32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                uint8_t* p = s.scanLine(y) + x * 4;
                p[0] = blue, p[1] = 0, p[2] = 0, p[3] = 255;
            }
        return s;
    };
    // Two one-picture files joined under one directory.
    const std::vector<uint8_t> small = sys::writeCursor(solid(16, 16), {0, 0});
    const std::vector<uint8_t> large = sys::writeCursor(solid(32, 32), {0, 0});
    std::vector<uint8_t> file = {0, 0, 1, 0, 2, 0};
    const size_t smallData = small.size() - 22, dataStart = 6 + 2 * 16;
    const auto entry = [&](const std::vector<uint8_t>& one, size_t offset) {
        file.insert(file.end(), one.begin() + 6, one.begin() + 18);
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(offset >> (8 * i)));
    };
    entry(small, dataStart);
    entry(large, dataStart + smallData);
    file.insert(file.end(), small.begin() + 22, small.end());
    file.insert(file.end(), large.begin() + 22, large.end());

    TIcon icon;
    TMemoryStream stream;
    stream.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    stream.SetPosition(0);
    icon.LoadFromStream(stream);
    EXPECT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.ImageFor(16)->width(), 16);
    EXPECT_EQ(icon.ImageFor(16)->scanLine(0)[0], 16);
    EXPECT_EQ(icon.ImageFor(32)->scanLine(0)[0], 32);
    EXPECT_EQ(icon.ImageFor(24), icon.Image());

    TIcon copy;
    copy.Assign(&icon);
    EXPECT_EQ(copy.ImageFor(16), icon.ImageFor(16));
    copy.LoadFromSurface(solid(48, 48));  // a picture of its own has no small one
    EXPECT_EQ(copy.ImageFor(16), copy.Image());
}
