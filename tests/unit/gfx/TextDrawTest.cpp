// Measuring and drawing text through device contexts.
#include <gtest/gtest.h>

#include <set>

#include "TextTestSupport.h"
#include "platform/gfx/Cp1251.h"

using namespace gfx;
using gfx::test::TextDc;

namespace {

int drawText(TextDc& t, const std::string& ansi, Rect r, unsigned format) {
    return DrawTextA(t.hdc, ansi.c_str(), static_cast<int>(ansi.size()), &r, format);
}

Rect calcRect(TextDc& t, const std::string& ansi, Rect r, unsigned format) {
    DrawTextA(t.hdc, ansi.c_str(), -1, &r, format | DT_CALCRECT);
    return r;
}

}  // namespace

TEST(TextDraw, ExtentsAgreeWithDrawTextMeasurement) {
    TextDc t;
    t.select("Arial", -16);
    const int lh = t.metrics().tmHeight;
    for (const std::string& s : {"Квизарий"_cp.str(), std::string("Hello, world"), "Ёж № 5 — «да»"_cp.str()}) {
        const Size e = t.extent(s);
        const Rect r = calcRect(t, s, {10, 20, 11, 21}, DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(r, Rect::fromSize(10, 20, e.cx, e.cy)) << s;
        std::u16string w = ansiToUtf16(s);
        Size ew;
        ASSERT_TRUE(GetTextExtentPoint32W(t.hdc, w.data(), static_cast<int>(w.size()), &ew));
        EXPECT_EQ(ew, e);
    }
    // Several lines: the widest line and one line height each.
    const std::string a = "Выберите"_cp, b = "тему, в которой"_cp, c = "Да"_cp;
    const Rect r = calcRect(t, a + "\r\n" + b + "\r\n" + c, {0, 0, 5, 5}, 0);
    EXPECT_EQ(r.width(), std::max({t.extent(a).cx, t.extent(b).cx, t.extent(c).cx}));
    EXPECT_EQ(r.height(), 3 * lh);
    // Prefix characters take no room; with DT_NOPREFIX they are text.
    EXPECT_EQ(calcRect(t, "&Файл"_cp, {}, DT_SINGLELINE).width(), t.extent("Файл"_cp).cx);
    EXPECT_EQ(calcRect(t, "&Файл"_cp, {}, DT_SINGLELINE | DT_NOPREFIX).width(), t.extent("&Файл"_cp).cx);
    // Character spacing counts in both.
    SetTextCharacterExtra(t.hdc, 3);
    EXPECT_EQ(t.extent("abcd").cx, calcRect(t, "abcd", {}, DT_SINGLELINE).width());
    EXPECT_EQ(SetTextCharacterExtra(t.hdc, 0), 3);
    EXPECT_EQ(t.extent("abcd").cx + 12, calcRect(t, "abcd", {}, DT_SINGLELINE).width() + 12);
}

TEST(TextDraw, WordBreakWrapsAtSpacesInsideANarrowRect) {
    TextDc t(200, 200);
    t.select("Tahoma", -13);
    const int lh = t.metrics().tmHeight;
    const std::string text = "Вопрос о том, какая картина написана раньше других"_cp;
    const Rect box{10, 10, 110, 190};
    const Rect measured = calcRect(t, text, box, DT_WORDBREAK);
    EXPECT_LE(measured.width(), box.width());
    EXPECT_GE(measured.height(), 3 * lh);
    EXPECT_EQ(measured.height() % lh, 0);
    EXPECT_EQ(drawText(t, text, box, DT_WORDBREAK), measured.height());
    const Rect ink = t.inkBox();
    EXPECT_TRUE(box.contains(ink));
    EXPECT_GT(ink.height(), 2 * lh);
    // Each line fits: no line is wider than the box, so unclipped drawing stays inside too.
    t.fillAll(t.background);
    drawText(t, text, box, DT_WORDBREAK | DT_NOCLIP);
    EXPECT_TRUE(box.contains(t.inkBox()));
}

TEST(TextDraw, EndEllipsisFitsTheWidth) {
    TextDc t(300, 40);
    t.select("Arial", -13);
    const std::string text = "Очень длинный заголовок окна, который не помещается"_cp;
    for (int width : {40, 100, 150}) {
        const Rect box{5, 5, 5 + width, 35};
        const Rect m = calcRect(t, text, box, DT_SINGLELINE | DT_END_ELLIPSIS);
        EXPECT_LE(m.width(), width);
        EXPECT_GT(m.width(), width - t.metrics().tmMaxCharWidth - t.extent("...").cx);
        t.fillAll(t.background);
        drawText(t, text, box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
        EXPECT_TRUE(box.contains(t.inkBox())) << width;
    }
    // A text that fits is left alone.
    EXPECT_EQ(calcRect(t, "Да"_cp, {0, 0, 100, 20}, DT_SINGLELINE | DT_END_ELLIPSIS).width(), t.extent("Да"_cp).cx);
}

TEST(TextDraw, DrawTextPlacesTextByItsAlignmentFlags) {
    TextDc t(200, 80);
    t.select("Arial", -20);
    const TEXTMETRIC tm = t.metrics();
    const std::string word = "НИЖ"_cp;  // capitals: no descenders, ink close to both side bearings
    const Rect box{10, 5, 190, 75};
    struct Case {
        unsigned format;
        int top;  // expected cell top
        int returned;
    };
    const int lh = tm.tmHeight;
    const Case cases[] = {
        {DT_SINGLELINE | DT_LEFT | DT_TOP, 5, lh},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 5 + (70 - lh) / 2, (70 - lh) / 2 + lh},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 75 - lh, 70},
    };
    for (const Case& c : cases) {
        t.fillAll(t.background);
        EXPECT_EQ(drawText(t, word, box, c.format), c.returned);
        const Rect ink = t.inkBox();
        const int baseline = c.top + tm.tmAscent;
        EXPECT_EQ(ink.bottom, baseline) << std::hex << c.format;
        EXPECT_GT(ink.top, c.top);
        if (c.format & DT_CENTER) {
            EXPECT_NEAR(ink.left - box.left, box.right - ink.right, 3);
        } else if (c.format & DT_RIGHT) {
            EXPECT_NEAR(ink.right, box.right, 3);
            EXPECT_LE(ink.right, box.right);
        } else {
            EXPECT_NEAR(ink.left, box.left, 3);
            EXPECT_GE(ink.left, box.left);
        }
    }
}

