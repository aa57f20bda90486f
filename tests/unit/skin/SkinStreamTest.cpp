// The skin stream: bitmap records, the four filters and their round trips, the property wrapper,
// files, the max body's older bitmap layout, and refusal of damaged data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "SkinTestObjects.h"
#include "framework/FileStream.h"
#include "framework/MemoryStream.h"
#include "platform/gfx/codecs/Bmp.h"
#include "skin/SeBlockStream.h"
#include "skin/SeComponentWriter.h"
#include "skin/SeSkinFilters.h"
#include "skin/SeSkinSource.h"
#include "skin/SeSkinStreamIO.h"

using namespace skintest;
using se::Pixel;

namespace {

constexpr Pixel K = se::kKeyPixel;

TseBitmap* addBitmap(TSeSkinSource& s, const char* name, int w, int h, std::initializer_list<Pixel> pixels) {
    auto* b = new TseBitmap();
    b->SetName(name);
    b->SetSize(w, h);
    auto it = pixels.begin();
    for (int i = 0; i < w * h && it != pixels.end(); ++i) b->Bits()[i] = *it++;
    b->UpdateAlphaFlag();
    s.Bitmaps().Add(b);
    return b;
}

// A small skin: three bitmaps (key pixels, partial alpha, empty) and two object trees.
void buildSkin(TSeSkinSource& s) {
    s.SetSkinName("Steel");
    s.SetSkinVersion("2.0.0");
    s.SetAuthor("Author \xC0\xC1");  // 1251 bytes pass through unchanged
    s.SetAuthorEMail("a@b.c");
    s.SetAuthorURL("http://x");
    addBitmap(s, "FRAME.BMP", 3, 2, {K, 0xFF102030, K, 0xFFFFFFFF, 0xFF000000, 0xFF7F007F});
    addBitmap(s, "Glow.bmp", 2, 1, {0x80FFFFFF, 0xFF000000});
    addBitmap(s, "EMPTY.BMP", 0, 0, {});

    auto* form = new TTestSkinObject();
    form->SetName("Form");
    form->Kind = skForm;
    form->Width = 375;
    form->Bitmap()->SetName("frame.bmp");
    form->Bitmap()->SetRect({0, 0, 3, 2});
    auto* caption = form->AddChild("Caption");
    caption->Align = taTop;
    caption->AddChild("Title")->Caption = "Title";
    auto* client = form->AddChild("Client");
    client->Kind = skClient;
    client->AddChild("Inner")->Kind = skClient;
    s.AddObject(form);

    auto* button = new TTestSkinObject();
    button->SetName("Button");
    button->Color = clBtnFace;
    button->Font()->Name = "Comic Sans MS";
    s.AddObject(button);
}

std::vector<uint8_t> save(TSeSkinSource& s, TClass filter) {
    TMemoryStream m;
    CreateSkinFilter(filter, &s)->SaveToStream(m);
    const auto* p = static_cast<const uint8_t*>(m.Memory());
    return {p, p + m.Size()};
}

void load(TSeSkinSource& s, TClass filter, const std::vector<uint8_t>& data) {
    TSeBlockStream in(data);
    CreateSkinFilter(filter, &s)->LoadFromStream(in);
}

AnsiString objectText(TComponent* o) {
    return ComponentToText(*o);
}

void expectSameSkin(TSeSkinSource& a, TSeSkinSource& b) {
    EXPECT_EQ(a.SkinName(), b.SkinName());
    EXPECT_EQ(a.SkinVersion(), b.SkinVersion());
    EXPECT_EQ(a.Author(), b.Author());
    EXPECT_EQ(a.AuthorEMail(), b.AuthorEMail());
    EXPECT_EQ(a.AuthorURL(), b.AuthorURL());
    ASSERT_EQ(a.Bitmaps().Count(), b.Bitmaps().Count());
    for (int i = 0; i < a.Bitmaps().Count(); ++i) {
        const TseBitmap& x = *a.Bitmaps().Get(i);
        const TseBitmap& y = *b.Bitmaps().Get(i);
        EXPECT_EQ(x.Name(), y.Name());
        ASSERT_EQ(x.Width(), y.Width());
        ASSERT_EQ(x.Height(), y.Height());
        if (!x.IsEmpty()) {
            EXPECT_EQ(std::memcmp(x.Bits(), y.Bits(), x.PixelCount() * 4), 0) << x.Name();
        }
    }
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) EXPECT_EQ(objectText(a.ObjectAt(i)), objectText(b.ObjectAt(i)));
}

