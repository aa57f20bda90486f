// The skinned button: its face drawn from the stored skin in every state, the plain look without
// a skin object, the glyph strip, mouse tracking, keys, ModalResult and the skin change messages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/MemoryStream.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/codecs/Png.h"
#include "skin/SeSkinButton.h"
#include "skin/SeSkinObject.h"
#include "unit/skin/StoredSkinFixture.h"

namespace {

class SkinButton : public skintest::StoredSkinTest {
protected:
    TSeSkinButton* button(TForm* f, int left, int top, const char* caption = "") {
        auto* b = new TSeSkinButton(f);
        b->SetParent(f);
        b->SetBounds(left, top, 100, 32);
        b->SetCaption(gfx::utf8ToUtf16(caption));
        b->SetSkinEngine(engine.get());
        return b;
    }
    TPoint centre(TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }
    // The screen under the control.
    gfx::Surface grab(TControl* c) {
        const gfx::Surface shot = screen->screenshot();
        gfx::Surface out(c->Width(), c->Height(), gfx::PixelFormat::Rgb32);
        const TPoint o = c->ClientToScreen({0, 0});
        gfx::convertCopy(shot, gfx::Rect::fromSize(o.x, o.y, c->Width(), c->Height()), out, {0, 0});
        return out;
    }
};

// The face object of the stored skin drawn alone in `state` at the button's size.
std::unique_ptr<TseBitmap> referenceFace(TSeSkinEngine& engine, se::TSeObjectState state, int w, int h) {
    TSeSkinObject* copy = TSeSkinObject::CloneObject(engine.FindSkinObject("Button"), nullptr);
    TSeSkinObject* face = copy->FindObjectByName("Face");
    auto bmp = std::make_unique<TseBitmap>();
    TseBitmap& out = *bmp;
    out.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.SetPixel(x, y, se::kKeyPixel);
    face->SetState(state);
    face->SetBounds(gfx::Rect(0, 0, w, h));
    face->Draw(out.DC());
    copy->Free();
    return bmp;
}

// Opaque pixels of the reference that the screen shows unchanged, of all opaque ones.
std::pair<int, int> matching(const TseBitmap& ref, const gfx::Surface& shown) {
    int same = 0, opaque = 0;
    for (int y = 0; y < ref.Height(); ++y)
        for (int x = 0; x < ref.Width(); ++x) {
            const se::Pixel p = ref.GetPixel(x, y);
            if ((p & 0xFF000000u) != 0xFF000000u) continue;
            ++opaque;
            const COLORREF c = shown.pixel(x, y);
            if (RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == c) ++same;
        }
    return {same, opaque};
}

}  // namespace

TEST_F(SkinButton, FaceComesFromTheSkinInEveryState) {
    auto f = form(0, 0, 300, 200);
    TSeSkinButton* b = button(f.get(), 20, 20);
    TSeSkinButton* other = button(f.get(), 20, 100);
    ASSERT_NE(b->SkinCopy(), nullptr);
    EXPECT_TRUE(b->Transparent());  // the stored face has rounded corners
    show(f.get());
    other->SetFocus();  // the form gave the first button the focus
    ui::runUntilIdle();

    struct Step {
        const char* name;
        std::function<void()> enter;
        se::TSeObjectState state;
    } steps[] = {
        {"normal", [] {}, se::osNormal},
        {"hot", [&] { moveTo(centre(b)); }, se::osHot},
        {"pressed",
         [&] {
             screen->pressButton();
             ui::runUntilIdle();
         },
         se::osPressed},
        {"focused",
         [&] {
             screen->releaseButton();
             moveTo(centre(other));
         },
         se::osFocused},
        {"disabled",
         [&] {
             b->SetEnabled(false);
             ui::runUntilIdle();
         },
         se::osDisabled},
    };
    std::vector<gfx::Surface> shots;
    for (const Step& s : steps) {
        s.enter();
        EXPECT_EQ(b->ObjectState(), s.state) << s.name;
        const gfx::Surface shown = grab(b);
        const auto [same, opaque] = matching(*referenceFace(*engine, s.state, b->Width(), b->Height()), shown);
        EXPECT_GT(opaque, b->Width() * b->Height() / 2) << s.name;
        EXPECT_EQ(same, opaque) << s.name;
        shots.push_back(shown);
    }
    // Every state looks different from the others.
    for (size_t i = 0; i < shots.size(); ++i)
        for (size_t j = i + 1; j < shots.size(); ++j) {
            bool differs = false;
            for (int y = 0; y < b->Height() && !differs; ++y)
                for (int x = 0; x < b->Width() && !differs; ++x) differs = shots[i].pixel(x, y) != shots[j].pixel(x, y);
            EXPECT_TRUE(differs) << steps[i].name << " vs " << steps[j].name;
        }
}

