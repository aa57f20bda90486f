// TTextOut: the size it picks (largest that fits the width with its margin and the height),
// where it places the block, and what a paint shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/TextOut.h"
#include "framework/Graphics.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/codecs/Png.h"
#include "unit/framework/ControlFixture.h"

namespace {

// The same measurement the control makes, on a context of our own.
TSize measureAt(const TFont* font, int size, const AnsiString& text) {
    TCanvas c;
    const HDC dc = CreateCompatibleDC(HDC());
    c.SetHandle(dc);
    c.SetFont(const_cast<TFont*>(font));
    c.Font()->SetSize(size);
    TRect r(0, 0, 0, 0);
    c.DrawText(r, text, DT_CALCRECT | DT_NOPREFIX);
    c.SetHandle(HDC());
    DeleteDC(dc);
    return {r.width(), r.height()};
}

class TextOut : public fwtest::ControlTest {
protected:
    TTextOut* box(TForm* f, int w, int h, int maxSize) {
        auto* t = new TTextOut(f);
        t->SetParent(f);
        t->SetBounds(10, 10, w, h);
        t->Font()->SetName("Arial");
        t->Font()->SetSize(10);
        t->SetMaxFontSize(maxSize);
        return t;
    }
    // Screen pixels of the box's area that are not the form's colour.
    int inked(TTextOut* t, COLORREF ground) {
        int n = 0;
        const gfx::Surface shot = screen->screenshot();
        const TPoint o = t->ClientToScreen({0, 0});
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x)
                if (shot.pixel(o.x + x, o.y + y) != ground) ++n;
        return n;
    }
};

}  // namespace

TEST_F(TextOut, WidthFitTakesTheLargestSizeWithItsMargin) {
    auto f = form(0, 0, 600, 400);
    struct Case {
        AnsiString text;
        int expectAtMost;  // the cap when it fits; 6 when nothing does
    } cases[] = {
        {"Выберите вопрос"_cp, 12},
        {"Это очень длинная строка, которой не хватает места в поле"_cp, 12},
        {"Это очень длинная строка, которой не хватит места ни при каком размере шрифта, даже при шестом"_cp, 6},
    };
    for (const Case& c : cases) {
        TTextOut* t = box(f.get(), 206, 73, 12);
        t->SetText(c.text);
        const int s = t->FittedSize();
        const int w = measureAt(t->Font(), s, c.text).cx;
        EXPECT_LE(s, c.expectAtMost) << c.text;
        EXPECT_GE(s, 6) << c.text;
        if (s > 6) {
            EXPECT_LE(w + 12, 206) << c.text;
        }
        if (s < 12) {
            EXPECT_GT(measureAt(t->Font(), s + 1, c.text).cx + 12, 206) << c.text;
        }
        EXPECT_EQ(t->Font()->Size(), 10) << "Font keeps the designer's size";
        EXPECT_EQ(t->X0(), (206 - (w + 12)) / 2) << c.text;
        EXPECT_EQ(t->Y0(), (73 - measureAt(t->Font(), s, c.text).cy) / 2) << c.text;
        delete t;
    }
    TTextOut* shortOne = box(f.get(), 206, 73, 12);
    shortOne->SetText("Выберите вопрос"_cp);
    EXPECT_EQ(shortOne->FittedSize(), 12);
}

TEST_F(TextOut, NoCapStartsAtSixty) {
    auto f = form(0, 0, 600, 400);
    TTextOut* t = box(f.get(), 209, 154, 0);
    t->SetText("Да"_cp);
    EXPECT_EQ(t->FittedSize(), 60);
    const AnsiString word = "Архитектура"_cp;
    t->SetText(word);
    const int s = t->FittedSize();
    EXPECT_LT(s, 60);
    EXPECT_LE(measureAt(t->Font(), s, word).cx + 12, 209);
    EXPECT_GT(measureAt(t->Font(), s + 1, word).cx + 12, 209);
}