std::vector<uint8_t> bitmapRecord(const char* name, int32_t w, int32_t h, const std::vector<Pixel>& pixels) {
    TMemoryStream m;
    WriteSkinString(m, name);
    WriteSkinInt(m, w);
    WriteSkinInt(m, h);
    m.WriteBuffer(pixels.data(), static_cast<int64_t>(pixels.size() * 4));
    const auto* p = static_cast<const uint8_t*>(m.Memory());
    return {p, p + m.Size()};
}

}  // namespace

TEST(SkinStream, RoundTripThroughEveryFilter) {
    RegisteredTestClasses registered;
    TSeSkinSource original;
    buildSkin(original);
    for (int i = 0; i < SkinFilterCount(); ++i) {
        const TClass filter = SkinFilterAt(i);
        SCOPED_TRACE(filter->Name);
        // Loading prepares bitmaps (key pixels) and resolves link names, so the first load is the
        // reference: saving it and loading again must give it back unchanged, byte for byte.
        const std::vector<uint8_t> data = save(original, filter);
        TSeSkinSource first, second;
        load(first, filter, data);
        EXPECT_EQ(first.SkinName(), "Steel");
        EXPECT_EQ(first.Author(), original.Author());
        EXPECT_EQ(first.Bitmaps().Count(), 3);
        EXPECT_EQ(first.Count(), 2);
        const std::vector<uint8_t> again = save(first, filter);
        load(second, filter, again);
        expectSameSkin(first, second);
        EXPECT_EQ(save(second, filter), again);
        // The compressed forms start with the signature.
        EXPECT_EQ(std::memcmp(data.data(), "PXLZ", 4) == 0, filter != &TSeSkinFilterUncompressed::StaticClass());
    }
}

TEST(SkinStream, LoadingPreparesBitmapsAndObjects) {
    RegisteredTestClasses registered;
    TSeSkinSource original;
    buildSkin(original);
    TMemoryStream m;
    original.SaveToStream(m);
    m.SetPosition(0);
    TSeSkinSource s;
    s.LoadFromStream(m);

    const TseBitmap* frame = s.Bitmaps().Get(0);
    EXPECT_TRUE(frame->HasKeyColor());
    EXPECT_FALSE(frame->HasPartialAlpha());
    EXPECT_EQ(frame->GetPixel(2, 1), K);  // an opaque key-coloured pixel is the key pixel now
    EXPECT_TRUE(s.Bitmaps().Get(1)->HasPartialAlpha());
    EXPECT_TRUE(s.Bitmaps().Get(2)->IsEmpty());

    auto* form = s.GetObject<TTestSkinObject>(0);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Name(), "Form");
    EXPECT_EQ(form->AfterLoadCalls, 1);
    EXPECT_EQ(form->BitmapList, &s.Bitmaps());
    EXPECT_EQ(form->Bitmap()->Image(), frame);  // resolved ignoring case
    EXPECT_TRUE(form->Bitmap()->Masked());
    // Every object read, children too, had its charset set once.
    ASSERT_EQ(form->Children.size(), 2u);
    EXPECT_EQ(form->CharsetCalls, 1);
    EXPECT_EQ(form->Children[0]->Children[0]->Caption, "Title");
    EXPECT_EQ(form->Children[0]->Children[0]->Owner(), form->Children[0]);
    EXPECT_EQ(form->Children[1]->BitmapList, &s.Bitmaps());
    // The first client object of each tree stops shaping the window; a deeper one keeps shaping.
    EXPECT_FALSE(form->Children[1]->Masked);
    EXPECT_TRUE(form->Children[1]->Children[0]->Masked);

    EXPECT_EQ(s.GetObjectByName<TTestSkinObject>("button"), s.GetObject<TTestSkinObject>(1));
    EXPECT_EQ(s.GetObjectByKind<TTestSkinObject>(skForm), form);
    EXPECT_EQ(s.GetFormObject<TTestSkinObject>(), form);
    s.SetChanging(true);
    EXPECT_EQ(s.GetObject<TTestSkinObject>(0), nullptr);
    EXPECT_EQ(s.GetObjectByName<TTestSkinObject>("Form"), nullptr);
    s.SetChanging(false);
    EXPECT_EQ(s.GetObject<TTestSkinObject>(2), nullptr);
}

