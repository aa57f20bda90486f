// The see-through corners of a skinned button show what lies under it on the parent (a coloured
// form, a double-buffered form, a picture on the form), never the skin's key colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/ExtCtrls.h"
#include "framework/Graphics.h"
#include "framework/MemoryStream.h"
#include "framework/Picture.h"
#include "platform/gfx/codecs/Png.h"
#include "skin/SePixel.h"
#include "skin/SeSkinButton.h"
#include "skin/SeSkinPanel.h"
#include "tools/mkskin/SteelSkin.h"
#include "unit/framework/ControlFixture.h"

namespace {

constexpr COLORREF kFormColor = RGB(20, 90, 40);
constexpr COLORREF kPictureColor = RGB(200, 160, 30);

class SkinButtonCorners : public fwtest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        engine.reset(new TSeSkinEngine());
        TMemoryStream m;
        const auto data = SteelSkinProperty();
        m.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
        m.SetPosition(0);
        engine->ReadSkinStream(m);
    }
    void TearDown() override {
        engine.reset();
        ControlTest::TearDown();
    }
    TOwned<TSeSkinEngine> engine;
};

// A form like the game's screens: a colour, optionally double-buffered, optionally covered by a
// picture, with a skinned button on it.
struct Case {
    const char* name;
    bool doubleBuffered;
    bool picture;
    se::TSeControlPerformance performance;
    bool clearBrush = false;  // the form's erase paints nothing, the picture is its background
};

}  // namespace

TEST_F(SkinButtonCorners, ShowTheParentNotTheKeyColour) {
    const Case cases[] = {
        {"plain form", false, false, se::kspDoubleBuffer},
        {"double-buffered form", true, false, se::kspDoubleBuffer},
        {"picture", false, true, se::kspDoubleBuffer},
        {"picture, double-buffered form", true, true, se::kspDoubleBuffer},
        {"picture, shared buffer", true, true, se::kspSharedBuffer},
        {"picture, no buffer", true, true, se::kspNoBuffer},
        {"picture, clear brush", true, true, se::kspDoubleBuffer, true},
        {"picture, clear brush, shared buffer", true, true, se::kspSharedBuffer, true},
    };
    for (const Case& c : cases) {
        auto f = form(0, 0, 240, 120);
        f->SetColor(static_cast<TColor>(kFormColor));
        f->SetDoubleBuffered(c.doubleBuffered);
        if (c.clearBrush) f->Brush()->SetStyle(bsClear);
        if (c.picture) {
            auto* image = new TImage(f.get());
            image->SetBounds(0, 0, 240, 120);
            image->SetParent(f.get());
            TBitmap* bmp = image->Picture()->Bitmap();
            bmp->SetSize(240, 120);
            bmp->Canvas()->Brush()->SetColor(static_cast<TColor>(kPictureColor));
            bmp->Canvas()->FillRect(TRect(0, 0, 240, 120));
        }
        auto* b = new TSeSkinButton(f.get());
        b->SetParent(f.get());
        b->SetBounds(40, 30, 137, 49);
        b->SetSkinEngine(engine.get());
        b->SetSkinObject("Button");
        b->SetCaption(u"Button");
        b->SetPerformance(c.performance);
        ASSERT_TRUE(b->Transparent()) << c.name;
        show(f.get());
        b->Invalidate();
        ui::runUntilIdle();

        const gfx::Surface shot = screen->screenshot();
        if (const char* dir = std::getenv("QUIZ_PNG_DIR"))
            gfx::savePng(shot, std::string(dir) + "/corners-" + std::to_string(&c - cases) + ".png");
        const COLORREF under = c.picture ? kPictureColor : kFormColor;
        const TPoint o = b->ClientToScreen({0, 0});
        const int w = b->Width(), h = b->Height();
        const TPoint corners[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
        for (const TPoint& p : corners) {
            const COLORREF shown = shot.pixel(o.x + p.x, o.y + p.y);
            EXPECT_NE(shown, se::kKeyColor) << c.name << " at " << p.x << "," << p.y;
            EXPECT_EQ(shown, under) << c.name << " at " << p.x << "," << p.y;
        }
        // The face itself is drawn: the middle of the button is not the parent.
        EXPECT_NE(shot.pixel(o.x + w / 2, o.y + 3), under) << c.name;
    }
}

// On a skinned panel the corners show the panel's own windowless children too (a picture on it),
// not only the panel's face.
TEST_F(SkinButtonCorners, ShowAPictureOnASkinnedPanel) {
    auto f = form(0, 0, 300, 160);
    f->SetColor(static_cast<TColor>(kFormColor));
    auto* panel = new TSeSkinPanel(f.get());
    panel->SetParent(f.get());
    panel->SetBounds(10, 10, 260, 130);
    panel->SetColor(clWhite);
    auto* image = new TImage(f.get());
    image->SetBounds(20, 30, 200, 80);
    image->SetParent(panel);
    TBitmap* bmp = image->Picture()->Bitmap();
    bmp->SetSize(200, 80);
    bmp->Canvas()->Brush()->SetColor(static_cast<TColor>(kPictureColor));
    bmp->Canvas()->FillRect(TRect(0, 0, 200, 80));
    auto* b = new TSeSkinButton(f.get());
    b->SetParent(panel);
    b->SetBounds(40, 40, 137, 49);
    b->SetSkinEngine(engine.get());
    b->SetSkinObject("Button");
    ASSERT_TRUE(b->Transparent());
    show(f.get());

    const gfx::Surface shot = screen->screenshot();
    const TPoint o = b->ClientToScreen({0, 0});
    const int w = b->Width(), h = b->Height();
    for (const TPoint& p : {TPoint{0, 0}, TPoint{w - 1, 0}, TPoint{0, h - 1}, TPoint{w - 1, h - 1}})
        EXPECT_EQ(shot.pixel(o.x + p.x, o.y + p.y), kPictureColor) << p.x << "," << p.y;
}
