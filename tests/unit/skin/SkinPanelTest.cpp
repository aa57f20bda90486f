// The roll-up panel: its geometry with and without the stored skin, rolling up and down with the
// events around it, the hide button, the mouse on the band's button and the skin's look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/ControlMessages.h"
#include "framework/MemoryStream.h"
#include "framework/StdCtrls.h"
#include "platform/gfx/Cp1251.h"
#include "skin/SeSkinForm.h"
#include "skin/SeSkinPanel.h"
#include "unit/skin/StoredSkinFixture.h"

namespace {

class SkinPanel : public skintest::StoredSkinTest {
protected:
    TSeSkinPanel* panel(TForm* f, int left, int top, int width, int height, bool skinned = true) {
        auto* p = new TSeSkinPanel(f);
        p->SetParent(f);
        p->SetBounds(left, top, width, height);
        p->SetCaption(gfx::utf8ToUtf16("Список вопросов"));
        if (skinned) p->SetSkinEngine(engine.get());
        return p;
    }
    TPoint buttonCentre(TSeSkinPanel* p) {
        const TRect b = p->ButtonRect();
        return p->ClientToScreen({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    }
};

TEST(SkinPanelPlain, NewPanelGeometry) {
    sys::VirtualClockScope clock;
    TOwned<TSeSkinPanel> p(new TSeSkinPanel(nullptr));
    EXPECT_EQ(p->Width(), 100);
    EXPECT_EQ(p->Height(), 90);
    EXPECT_EQ(p->CaptionHeight(), 20);
    EXPECT_TRUE(p->ControlStyle().Contains(csAcceptsControls));
    // Band inside the one-pixel bevel; the button a band-high square at its right end, 2 in.
    EXPECT_EQ(p->CaptionRect(), TRect(1, 1, 99, 21));
    EXPECT_EQ(p->ButtonRect(), TRect(81, 3, 97, 19));
    TRect client(0, 0, 100, 90);
    p->AdjustClientRect(client);
    EXPECT_EQ(client, TRect(4, 24, 96, 86));

    struct Case {
        bool caption, button, bevel;
        TRect band, buttonRect, client;
    };
    const Case cases[] = {
        {true, false, true, {1, 1, 99, 21}, {}, {4, 24, 96, 86}},
        {false, true, true, {1, 1, 99, 21}, {}, {4, 4, 96, 86}},
        {true, true, false, {0, 0, 100, 20}, {82, 2, 98, 18}, {3, 23, 97, 87}},
    };
    for (const Case& c : cases) {
        p->SetShowCaption(c.caption);
        p->SetShowButton(c.button);
        p->SetShowBevel(c.bevel);
        EXPECT_EQ(p->CaptionRect(), c.band);
        EXPECT_EQ(p->ButtonRect(), c.buttonRect);
        TRect r(0, 0, 100, 90);
        p->AdjustClientRect(r);
        EXPECT_EQ(r, c.client);
    }
}

TEST_F(SkinPanel, StoredSkinBandIs23AndRolledPanelIs25HighAndUnrollsToItsHeight) {
    auto f = form(0, 0, 400, 500);
    TSeSkinPanel* p = panel(f.get(), 10, 10, 300, 445);
    show(f.get());
    EXPECT_EQ(p->CaptionHeight(), 23);
    ASSERT_NE(p->SkinCopy(), nullptr);

    std::vector<std::string> log;
    p->OnBeforeRoll = [&](TObject*) { log.push_back("before " + std::to_string(p->Height())); };
    p->OnRollup = [&](TObject*) { log.push_back("after " + std::to_string(p->Height())); };
    p->SetRolled(true);
    EXPECT_TRUE(p->Rolled());
    EXPECT_EQ(p->Height(), 25);
    EXPECT_EQ(p->NormalHeight(), 445);
    // Outside size changes leave a rolled panel's height alone.
    p->SetBounds(10, 10, 320, 300);
    EXPECT_EQ(p->Width(), 320);
    EXPECT_EQ(p->Height(), 25);
    p->SetRolled(true);  // unchanged: no events
    p->SetRolled(false);
    EXPECT_EQ(p->Height(), 445);
    EXPECT_EQ(log, (std::vector<std::string>{"before 445", "after 25", "before 25", "after 445"}));

    // Losing the skin brings back the band height the panel had before.
    p->SetSkinEngine(nullptr);
    EXPECT_EQ(p->CaptionHeight(), 20);
    EXPECT_EQ(p->SkinCopy(), nullptr);
}

TEST_F(SkinPanel, AnimatedRollWithParentRollTakesTheParentAlong) {
    auto f = form(0, 0, 400, 500);
    auto* holder = new TSeSkinPanel(f.get());
    holder->SetParent(f.get());
    holder->SetBounds(0, 0, 300, 200);
    holder->SetShowCaption(false);
    auto* p = new TSeSkinPanel(f.get());
    p->SetParent(holder);
    p->SetBounds(0, 0, 300, 200);
    p->SetSkinEngine(engine.get());
    p->SetAnimateRoll(true);
    p->SetParentRoll(true);
    show(f.get());
    std::vector<int> heights;
    holder->OnResize = [&](TObject*) { heights.push_back(holder->Height()); };
    p->SetRolled(true);
    EXPECT_EQ(p->Height(), 25);
    EXPECT_EQ(holder->Height(), 25);
    ASSERT_GE(heights.size(), 2u);
    for (size_t i = 0; i + 1 < heights.size(); ++i) EXPECT_EQ(heights[i] % 4, 0) << heights[i];
    p->SetRolled(false);
    EXPECT_EQ(p->Height(), 200);
    EXPECT_EQ(holder->Height(), 200);
}

TEST_F(SkinPanel, ButtonClickRollsAndDraggingOffCancels) {
    auto f = form(0, 0, 400, 300);
    TSeSkinPanel* p = panel(f.get(), 10, 10, 300, 200);
    show(f.get());
    int clicks = 0;
    p->OnButtonClick = [&](TObject*) { ++clicks; };
    click(buttonCentre(p));
    EXPECT_TRUE(p->Rolled());
    EXPECT_EQ(clicks, 1);

    // Pressed over the button, released elsewhere: no click; back over it: pressed again.
    moveTo(buttonCentre(p));
    EXPECT_TRUE(p->ButtonHot());
    screen->pressButton();
    ui::runUntilIdle();
    EXPECT_TRUE(p->ButtonPressed());
    moveTo(p->ClientToScreen({20, 10}));
    EXPECT_FALSE(p->ButtonPressed());
    EXPECT_FALSE(p->ButtonHot());
    moveTo(buttonCentre(p));
    EXPECT_TRUE(p->ButtonPressed());
    moveTo(p->ClientToScreen({20, 10}));
    screen->releaseButton();
    ui::runUntilIdle();
    EXPECT_TRUE(p->Rolled());
    EXPECT_EQ(clicks, 1);
    // A click on the band off the button does nothing.
    click(p->ClientToScreen({20, 10}));
    EXPECT_TRUE(p->Rolled());
    click(buttonCentre(p));
    EXPECT_FALSE(p->Rolled());
    EXPECT_EQ(p->Height(), 200);
}

TEST_F(SkinPanel, CursorsAndHintsOverTheBandAndTheButton) {
    const HCURSOR hand = LoadCursorA(HINSTANCE(), IDC_HAND), arrow = LoadCursorA(HINSTANCE(), IDC_CROSS);
    Screen->SetCursors(21, hand);
    Screen->SetCursors(20, arrow);
    auto f = form(0, 0, 400, 300);
    TSeSkinPanel* p = panel(f.get(), 10, 10, 300, 200);
    p->SetButtonCursor(21);
    p->SetCaptionCursor(20);
    p->SetButtonHint("roll");
    p->SetCaptionHint("band");
    show(f.get());
    moveTo(buttonCentre(p));
    EXPECT_EQ(GetCursor(), hand);
    THintInfo info;
    info.CursorPos = p->ScreenToClient(buttonCentre(p));
    EXPECT_EQ(p->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.HintStr, "roll");
    moveTo(p->ClientToScreen({40, 10}));
    EXPECT_EQ(GetCursor(), arrow);
    info.CursorPos = {40, 10};
    p->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.HintStr, "band");
    // The band's hint holds only left of the button, so moving onto the button shows its hint.
    const TPoint onButton = p->ScreenToClient(buttonCentre(p));
    EXPECT_TRUE(TRect(info.CursorRect).contains(TPoint{40, 10}));
    EXPECT_FALSE(TRect(info.CursorRect).contains(onButton));
    moveTo(p->ClientToScreen({40, 100}));
    EXPECT_NE(GetCursor(), hand);
    EXPECT_NE(GetCursor(), arrow);
}

TEST_F(SkinPanel, HideButtonRunsOnHideFirstThenHides) {
    auto f = form(0, 0, 400, 300);
    TSeSkinPanel* p = panel(f.get(), 10, 10, 300, 200);
    p->SetButtonKind(se::pbkHide);
    show(f.get());
    std::vector<std::string> log;
    p->OnHide = [&](TObject*) { log.push_back(p->Visible() ? "hide, visible" : "hide, hidden"); };
    p->OnButtonClick = [&](TObject*) { log.push_back(p->Visible() ? "click, visible" : "click, hidden"); };
    click(buttonCentre(p));
    EXPECT_FALSE(p->Visible());
    EXPECT_FALSE(p->Rolled());
    EXPECT_EQ(log, (std::vector<std::string>{"hide, visible", "click, hidden"}));
}

TEST_F(SkinPanel, ChildrenAlignBelowTheBand) {
    auto f = form(0, 0, 400, 300);
    TSeSkinPanel* p = panel(f.get(), 0, 0, 300, 200);
    auto* child = new TSeSkinPanel(f.get());
    child->SetParent(p);
    child->SetAlign(alClient);
    show(f.get());
    // Border 3 and bevel 1 on every side, the skin's 23-pixel band on top.
    EXPECT_EQ(child->BoundsRect(), TRect(4, 27, 296, 196));
}

TEST_F(SkinPanel, BandAndButtonComeFromTheSkin) {
    auto f = form(0, 0, 640, 260);
    f->SetColor(clWhite);
    TSeSkinPanel* open = panel(f.get(), 10, 10, 300, 200);
    TSeSkinPanel* rolled = panel(f.get(), 320, 10, 300, 200);
    TSeSkinPanel* plain = panel(f.get(), 320, 60, 300, 150, false);
    plain->SetCaption(gfx::utf8ToUtf16("Информация"));
    show(f.get());
    rolled->SetRolled(true);
    moveTo(buttonCentre(rolled));
    const gfx::Surface shot = screen->screenshot();
    if (const char* dir = std::getenv("QUIZ_PNG_DIR")) screen->saveScreenshot(std::string(dir) + "/panels.png");
    // The skinned band is not the plain button face, and the rolled panel leaves the form's white
    // below its band.
    const TPoint band = open->ClientToScreen({60, 12});
    EXPECT_NE(shot.pixel(band.x, band.y), GetSysColor(COLOR_BTNFACE));
    const TPoint below = rolled->ClientToScreen({60, 40});
    EXPECT_EQ(shot.pixel(below.x, below.y), RGB(255, 255, 255));
    EXPECT_TRUE(rolled->ButtonHot());
}

}  // namespace

namespace {
class SkinPanelUncover : public SkinPanel {};
TEST_F(SkinPanelUncover, RollingUpLeavesNothingOfTheOldFrameBelowTheBand) {
    for (bool skinForm : {false, true})
        for (bool animate : {false, true}) {
            for (bool skinned : {true, false}) {
                auto f = form(0, 0, 400, 500);
                f->SetColor(clWhite);
                if (skinForm) (new TSeSkinForm(f.get()))->SetSkinEngine(engine.get());
                TSeSkinPanel* p = panel(f.get(), 20, 20, 241, 300, skinned);
                auto* label = new TLabel(f.get());
                label->SetParent(p);
                label->SetBounds(10, 30, 100, 20);
                label->SetCaption("Вопрос:");
                p->SetAnimateRoll(animate);
                p->SetVisible(false);
                show(f.get());
                const gfx::Surface before = screen->screenshot();
                p->SetVisible(true);
                ui::runUntilIdle();
                click(buttonCentre(p));
                ASSERT_TRUE(p->Rolled());
                const gfx::Surface shot = screen->screenshot();
                if (const char* dir = std::getenv("QUIZ_PNG_DIR"))
                    screen->saveScreenshot(std::string(dir) + "/uncover" + std::to_string(skinForm) +
                                           std::to_string(animate) + std::to_string(skinned) + ".png");
                int stale = 0;
                const TPoint o = p->ClientToScreen({0, 0});
                for (int y = o.y + p->Height(); y < o.y + 300; ++y)
                    for (int x = o.x; x < o.x + 241; ++x)
                        if (shot.pixel(x, y) != before.pixel(x, y)) ++stale;
                EXPECT_EQ(stale, 0) << "form " << skinForm << " animate " << animate << " skinned " << skinned;
            }
        }
}
}  // namespace