TEST(SkinStream, HueShiftsByTheDifferenceToTheAppliedHue) {
    TSeSkinSource s;
    addBitmap(s, "A", 1, 1, {0xFFFF0000});
    auto* o = new TTestSkinObject();
    s.AddObject(o);
    s.ChangeHue(85);
    EXPECT_EQ(s.Bitmaps().Get(0)->GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(o->HueDelta, 85);
    s.ChangeHue(85);
    EXPECT_EQ(o->HueDelta, 85);
    s.ChangeHue(170);
    EXPECT_EQ(s.Bitmaps().Get(0)->GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(o->HueDelta, 170);
    s.Clear();
    EXPECT_EQ(s.AppliedHue(), 170);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Bitmaps().Count(), 0);
}

TEST(SkinStream, NegativeHeightRecordIsTheSameImage) {
    const std::vector<Pixel> topFirst = {1, 2, 3, 4, 5, 6};
    const std::vector<Pixel> bottomFirst = {5, 6, 3, 4, 1, 2};
    TseBitmap a, b;
    const auto ra = bitmapRecord("A", 2, 3, topFirst), rb = bitmapRecord("A", 2, -3, bottomFirst);
    TSeBlockStream sa(ra), sb(rb);
    ReadBitmapRecord(sa, a);
    ReadBitmapRecord(sb, b);
    ASSERT_EQ(b.Height(), 3);
    EXPECT_EQ(std::memcmp(a.Bits(), b.Bits(), 24), 0);
    EXPECT_EQ(b.GetPixel(0, 0), 1u);
}

TEST(SkinStream, ZeroSizeRecordReadsNoPixels) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        std::vector<uint8_t> data = bitmapRecord("Z", w, h, {});
        data.push_back(0xAB);
        TSeBlockStream s(data);
        TseBitmap b;
        ReadBitmapRecord(s, b);
        EXPECT_TRUE(b.IsEmpty());
        EXPECT_EQ(b.Name(), "Z");
        EXPECT_EQ(s.Position(), static_cast<int64_t>(data.size()) - 1);
    }
}

TEST(SkinStream, KeyColourMatchingOnLoad) {
    // (250, 4, 251) is within 5 of magenta and becomes the key; (249, 0, 255) is not.
    const std::vector<Pixel> px = {se::makePixel(250, 4, 251, 255), se::makePixel(249, 0, 255, 255),
                                   se::makePixel(130, 2, 124, 255)};
    TSeSkinSource s;
    TMemoryStream body;
    for (int i = 0; i < 5; ++i) WriteSkinString(body, "");
    WriteSkinInt(body, 1);
    const auto rec = bitmapRecord("K", 3, 1, px);
    body.WriteBuffer(rec.data(), static_cast<int64_t>(rec.size()));
    WriteSkinInt(body, 0);
    body.SetPosition(0);
    CreateSkinFilter(&TSeSkinFilterUncompressed::StaticClass(), &s)->LoadFromStream(body);
    const TseBitmap& b = *s.Bitmaps().Get(0);
    EXPECT_EQ(b.GetPixel(0, 0), K);
    EXPECT_EQ(b.GetPixel(1, 0), px[1]);
    EXPECT_EQ(b.GetPixel(2, 0), K);  // near the key colour itself
    EXPECT_TRUE(b.HasKeyColor());
    EXPECT_EQ(body.Position(), body.Size());
}