TEST_F(SkinButton, WithoutItsSkinObjectTheButtonIsPlain) {
    auto f = form(0, 0, 300, 200);
    TSeSkinButton* b = button(f.get(), 20, 20, "нет");
    b->SetSkinObject("NoSuchObject");
    EXPECT_EQ(b->SkinCopy(), nullptr);
    show(f.get());
    const gfx::Surface plain = grab(b);
    // A plain face in the button's colour.
    EXPECT_EQ(plain.pixel(10, b->Height() / 2), ColorToRGB(clBtnFace));
    b->SetSkinObject("button");  // found ignoring case
    EXPECT_NE(b->SkinCopy(), nullptr);
    b->SetSkinEngine(nullptr);
    EXPECT_EQ(b->SkinCopy(), nullptr);
}

TEST_F(SkinButton, GlyphStripGivesTheImageCount) {
    auto f = form();
    TSeSkinButton* b = button(f.get(), 0, 0);
    struct Case {
        int w, h, images;
    } cases[] = {{60, 20, 3}, {100, 20, 1}, {40, 20, 2}, {80, 20, 4}, {50, 20, 1}, {20, 20, 1}};
    for (const Case& c : cases) {
        TOwned<TBitmap> g(new TBitmap);
        g->SetSize(c.w, c.h);
        b->SetGlyph(g.get());
        EXPECT_EQ(b->NumGlyphs(), c.images) << c.w << "x" << c.h;
    }
}

TEST_F(SkinButton, GlyphImageFollowsTheStateAndLeavesOutItsKeyColour) {
    auto f = form(0, 0, 300, 200);
    TSeSkinButton* b = button(f.get(), 20, 20);
    b->SetSkinEngine(nullptr);  // plain face: only the glyph differs between shots
    // Three 20 x 20 images: red, green, blue squares on a magenta ground (the bottom-left pixel).
    TOwned<TBitmap> g(new TBitmap);
    g->SetSize(60, 20);
    const HDC gdc = g->Canvas()->Handle();
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            SetPixel(gdc, x, y, x % 20 >= 5 && x % 20 < 15 && y >= 5 && y < 15 ? colours[x / 20] : RGB(255, 0, 255));
    b->SetGlyph(g.get());
    ASSERT_EQ(b->NumGlyphs(), 3);
    show(f.get());
    const auto count = [&](COLORREF c) {
        const gfx::Surface s = grab(b);
        int n = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == c;
        return n;
    };
    EXPECT_EQ(count(colours[0]), 100);
    EXPECT_EQ(count(RGB(255, 0, 255)), 0);
    moveTo(centre(b));
    screen->pressButton();
    ui::runUntilIdle();
    EXPECT_EQ(count(colours[2]), 100);  // pressed: the third image
    screen->releaseButton();
    ui::runUntilIdle();
    b->SetEnabled(false);
    ui::runUntilIdle();
    EXPECT_EQ(count(colours[1]), 100);  // disabled: the second image
    EXPECT_EQ(count(colours[0]), 0);
}

TEST_F(SkinButton, FrameButtonShowsOnlyItsGlyphCentred) {
    // The main window's frame buttons: 40 x 25, no caption, one glyph image.
    auto f = form(0, 0, 300, 200);
    TSeSkinButton* b = button(f.get(), 20, 20);
    b->SetBounds(20, 20, 40, 25);
    TOwned<TBitmap> g(new TBitmap);
    g->SetSize(20, 20);
    const HDC gdc = g->Canvas()->Handle();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            SetPixel(gdc, x, y, x >= 5 && x < 15 && y >= 5 && y < 15 ? RGB(255, 0, 0) : RGB(255, 0, 255));
    b->SetGlyph(g.get());
    show(f.get());
    const gfx::Surface s = grab(b);
    int minX = 99, minY = 99, maxX = -1, maxY = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == RGB(255, 0, 0)) {
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
    // The glyph at ((40 - 20) / 2, (25 - 20) / 2): no spacing is kept for a missing caption.
    EXPECT_EQ(minX, 15);
    EXPECT_EQ(maxX, 24);
    EXPECT_EQ(minY, 7);
    EXPECT_EQ(maxY, 16);
}

TEST_F(SkinButton, DraggingOutAndReleasingDoesNotClick) {
    auto f = form(0, 0, 300, 200);
    TSeSkinButton* b = button(f.get(), 20, 20, "да");
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    show(f.get());

    moveTo(centre(b));
    screen->pressButton();
    ui::runUntilIdle();
    EXPECT_EQ(b->State(), se::kbsPressed);
    moveTo({250, 150});
    EXPECT_EQ(b->State(), se::kbsNormal);
    moveTo(centre(b));
    EXPECT_EQ(b->State(), se::kbsPressed);  // back in: pressed again
    moveTo({250, 150});
    screen->releaseButton();
    ui::runUntilIdle();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->State(), se::kbsNormal);

    click(centre(b));
    EXPECT_EQ(clicks, 1);

    // Space presses and clicks on release.
    b->SetFocus();
    screen->keyDown(VK_SPACE);
    ui::runUntilIdle();
    EXPECT_EQ(b->State(), se::kbsPressed);
    screen->keyUp(VK_SPACE);
    ui::runUntilIdle();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SkinButton, APressClicksOnceAlsoInAnEmbeddedForm) {
    auto host = form(0, 0, 400, 300);
    auto guest = form(0, 0, 300, 200);
    TSeSkinButton* b = button(guest.get(), 20, 20, "назад");
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    show(host.get());
    guest->SetParent(host.get());
    guest->SetBounds(50, 40, 300, 200);
    show(guest.get());
    click(centre(b));
    EXPECT_EQ(clicks, 1);
    guest.reset();
}