TEST_F(TextOut, HeightFitNeverGrowsAndKeepsTheWidthOffset) {
    auto f = form(0, 0, 600, 400);
    const AnsiString text = "Первая строка\r\nвторая\r\nтретья строка длиннее всех\r\nчетвёртая\r\nпятая"_cp;
    const AnsiString widest = "третья строка длиннее всех"_cp;
    TTextOut* probe = box(f.get(), 10, 10, 0);
    const TFont* font = probe->Font();
    // A width that fits size W but not W + 1, and a height that fits size H but not H + 1, H < W:
    // the sizes are found from the font, since hinting makes neighbouring sizes measure alike.
    int wSize = 20;
    while (measureAt(font, wSize + 1, widest).cx == measureAt(font, wSize, widest).cx) --wSize;
    int hSize = wSize - 3;
    while (measureAt(font, hSize + 1, text).cy == measureAt(font, hSize, text).cy) --hSize;
    const int wW = measureAt(font, wSize, widest).cx;
    TTextOut* t = box(f.get(), wW + 12 + 1, measureAt(font, hSize, text).cy, 40);
    t->SetText(text);
    EXPECT_EQ(t->FittedSize(), hSize);
    EXPECT_EQ(t->X0(), 0);  // (width - (wW + 12)) / 2 from the width step's size, not the drawn one
    EXPECT_EQ(t->Y0(), 0);
    t->SetMaxFontSize(hSize - 1);  // the height step never grows the size
    t->SetText(text);
    EXPECT_EQ(t->FittedSize(), hSize - 1);
}

TEST_F(TextOut, ACapBelowSixKeepsTheStartingSizeAndCentresOnTheWidestLine) {
    // No size is tried: the designer's size stays, and the block is placed by its widest line,
    // the first one here (the last, short line would push the long one off its centre).
    auto f = form(0, 0, 600, 400);
    const AnsiString widest = "Самая длинная строка этого текста"_cp;
    const AnsiString text = widest + "\r\nкоротко"_cp;
    for (int cap : {5, -1}) {
        TTextOut* t = box(f.get(), 300, 100, cap);
        t->SetText(text);
        EXPECT_EQ(t->FittedSize(), 10) << cap;
        EXPECT_EQ(t->X0(), (300 - (measureAt(t->Font(), 10, widest).cx + 12)) / 2) << cap;
        EXPECT_EQ(t->Y0(), (100 - measureAt(t->Font(), 10, text).cy) / 2) << cap;
        delete t;
    }
    // A starting font below 6 is kept as well, and the block is still centred on the height.
    TTextOut* tiny = box(f.get(), 300, 100, 5);
    tiny->Font()->SetSize(4);
    tiny->SetText(text);
    EXPECT_EQ(tiny->FittedSize(), 4);
    EXPECT_EQ(tiny->Y0(), (100 - measureAt(tiny->Font(), 4, text).cy) / 2);
}

TEST_F(TextOut, PaintShowsTheTextInTheFontColourAtTheFittedSize) {
    auto f = form(0, 0, 420, 200);
    f->SetColor(clWhite);
    TTextOut* empty = box(f.get(), 400, 80, 0);
    TTextOut* t = box(f.get(), 400, 80, 0);
    t->SetTop(100);
    t->Font()->SetColor(clRed);
    t->SetText("Верно!\r\nПравильный ответ"_cp);
    const int fitted = t->FittedSize();
    show(f.get());
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(inked(empty, white), 0);
    const int red = inked(t, white);
    EXPECT_GT(red, 200);

    t->Font()->SetColor(clBlue);
    t->Font()->SetSize(30);  // repaints, fits nothing
    ui::runUntilIdle();
    EXPECT_EQ(t->FittedSize(), fitted);
    bool blue = false, anyRed = false;
    const TPoint o = t->ClientToScreen({0, 0});
    const gfx::Surface shot = screen->screenshot();
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x) {
            const COLORREF p = shot.pixel(o.x + x, o.y + y);
            blue |= p == RGB(0, 0, 255);
            anyRed |= GetRValue(p) > 200 && GetBValue(p) < 100;
        }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(anyRed);
    EXPECT_EQ(inked(t, white), red);  // same glyphs, same size
    if (const char* dir = std::getenv("QUIZ_PNG_DIR")) screen->saveScreenshot(std::string(dir) + "/textout.png");
}