TEST(SkinStream, PropertyWrapper) {
    RegisteredTestClasses registered;
    TSeSkinSource original;
    buildSkin(original);
    for (uint8_t marker : {1, 2}) {
        TMemoryStream m;
        SaveSkinProperty(m, original, marker);
        EXPECT_EQ(static_cast<const uint8_t*>(m.Memory())[0], marker);
        m.SetPosition(0);
        TSeSkinSource s;
        EXPECT_TRUE(LoadSkinProperty(m, s));
        EXPECT_EQ(s.Count(), 2);
        EXPECT_EQ(m.Position(), m.Size());  // the zlib stream ends exactly at the end
    }
    // A first byte of 0 loads nothing and leaves the source as it was.
    TMemoryStream zero;
    zero.WriteBuffer("\0", 1);
    zero.SetPosition(0);
    EXPECT_FALSE(LoadSkinProperty(zero, original));
    EXPECT_EQ(original.Count(), 2);
    // An empty source writes the single byte 0.
    TSeSkinSource empty;
    TMemoryStream m;
    SaveSkinProperty(m, empty, 2);
    EXPECT_EQ(m.Size(), 1);
    EXPECT_EQ(static_cast<const uint8_t*>(m.Memory())[0], 0);
}

TEST(SkinStream, UnregisteredClassesAreSkipped) {
    TSeSkinSource original;
    {
        RegisteredTestClasses registered;
        buildSkin(original);
        auto* other = new TTestOtherObject();
        other->SetName("Other");
        original.AddObject(other);
        original.GetObject<TTestSkinObject>(0)->Children[0]->Children.push_back(
            new TTestOtherObject(original.GetObject<TTestSkinObject>(0)->Children[0]));
    }
    RegisterSkinObjectClass(&TTestSkinObject::StaticClass());
    for (TClass filter : {&TSeSkinFilterUncompressed::StaticClass(), &TSeSkinFilterMaxCompression::StaticClass()}) {
        const auto data = save(original, filter);
        TSeSkinSource s;
        load(s, filter, data);
        EXPECT_EQ(s.Count(), 2);
        EXPECT_EQ(s.GetObject<TTestSkinObject>(0)->Children[0]->Children.size(), 1u);
        EXPECT_EQ(s.GetObjectByName<TTestSkinObject>("Button")->Font()->Name, "Comic Sans MS");
    }
    UnRegisterSkinObjectClass(&TTestSkinObject::StaticClass());
    EXPECT_EQ(FindSkinObjectClass("TTestSkinObject"), nullptr);
}

TEST(SkinStream, FiltersAreFoundByExtension) {
    EXPECT_EQ(SkinFilterCount(), 4);
    EXPECT_EQ(FindSkinFilter("a/b/steel.cskn"), &TSeSkinFilterCompressed::StaticClass());
    EXPECT_EQ(FindSkinFilter("STEEL.USKN"), &TSeSkinFilterUncompressed::StaticClass());
    EXPECT_EQ(FindSkinFilter("x.xskn"), &TSeSkinFilterUltraCompressed::StaticClass());
    EXPECT_EQ(FindSkinFilter("x.mskn"), &TSeSkinFilterMaxCompression::StaticClass());
    EXPECT_EQ(FindSkinFilter("x.skn"), nullptr);
    EXPECT_EQ(FindSkinFilter("cskn"), nullptr);
    EXPECT_EQ(DefaultSkinFilter(), &TSeSkinFilterCompressed::StaticClass());
    auto f = CreateSkinFilter(&TSeSkinFilterMaxCompression::StaticClass(), nullptr);
    EXPECT_EQ(f->GetDescription(), "Maximum Compressed");
    EXPECT_EQ(ZlibLevel(TCompressionLevel::Default), -1);
    EXPECT_EQ(ZlibLevel(TCompressionLevel::Max), 9);
}

TEST(SkinStream, FilesByExtensionAndMissingFiles) {
    RegisteredTestClasses registered;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skin-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    TSeSkinSource built, original;
    buildSkin(built);
    {
        // The reference went through a load too: bitmaps prepared, client objects unmasked.
        TMemoryStream m;
        built.SaveToStream(m);
        m.SetPosition(0);
        original.LoadFromStream(m);
    }
    for (const char* name : {"a.uskn", "a.cskn", "a.xskn", "a.mskn", "a.unknown"}) {
        const std::string path = (dir / name).string();
        original.SaveToFile(path);
        TSeSkinSource s;
        s.LoadFromFile(path);
        if (std::string(name) == "a.unknown") {
            EXPECT_EQ(s.Count(), 0);  // saved with the default filter, but not loadable by name
            TFileStream f(path, fmOpenRead);
            char sig[4];
            f.ReadBuffer(sig, 4);
            EXPECT_EQ(std::memcmp(sig, "PXLZ", 4), 0);
        } else {
            expectSameSkin(original, s);
        }
    }
    TSeSkinSource s;
    s.LoadFromFile((dir / "missing.cskn").string());
    s.LoadFromFile("no-such-skin.cskn");
    EXPECT_EQ(s.Count(), 0);
    std::filesystem::remove_all(dir);
}