TEST(TextDraw, TextOutFollowsTextAlignAndCurrentPosition) {
    TextDc t(300, 80);
    t.select("Arial", -20);
    const TEXTMETRIC tm = t.metrics();
    const std::string word = "НИЖ"_cp;
    const int w = t.extent(word).cx;
    struct Case {
        unsigned align;
        int left;      // expected cell left for a reference point (150, 40)
        int baseline;  // expected baseline
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 150, 40 + tm.tmAscent},
        {TA_RIGHT | TA_BASELINE, 150 - w, 40},
        {TA_CENTER | TA_BOTTOM, 150 - w / 2, 40 - tm.tmDescent},
    };
    for (const Case& c : cases) {
        t.fillAll(t.background);
        SetTextAlign(t.hdc, c.align);
        EXPECT_EQ(GetTextAlign(t.hdc), c.align);
        ASSERT_TRUE(TextOutA(t.hdc, 150, 40, word.data(), static_cast<int>(word.size())));
        const Rect ink = t.inkBox();
        EXPECT_EQ(ink.bottom, c.baseline) << c.align;
        EXPECT_NEAR(ink.left, c.left, 3) << c.align;
        EXPECT_NEAR(ink.right, c.left + w, 3) << c.align;
    }
    // TA_UPDATECP: the text starts at the current position and moves it on.
    t.fillAll(t.background);
    SetTextAlign(t.hdc, TA_UPDATECP);
    t.dc().state().penPos = {20, 10};
    TextOutA(t.hdc, 0, 0, word.data(), static_cast<int>(word.size()));
    EXPECT_EQ(t.dc().state().penPos, (Point{20 + w, 10}));
    TextOutA(t.hdc, 0, 0, word.data(), static_cast<int>(word.size()));
    EXPECT_EQ(t.dc().state().penPos, (Point{20 + 2 * w, 10}));
    const Rect ink = t.inkBox();
    EXPECT_NEAR(ink.left, 20, 3);
    EXPECT_NEAR(ink.right, 20 + 2 * w, 3);
    SetTextAlign(t.hdc, TA_LEFT | TA_TOP);
}