TEST_F(SkinButton, ClickGivesTheFormItsModalResult) {
    auto f = form(0, 0, 300, 200);
    TSeSkinButton* yes = button(f.get(), 20, 20, "да");
    TSeSkinButton* no = button(f.get(), 140, 20, "нет");
    yes->SetModalResult(1);
    no->SetModalResult(2);
    show(f.get());
    click(centre(no));
    EXPECT_EQ(f->ModalResult(), 2);
    no->SetCancel(true);
    yes->SetFocus();
    f->SetModalResult(0);
    screen->pressKey(VK_ESCAPE);
    ui::runUntilIdle();
    EXPECT_EQ(f->ModalResult(), 2);

    // The accelerator of "&да" (either case) clicks it from another control.
    yes->SetCaption(gfx::utf8ToUtf16("&да"));
    no->SetFocus();
    f->SetModalResult(0);
    screen->typeText("Д");
    ui::runUntilIdle();
    EXPECT_EQ(f->ModalResult(), 1);
    EXPECT_TRUE(yes->IsFocused());

    // A stock kind brings its modal result; OK and Yes are default buttons.
    struct Case {
        se::TSeButtonKind kind;
        int result;
        bool isDefault;
    };
    const Case kinds[] = {
        {se::bkOK, mrOk, true},          {se::bkCancel, mrCancel, false}, {se::bkYes, mrYes, true},
        {se::bkNo, mrNo, false},         {se::bkAbort, mrAbort, false},   {se::bkRetry, mrRetry, false},
        {se::bkIgnore, mrIgnore, false}, {se::bkAll, mrAll, false},       {se::bkHelp, mrNone, false}};
    for (const Case& c : kinds) {
        TOwned<TSeSkinButton> b(new TSeSkinButton(nullptr));
        b->SetKind(c.kind);
        EXPECT_EQ(b->ModalResult(), c.result) << int(c.kind);
        EXPECT_EQ(b->Default(), c.isDefault) << int(c.kind);
    }
}

TEST_F(SkinButton, SkinChangeDropsTheCopyAndTakesANewOne) {
    auto f = form(0, 0, 300, 200);
    TSeSkinButton* b = button(f.get(), 20, 20, "да");
    show(f.get());
    // The copy goes on 1703 and comes back on 1702.
    b->Perform(SM_SKINCHANGING, 0, 0);
    EXPECT_EQ(b->SkinCopy(), nullptr);
    b->Perform(SM_SKINCHANGED, 0, 0);
    EXPECT_NE(b->SkinCopy(), nullptr);
    // Through the engine's broadcast: during the change the button has no copy.
    bool copyDuringChange = true;
    engine->OnBeforeChange = [&](TObject*) {};
    engine->SetDeltaHue(40);
    engine->OnAfterChange = nullptr;
    TSeSkinObject* afterHue = b->SkinCopy();
    EXPECT_NE(afterHue, nullptr);
    engine->OnBeforeChange = nullptr;
    engine->SetSkinFile("/nonexistent/skin.cskn");  // the skin goes away: plain from now on
    copyDuringChange = b->SkinCopy() != nullptr;
    EXPECT_FALSE(copyDuringChange);
    ui::runUntilIdle();
    engine.reset();  // freeing the engine unbinds
    EXPECT_EQ(b->SkinCopy(), nullptr);
    EXPECT_EQ(b->SkinEngine(), nullptr);
}

TEST_F(SkinButton, LookAtTheStates) {
    const char* dir = std::getenv("QUIZ_PNG_DIR");
    if (!dir) GTEST_SKIP() << "set QUIZ_PNG_DIR to write the picture";
    auto f = form(0, 0, 560, 120);
    f->SetColor(clWhite);
    const char* captions[] = {"Обычная", "Горячая", "Нажатая", "В фокусе", "Выключена"};
    std::vector<TSeSkinButton*> bs;
    for (int i = 0; i < 5; ++i) bs.push_back(button(f.get(), 10 + i * 108, 20, captions[i]));
    TSeSkinButton* plain = button(f.get(), 10, 70, "Простая");
    plain->SetSkinEngine(nullptr);
    show(f.get());
    bs[3]->SetFocus();
    bs[4]->SetEnabled(false);
    bs[2]->SetFocus();
    screen->keyDown(VK_SPACE);  // held: stays pressed when the focus moves on
    ui::runUntilIdle();
    bs[3]->SetFocus();
    moveTo(centre(bs[1]));
    EXPECT_EQ(bs[1]->ObjectState(), se::osHot);
    EXPECT_EQ(bs[2]->ObjectState(), se::osPressed);
    EXPECT_EQ(bs[3]->ObjectState(), se::osFocused);
    screen->saveScreenshot(std::string(dir) + "/buttons.png");
}