TEST(SkinStream, MaxBodyReadsTheOlderBitmapLayout) {
    // Header, a count without the flag bits, then name + length + bitmap file per bitmap.
    gfx::Surface img(2, 1, gfx::PixelFormat::Rgb24);
    img.setPixel(0, 0, RGB(127, 0, 127));
    img.setPixel(1, 0, RGB(255, 0, 255));  // magenta is not a key colour in this layout
    const std::vector<uint8_t> file = gfx::encodeBmp(img);
    TMemoryStream body;
    for (int i = 0; i < 5; ++i) WriteSkinString(body, "h");
    WriteSkinInt(body, 1);
    WriteSkinString(body, "OLD.BMP");
    WriteSkinInt(body, static_cast<int32_t>(file.size()));
    body.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    WriteSkinInt(body, 0);
    body.SetPosition(0);
    TSeSkinSource s;
    CreateSkinFilter(&TSeSkinFilterMaxCompression::StaticClass(), &s)->ReadSkinData(body);
    ASSERT_EQ(s.Bitmaps().Count(), 1);
    const TseBitmap& b = *s.Bitmaps().Get(0);
    EXPECT_EQ(b.Name(), "OLD.BMP");
    EXPECT_EQ(b.GetPixel(0, 0), K);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFFFF00FFu);
    EXPECT_TRUE(b.HasKeyColor());
}

TEST(SkinStream, DamagedDataRaisesErrors) {
    RegisteredTestClasses registered;
    TSeSkinSource original;
    buildSkin(original);
    const auto compressed = save(original, &TSeSkinFilterCompressed::StaticClass());
    const auto plain = save(original, &TSeSkinFilterUncompressed::StaticClass());

    auto loadFails = [](TClass filter, const std::vector<uint8_t>& data) {
        TSeSkinSource s;
        try {
            load(s, filter, data);
        } catch (const Exception&) {
            return true;
        }
        return false;
    };
    // Every truncation of the plain body fails (the body has no slack at its end).
    for (size_t n = 0; n < plain.size(); n += 7)
        EXPECT_TRUE(loadFails(&TSeSkinFilterUncompressed::StaticClass(),
                              {plain.begin(), plain.begin() + static_cast<ptrdiff_t>(n)}))
            << n;
    // A truncated or altered zlib stream fails in zlib, including its checksum.
    EXPECT_TRUE(loadFails(&TSeSkinFilterCompressed::StaticClass(), {compressed.begin(), compressed.end() - 1}));
    auto flipped = compressed;
    flipped[flipped.size() - 2] ^= 0x40;
    EXPECT_TRUE(loadFails(&TSeSkinFilterCompressed::StaticClass(), flipped));
    // An uncompressed body handed to a compressed filter fails in zlib.
    try {
        TSeSkinSource s;
        load(s, &TSeSkinFilterCompressed::StaticClass(), plain);
        ADD_FAILURE() << "no error";
    } catch (const EDecompressionError& e) {
        EXPECT_EQ(e.Message().substr(0, 6), "zlib: ");
    }
    // Huge counts and sizes fail without huge allocations.
    for (auto [w, h] : {std::pair{100000, 1}, std::pair{16384, 16384}, std::pair{INT32_MIN, 1}}) {
        const auto record = bitmapRecord("big", w, h, {});
        TSeBlockStream s(record);
        TseBitmap b;
        EXPECT_THROW(ReadBitmapRecord(s, b), EReadError);
    }
    const auto record = bitmapRecord("short", 1000, 1000, {1, 2, 3});
    TSeBlockStream s(record);
    TseBitmap b;
    EXPECT_THROW(ReadBitmapRecord(s, b), EReadError);
    EXPECT_TRUE(b.IsEmpty());
}