TEST(TextDraw, TextIsClippedToItsRectangleAndToTheContextClip) {
    const std::string text = "Кинотеатр и литература"_cp;
    {  // DrawText clips to its rectangle unless told not to.
        TextDc t;
        t.select("Arial", -20);
        const Rect box{10, 10, 60, 20};
        drawText(t, text, box, DT_SINGLELINE);
        EXPECT_TRUE(box.contains(t.inkBox()));
        EXPECT_GT(t.inkCount(), 0);
        t.fillAll(t.background);
        drawText(t, text, box, DT_SINGLELINE | DT_NOCLIP);
        EXPECT_FALSE(box.contains(t.inkBox()));
    }
    {  // ExtTextOut: ETO_CLIPPED and ETO_OPAQUE.
        TextDc t;
        t.select("Arial", -20);
        const Rect box{30, 5, 90, 40};
        ExtTextOutA(t.hdc, 5, 10, ETO_CLIPPED, &box, text.data(), static_cast<unsigned>(text.size()), nullptr);
        EXPECT_TRUE(box.contains(t.inkBox()));
        t.fillAll(t.background);
        t.dc().state().bkColor = RGB(0, 0, 255);
        ExtTextOutA(t.hdc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &box, nullptr, 0, nullptr);
        EXPECT_EQ(t.inkBox(), box);
        EXPECT_EQ(t.inkCount(), box.width() * box.height());
    }
    {  // The context's visible region and clip region, and its origin on the surface.
        const Rect visible{0, 0, 50, 30};
        TextDc t(200, 60, PixelFormat::Rgb32, Point{20, 10}, &visible);
        t.select("Arial", -20);
        TextOutA(t.hdc, 0, 0, text.data(), static_cast<int>(text.size()));
        Rect ink = t.inkBox();
        EXPECT_TRUE(visible.offset(20, 10).contains(ink));
        EXPECT_NEAR(ink.left, 20, 3);
        EXPECT_GE(ink.top, 10);
        t.fillAll(t.background);
        t.dc().state().clip = Region(Rect{0, 0, 25, 30});
        t.dc().invalidateClip();
        TextOutA(t.hdc, 0, 0, text.data(), static_cast<int>(text.size()));
        ink = t.inkBox();
        EXPECT_LE(ink.right, 45);
        EXPECT_GT(t.inkCount(), 0);
    }
}

TEST(TextDraw, PixelFormatsGetBlendedOrThresholdedInk) {
    const std::string text = "Жёлтый шар"_cp;
    const PixelFormat formats[] = {PixelFormat::Mono1,  PixelFormat::Pal4,  PixelFormat::Pal8, PixelFormat::Rgb555,
                                   PixelFormat::Rgb565, PixelFormat::Rgb24, PixelFormat::Rgb32};
    for (PixelFormat f : formats) {
        TextDc t(160, 30, f);
        t.select("Tahoma", -16);
        TextOutA(t.hdc, 2, 2, text.data(), static_cast<int>(text.size()));
        std::set<COLORREF> colours;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 160; ++x) colours.insert(t.surface->pixel(x, y));
        EXPECT_GT(t.inkCount(), 50) << int(f);
        if (bitsPerPixel(f) >= 24)
            EXPECT_GT(colours.size(), 2u) << "anti-aliased edges on " << int(f);
        else
            EXPECT_EQ(colours, (std::set<COLORREF>{RGB(0, 0, 0), t.surfaceBackground()})) << int(f);
    }
    {  // A font that asks for no anti-aliasing gets none on 32 bits either.
        TextDc t(160, 30);
        LogFont lf;
        lf.faceName = "Tahoma";
        lf.height = -16;
        lf.quality = NONANTIALIASED_QUALITY;
        t.select(lf);
        TextOutA(t.hdc, 2, 2, text.data(), static_cast<int>(text.size()));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 160; ++x) {
                const COLORREF c = t.surface->pixel(x, y);
                ASSERT_TRUE(c == t.ink || c == t.background);
            }
    }
}

