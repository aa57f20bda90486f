// Background options: the layers, where a picture lies in each mode, the glass rule and
// inheriting a picture from the options above.
#include <gtest/gtest.h>

#include "framework/ClassBuilder.h"
#include "tests/unit/transitions/TransitionFixture.h"
#include "transitions/teBkgrnd.h"

namespace {

// A control that paints its client area through background options.
class TBgBox : public TCustomControl {
    QUIZ_CLASS(TBgBox, TCustomControl);

public:
    explicit TBgBox(TComponent* owner) : TCustomControl(owner), options_(new TFCBackgroundOptions) {
        options_->SetControl(this);
    }
    TFCBackgroundOptions* BackgroundOptions() const { return options_.get(); }
    void SetBackgroundOptions(TFCBackgroundOptions* v) { options_->Assign(v); }

protected:
    void Paint() override { options_->DrawBackground(Canvas()->Handle(), {}); }

private:
    TOwned<TFCBackgroundOptions> options_;
};

QUIZ_CLASS_INFO(TBgBox) {
    c.property("BackgroundOptions", &TBgBox::BackgroundOptions, &TBgBox::SetBackgroundOptions);
}

// A form only ever seen as a background: green, with a blue square.
class TBgForm : public TForm {
    QUIZ_CLASS(TBgForm, TForm);

public:
    explicit TBgForm(TComponent* owner) : TForm(owner) {
        SetColor(clLime);
        auto* square = new TBgBox(this);
        square->SetParent(this);
        square->SetBounds(10, 10, 20, 20);
        square->SetColor(clBlue);
    }
};
QUIZ_CLASS_INFO(TBgForm) {}

// A picture whose every pixel tells where it came from.
TOwned<TPicture> patternPicture(int w, int h, int seed) {
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Canvas()->SetPixels(x, y, tetest::patternColor(seed, x, y));
    TOwned<TPicture> p(new TPicture);
    p->SetGraphic(&b);
    return p;
}

// Paints the box's background into an image of its client size.
TOwned<TBitmap> paintBackground(TBgBox* box, TRect r = {}) {
    TOwned<TBitmap> image(new TBitmap);
    image->SetPixelFormat(pf32bit);
    image->SetSize(box->ClientWidth(), box->ClientHeight());
    image->Canvas()->Brush()->SetColor(clWhite);
    image->Canvas()->FillRect(box->ClientRect());
    box->BackgroundOptions()->DrawBackground(image->Canvas()->Handle(), r);
    return image;
}

class BackgroundOptionsTest : public tetest::TransitionTest {
protected:
    TBgBox* makeBox(TWinControl* parent, int x, int y, int w, int h) {
        auto* b = new TBgBox(form.get());
        b->SetParent(parent);
        b->SetBounds(x, y, w, h);
        return b;
    }
};

TEST_F(BackgroundOptionsTest, DefaultOptionsAreNotSpecialAndPaintTheControlsColour) {
    TBgBox* b = makeBox(form.get(), 0, 0, 40, 30);
    b->SetColor(clBlack);
    EXPECT_FALSE(b->BackgroundOptions()->IsSpecial());
    auto image = paintBackground(b);
    EXPECT_EQ(image->Canvas()->Pixels(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(image->Canvas()->Pixels(39, 29), RGB(0, 0, 0));
    // The form's own published options are found through the property.
    EXPECT_EQ(TFCBackgroundOptions::OptionsOf(b), b->BackgroundOptions());
}

TEST_F(BackgroundOptionsTest, PictureRectanglePerMode) {
    struct Case {
        TFCPictureMode mode;
        int areaW, areaH;
        TRect expected;
    } cases[] = {
        {fcpmCenter, 300, 150, TRect::fromSize(100, 50, 100, 50)},
        {fcpmCenterStretch, 300, 150, TRect::fromSize(0, 0, 300, 150)},
        {fcpmCenterStretch, 300, 300, TRect::fromSize(0, 75, 300, 150)},
        {fcpmCenterStretch, 500, 100, TRect::fromSize(150, 0, 200, 100)},
        {fcpmStretch, 300, 300, TRect::fromSize(0, 0, 300, 300)},
        {fcpmTile, 120, 80, TRect::fromSize(0, 0, 120, 80)},
    };
    form->SetBounds(0, 0, 600, 400);
    for (const Case& c : cases) {
        TBgBox* b = makeBox(form.get(), 0, 0, c.areaW, c.areaH);
        auto pic = patternPicture(100, 50, 3);
        b->BackgroundOptions()->SetPicture(pic.get());
        b->BackgroundOptions()->SetPictureMode(c.mode);
        EXPECT_TRUE(b->BackgroundOptions()->IsSpecial());
        EXPECT_EQ(b->BackgroundOptions()->PictureRect(), c.expected)
            << "mode " << int(c.mode) << " " << c.areaW << "x" << c.areaH;
        b->Free();
    }
}

TEST_F(BackgroundOptionsTest, CentredPictureLiesOnTheColourAtItsPlace) {
    TBgBox* b = makeBox(form.get(), 0, 0, 300, 150);
    b->SetColor(clBlue);
    auto pic = patternPicture(100, 50, 4);
    b->BackgroundOptions()->SetPicture(pic.get());
    b->BackgroundOptions()->SetPictureMode(fcpmCenter);
    auto image = paintBackground(b);
    EXPECT_EQ(image->Canvas()->Pixels(99, 49), RGB(0, 0, 255));
    EXPECT_EQ(image->Canvas()->Pixels(100, 50), tetest::patternColor(4, 0, 0));
    EXPECT_EQ(image->Canvas()->Pixels(199, 99), tetest::patternColor(4, 99, 49));
    EXPECT_EQ(image->Canvas()->Pixels(200, 100), RGB(0, 0, 255));
}

TEST_F(BackgroundOptionsTest, TilesAreAlignedToThePictureRectangleWhenPartIsRepainted) {
    TBgBox* b = makeBox(form.get(), 0, 0, 200, 200);
    auto pic = patternPicture(64, 64, 5);
    b->BackgroundOptions()->SetPicture(pic.get());  // tile is the default mode
    auto image = paintBackground(b, TRect{70, 70, 100, 100});
    // Only the rectangle is painted, with the tile that starts at (64, 64).
    EXPECT_EQ(image->Canvas()->Pixels(70, 70), tetest::patternColor(5, 6, 6));
    EXPECT_EQ(image->Canvas()->Pixels(99, 99), tetest::patternColor(5, 35, 35));
    EXPECT_EQ(image->Canvas()->Pixels(69, 69), RGB(255, 255, 255));
    EXPECT_EQ(image->Canvas()->Pixels(100, 100), RGB(255, 255, 255));
}

TEST_F(BackgroundOptionsTest, TransparentColourOfThePictureShowsTheBase) {
    TBgBox* b = makeBox(form.get(), 0, 0, 20, 20);
    b->SetColor(clBlue);
    TBitmap key;
    key.SetPixelFormat(pf32bit);
    key.SetSize(20, 20);
    key.Canvas()->Brush()->SetColor(clRed);
    key.Canvas()->FillRect({0, 0, 20, 20});
    key.Canvas()->Brush()->SetColor(clLime);
    key.Canvas()->FillRect({0, 0, 10, 20});
    TPicture pic;
    pic.SetGraphic(&key);
    b->BackgroundOptions()->SetPicture(&pic);
    b->BackgroundOptions()->SetPictureMode(fcpmStretch);
    b->BackgroundOptions()->SetPictureTranspColor(clRed);
    auto image = paintBackground(b);
    EXPECT_EQ(image->Canvas()->Pixels(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(image->Canvas()->Pixels(15, 5), RGB(0, 0, 255));
}

TEST_F(BackgroundOptionsTest, GlassRuleAndLayers) {
    // The rule per channel at its ends and in the middle.
    EXPECT_EQ(TFCBackgroundOptions::GlassChannel(200, 10, 0), 10);
    EXPECT_EQ(TFCBackgroundOptions::GlassChannel(200, 10, 255), 200);
    EXPECT_EQ(TFCBackgroundOptions::GlassChannel(255, 0, 127), 127);
    EXPECT_EQ(TFCBackgroundOptions::GlassChannel(0, 255, 127), 127);
    for (int c : {0, 1, 128, 255})
        for (int g : {0, 77, 255})
            for (int t : {1, 100, 254}) {
                const int v = TFCBackgroundOptions::GlassChannel(c, g, t);
                EXPECT_GE(v, std::min(c, g) - 1);
                EXPECT_LE(v, std::max(c, g));
            }

    TBgBox* b = makeBox(form.get(), 0, 0, 100, 50);
    b->SetColor(clBlack);
    auto pic = patternPicture(100, 50, 6);
    b->BackgroundOptions()->SetPicture(pic.get());
    b->BackgroundOptions()->SetGlassColor(RGB(200, 100, 50));
    b->BackgroundOptions()->SetGlassTranslucency(0);
    auto image = paintBackground(b);
    EXPECT_EQ(image->Canvas()->Pixels(10, 10), RGB(200, 100, 50));  // the glass only, whatever the picture

    b->BackgroundOptions()->SetGlassTranslucency(100);
    image = paintBackground(b);
    const COLORREF under = tetest::patternColor(6, 30, 20);
    const COLORREF expected = RGB(TFCBackgroundOptions::GlassChannel(GetRValue(under), 200, 100),
                                  TFCBackgroundOptions::GlassChannel(GetGValue(under), 100, 100),
                                  TFCBackgroundOptions::GlassChannel(GetBValue(under), 50, 100));
    EXPECT_EQ(image->Canvas()->Pixels(30, 20), expected);

    b->BackgroundOptions()->SetGlassVisible(false);
    image = paintBackground(b);
    EXPECT_EQ(image->Canvas()->Pixels(30, 20), under);
}

TEST_F(BackgroundOptionsTest, ChildWithParentPictureShowsAndFollowsTheParentsPicture) {
    TBgBox* outer = makeBox(form.get(), 0, 0, 200, 150);
    TBgBox* inner = makeBox(outer, 30, 40, 50, 50);
    auto first = patternPicture(200, 150, 7);
    outer->BackgroundOptions()->SetPicture(first.get());
    outer->BackgroundOptions()->SetPictureMode(fcpmStretch);
    inner->BackgroundOptions()->SetParentPicture(true);
    EXPECT_EQ(inner->BackgroundOptions()->ParentOptions(), outer->BackgroundOptions());
    EXPECT_EQ(inner->BackgroundOptions()->PictureOptions(), outer->BackgroundOptions());
    EXPECT_TRUE(inner->BackgroundOptions()->IsSpecial());
    auto image = paintBackground(inner);
    EXPECT_EQ(image->Canvas()->Pixels(0, 0), tetest::patternColor(7, 30, 40));

    auto second = patternPicture(200, 150, 9);
    outer->BackgroundOptions()->SetPicture(second.get());
    image = paintBackground(inner);
    EXPECT_EQ(image->Canvas()->Pixels(5, 6), tetest::patternColor(9, 35, 46));
    // On screen too: the change repainted the child.
    ui::runUntilIdle();
    const TPoint at = inner->ClientToScreen({5, 6});
    EXPECT_EQ(screen->screenPixel({at.x, at.y}), tetest::patternColor(9, 35, 46));

    // Setting an own picture ends the inheritance.
    auto own = patternPicture(10, 10, 11);
    inner->BackgroundOptions()->SetPicture(own.get());
    EXPECT_FALSE(inner->BackgroundOptions()->ParentPicture());
    EXPECT_EQ(inner->BackgroundOptions()->PictureOptions(), inner->BackgroundOptions());
}

TEST_F(BackgroundOptionsTest, NotOpaqueShowsTheParentsLook) {
    TBgBox* outer = makeBox(form.get(), 0, 0, 200, 150);
    auto pic = patternPicture(200, 150, 12);
    outer->BackgroundOptions()->SetPicture(pic.get());
    outer->BackgroundOptions()->SetPictureMode(fcpmStretch);
    TBgBox* inner = makeBox(outer, 20, 10, 50, 50);
    inner->BackgroundOptions()->SetOpaque(false);
    EXPECT_TRUE(inner->BackgroundOptions()->IsSpecial());
    ui::runUntilIdle();
    auto image = paintBackground(inner);
    EXPECT_EQ(image->Canvas()->Pixels(3, 4), tetest::patternColor(12, 23, 14));
}

TEST_F(BackgroundOptionsTest, BackgroundFormIsRenderedIntoPlaceButNeverSeenItself) {
    TBgBox* b = makeBox(form.get(), 0, 0, 100, 60);
    b->SetColor(clRed);
    b->BackgroundOptions()->SetBkgrndFormClass(&TBgForm::StaticClass());
    TCustomForm* bf = b->BackgroundOptions()->BkgrndForm();
    ASSERT_NE(bf, nullptr);
    EXPECT_EQ(bf->BoundsRect(), TRect::fromSize(0, 0, 100, 60));
    EXPECT_TRUE(b->BackgroundOptions()->IsSpecial());
    ui::runUntilIdle();
    const TPoint o = b->ClientToScreen({0, 0});
    EXPECT_EQ(screen->screenPixel({o.x + 50, o.y + 40}), RGB(0, 255, 0));
    EXPECT_EQ(screen->screenPixel({o.x + 15, o.y + 15}), RGB(0, 0, 255));
    // A child inheriting it shows the same form through its own area.
    TBgBox* inner = makeBox(b, 5, 5, 30, 30);
    inner->BackgroundOptions()->SetParentBkgrndForm(true);
    EXPECT_EQ(inner->BackgroundOptions()->EffectiveBkgrndForm(), bf);
    b->BackgroundOptions()->SetBkgrndFormVisible(false);
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({o.x + 50, o.y + 40}), RGB(255, 0, 0));
    b->BackgroundOptions()->SetBkgrndFormClass(nullptr);
    EXPECT_EQ(b->BackgroundOptions()->BkgrndForm(), nullptr);
}

}  // namespace