TEST(TextDraw, ThirtyTwoBitInkBlendsWithTheTextColourAndClearsTheReservedByte) {
    TextDc t(160, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 160; ++x) t.surface->scanLine(y)[x * 4 + 3] = 0xFF;
    t.select("Arial", -16);
    t.dc().state().textColor = RGB(255, 0, 0);
    const std::string text = "Красный"_cp;
    TextOutA(t.hdc, 2, 2, text.data(), static_cast<int>(text.size()));
    int partial = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 160; ++x) {
            const uint8_t* p = t.surface->scanLine(y) + x * 4;
            const COLORREF c = t.surface->pixel(x, y);
            if (c == t.background) {
                EXPECT_EQ(p[3], 0xFF);
                continue;
            }
            EXPECT_EQ(p[3], 0);
            EXPECT_EQ(GetRValue(c), 255);  // between white and red: red stays full
            EXPECT_EQ(GetGValue(c), GetBValue(c));
            partial += GetGValue(c) != 0;
        }
    EXPECT_GT(partial, 0);
}

TEST(TextDraw, BottomUpSurfacesGetTheSamePicture) {
    const std::string text = "Мифология"_cp;
    TextDc down(120, 30);
    auto up = std::make_shared<Surface>(120, 30, PixelFormat::Rgb32, true);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) up->setPixel(x, y, RGB(255, 255, 255));
    HDC hup = Gdi::instance().addDc(DeviceContext::window(up, {}, Region(up->bounds())));
    Gdi::instance().dc(hup)->state().bkMode = TRANSPARENT;
    HFONT f = down.select("Arial", -16);
    Gdi::instance().dc(hup)->state().font = f;
    TextOutA(down.hdc, 3, 3, text.data(), static_cast<int>(text.size()));
    TextOutA(hup, 3, 3, text.data(), static_cast<int>(text.size()));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(down.surface->pixel(x, y), up->pixel(x, y)) << x << "," << y;
    Gdi::instance().removeDc(hup);
}

TEST(TextDraw, BackgroundUnderlineStrikeOutAndPrefix) {
    const std::string word = "НИЖ"_cp;
    {  // OPAQUE mode fills exactly the text cell.
        TextDc t(120, 40);
        t.select("Arial", -16);
        t.dc().state().bkMode = OPAQUE;
        t.dc().state().bkColor = RGB(0, 0, 255);
        TextOutA(t.hdc, 10, 5, word.data(), static_cast<int>(word.size()));
        const Size e = t.extent(word);
        EXPECT_EQ(t.inkBox(), Rect::fromSize(10, 5, e.cx, e.cy));
        EXPECT_EQ(t.surface->pixel(10, 5), RGB(0, 0, 255));
    }
    {  // Underline and strike-out lines run the whole width of the text.
        TextDc t(120, 40);
        LogFont lf;
        lf.faceName = "Arial";
        lf.height = -16;
        t.select(lf);
        TextOutA(t.hdc, 10, 5, word.data(), static_cast<int>(word.size()));
        const Rect plain = t.inkBox();
        const int plainInk = t.inkCount();
        const int w = t.extent(word).cx;
        auto fullRow = [&](int y) {
            for (int x = 10; x < 10 + w; ++x)
                if (t.surface->pixel(x, y) == t.background) return false;
            return true;
        };
        const int baseline = 5 + t.metrics().tmAscent;
        lf.underline = true;
        t.select(lf);
        t.fillAll(t.background);
        TextOutA(t.hdc, 10, 5, word.data(), static_cast<int>(word.size()));
        EXPECT_GT(t.inkBox().bottom, plain.bottom);
        EXPECT_TRUE(fullRow(t.inkBox().bottom - 1));
        lf.underline = false;
        lf.strikeOut = true;
        t.select(lf);
        t.fillAll(t.background);
        TextOutA(t.hdc, 10, 5, word.data(), static_cast<int>(word.size()));
        EXPECT_EQ(t.inkBox().bottom, plain.bottom);
        EXPECT_GT(t.inkCount(), plainInk);
        bool struck = false;
        for (int y = plain.top + 1; y < baseline - 1; ++y) struck = struck || fullRow(y);
        EXPECT_TRUE(struck);
    }
    {  // "&" underlines the next character only; hidden or plain prefixes draw no line.
        TextDc t(120, 40);
        t.select("Arial", -16);
        const Rect box{10, 5, 110, 35};
        drawText(t, "Ш"_cp + word, box, DT_SINGLELINE);
        const int plain = t.inkCount();
        const Rect plainBox = t.inkBox();
        t.fillAll(t.background);
        drawText(t, "&Ш"_cp + word, box, DT_SINGLELINE);
        EXPECT_GT(t.inkCount(), plain);
        const Rect prefixed = t.inkBox();
        EXPECT_GT(prefixed.bottom, plainBox.bottom);
        const int wsh = t.extent("Ш"_cp).cx;
        for (int x = 10 + wsh + 1; x < 110; ++x) EXPECT_EQ(t.surface->pixel(x, prefixed.bottom - 1), t.background);
        t.fillAll(t.background);
        drawText(t, "&Ш"_cp + word, box, DT_SINGLELINE | DT_HIDEPREFIX);
        EXPECT_EQ(t.inkCount(), plain);
    }
}

TEST(TextDraw, WideAndAnsiCallsDrawTheSamePixelsAndMarkTheSurfaceDirty) {
    TextDc a(160, 30), w(160, 30);
    HFONT f = a.select("Comic Sans MS", -19);
    w.dc().state().font = f;
    const std::string ansi = "Квизарий №1"_cp;
    const std::u16string wide = u"Квизарий №1";
    EXPECT_TRUE(TextOutA(a.hdc, 4, 2, ansi.data(), static_cast<int>(ansi.size())));
    EXPECT_TRUE(TextOutW(w.hdc, 4, 2, wide.data(), static_cast<int>(wide.size())));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 160; ++x) ASSERT_EQ(a.surface->pixel(x, y), w.surface->pixel(x, y));
    EXPECT_TRUE(a.surface->dirty().contains(a.inkBox()));
    EXPECT_FALSE(a.surface->dirty().empty());

    Rect r{4, 2, 150, 40};
    w.fillAll(w.background);
    EXPECT_EQ(DrawTextW(w.hdc, wide.c_str(), -1, &r, DT_SINGLELINE), w.metrics().tmHeight);
    EXPECT_EQ(w.inkBox(), a.inkBox());
}

TEST(TextDraw, StaleHandlesAreRefused) {
    auto s = std::make_shared<Surface>(50, 20, PixelFormat::Rgb32);
    HDC h = Gdi::instance().addDc(DeviceContext::window(s, {}, Region(s->bounds())));
    Gdi::instance().removeDc(h);
    Size sz{-1, -1};
    Rect r{0, 0, 50, 20};
    EXPECT_FALSE(TextOutA(h, 0, 0, "x", 1));
    EXPECT_FALSE(GetTextExtentPoint32A(h, "x", 1, &sz));
    EXPECT_EQ(DrawTextA(h, "x", 1, &r, 0), 0);
    EXPECT_EQ(SetTextAlign(h, TA_RIGHT), GDI_ERROR);
    TEXTMETRIC tm;
    EXPECT_FALSE(GetTextMetrics(h, &tm));

    // A font deleted while selected: the context falls back to the system font.
    TextDc t;
    HFONT f = CreateFontIndirect(LogFont{});
    t.dc().state().font = f;
    Gdi::instance().remove(f);
    EXPECT_TRUE(TextOutA(t.hdc, 0, 0, "Ok", 2));
    EXPECT_GT(t.inkCount(), 0);
}
