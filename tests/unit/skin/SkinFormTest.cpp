// The skinned form frame with the stored skin: the client rectangle and the window's shape, hit
// testing by frame part, moving with edge snapping, sizing, maximise and restore, roll-up, the
// frame buttons, the active and inactive look, the title cut with an ellipsis, switching the frame
// off and on, the system menu's items and the window's icon in the system-menu box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/ExtCtrls.h"
#include "framework/MemoryStream.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/ui/User.h"
#include "skin/SeComponentReader.h"
#include "skin/SeComponentText.h"
#include "skin/SeLinkSkinObject.h"
#include "skin/SeSkinForm.h"
#include "skin/SeSkinObject.h"
#include "skin/SeSystemMenu.h"
#include "unit/skin/StoredSkinFixture.h"

namespace {

class SkinForm : public skintest::StoredSkinTest {
protected:
    void TearDown() override {
        frame = nullptr;
        f.reset();
        StoredSkinTest::TearDown();
    }
    // A shown form of 400 x 300 at (100, 100) with a skinned frame.
    void make(const char* caption = "Квизарий", int left = 100, int top = 100, int w = 400, int h = 300) {
        f.reset(TCustomForm::Create<TForm>(nullptr));
        f->SetCaption(gfx::utf8ToAnsi(caption));
        f->SetBounds(left, top, w, h);
        frame = new TSeSkinForm(f.get());
        frame->SetSkinEngine(engine.get());
        show(f.get());
    }
    TRect bounds() const {
        RECT r;
        GetWindowRect(f->Handle(), &r);
        return r;
    }
    // The hit-test answer at a point in window coordinates.
    LRESULT hit(int x, int y) {
        const TRect b = bounds();
        return SendMessageA(f->Handle(), WM_NCHITTEST, 0, MAKELPARAM(b.left + x, b.top + y));
    }
    TPoint at(int x, int y) const { return bounds().topLeft() + TPoint{x, y}; }
    void drag(TPoint from, TPoint to) {
        moveTo(from);
        screen->pressButton();
        ui::runUntilIdle();
        moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        moveTo(to);
        screen->releaseButton();
        ui::runUntilIdle();
    }
    gfx::Surface grab() {
        const gfx::Surface shot = screen->screenshot();
        const TRect b = bounds();
        gfx::Surface out(b.width(), b.height(), gfx::PixelFormat::Rgb32);
        gfx::convertCopy(shot, b, out, {0, 0});
        return out;
    }
    TOwned<TForm> f;
    TSeSkinForm* frame = nullptr;
};

TEST_F(SkinForm, ClientAreaIsTheSkinsClientAndTheWindowTakesTheSkinsShape) {
    make();
    ASSERT_NE(frame->SkinCopy(), nullptr);
    ASSERT_NE(frame->ClientObject(), nullptr);
    EXPECT_EQ(frame->FrameInsets(), TRect(5, 29, 5, 5));
    EXPECT_EQ(f->ClientOrigin(), TPoint(105, 129));
    EXPECT_EQ(f->ClientWidth(), 390);
    EXPECT_EQ(f->ClientHeight(), 266);
    // The region is the copy's shape at the window's size: rounded caption corners are cut away.
    const HRGN shown = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(f->Handle(), shown), ERROR);
    const HRGN expected = frame->SkinCopy()->GetRegion();
    EXPECT_TRUE(EqualRgn(shown, expected));
    EXPECT_FALSE(PtInRegion(shown, 0, 0));
    EXPECT_TRUE(PtInRegion(shown, 200, 150));
    EXPECT_TRUE(PtInRegion(shown, 399, 150));
    DeleteObject(shown);
    DeleteObject(expected);
    // Sizing rebuilds it for the new size.
    f->SetBounds(100, 100, 500, 320);
    ui::runUntilIdle();
    const HRGN bigger = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(f->Handle(), bigger);
    EXPECT_TRUE(PtInRegion(bigger, 499, 200));
    EXPECT_EQ(f->ClientWidth(), 490);
    DeleteObject(bigger);
}

TEST_F(SkinForm, HitTestingByFramePart) {
    make();
    struct Case {
        int x, y;
        LRESULT sizeable, fixed;  // Dragging.Sizeable / Moveable on, then both off
    };
    const Case cases[] = {
        {150, 15, HTCAPTION, HTCLIENT},    // title
        {2, 150, HTLEFT, HTCLIENT},        // left edge
        {397, 150, HTRIGHT, HTCLIENT},     // right edge
        {200, 298, HTBOTTOM, HTCLIENT},    // bottom edge
        {2, 298, HTBOTTOMLEFT, HTCLIENT},  // corners
        {398, 298, HTBOTTOMRIGHT, HTCLIENT},
        {5, 15, HTTOPLEFT, HTCLIENT},
        {397, 27, HTTOPRIGHT, HTCLIENT},
        {150, 2, HTTOP, HTCLIENT},                // the title's top border strip
        {400 - 25 + 10, 15, HTBORDER, HTBORDER},  // close button
        {18, 18, HTBORDER, HTBORDER},             // system menu box
        {200, 150, HTCLIENT, HTCLIENT},
    };
    for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.sizeable) << c.x << ", " << c.y;
    frame->Dragging()->SetSizeable(false);
    frame->Dragging()->SetMoveable(false);
    for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.fixed) << c.x << ", " << c.y;
}

TEST_F(SkinForm, CaptionDragMovesAndSnapsToTheWorkAreaEdge) {
    make();
    drag(at(150, 15), at(150 + 50, 15 + 30));
    EXPECT_EQ(bounds().topLeft(), TPoint(150, 130));
    // Within 20 pixels of the left and top edges: onto them.
    drag(at(150, 15), at(150 - 135, 15 - 115));
    EXPECT_EQ(bounds().topLeft(), TPoint(0, 0));
    // Snapping off: the window stays where it is put.
    frame->Gravitation()->SetEnabled(false);
    drag(at(150, 15), at(150 + 10, 15 + 12));
    EXPECT_EQ(bounds().topLeft(), TPoint(10, 12));
    // Not moveable: the caption does not move it.
    frame->Dragging()->SetMoveable(false);
    drag(at(150, 15), at(300, 300));
    EXPECT_EQ(bounds().topLeft(), TPoint(10, 12));
}

TEST_F(SkinForm, EdgeDragSizesUnlessMaximisedOrNotSizeable) {
    make();
    drag(at(398, 298), at(398 + 60, 298 + 40));
    EXPECT_EQ(bounds(), TRect(100, 100, 560, 440));
    EXPECT_EQ(f->ClientWidth(), 450);
    // Never below the minimum size.
    drag(at(2, 150), at(2 + 2000, 150));
    EXPECT_GE(bounds().width(), GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(bounds().right, 560);

    frame->SkinMaximize();
    ui::runUntilIdle();
    EXPECT_EQ(frame->WindowState(), se::kwsMaximized);
    EXPECT_EQ(bounds(), TRect(0, 0, 1024, 768));
    EXPECT_EQ(hit(2, 300), HTCLIENT);
    const TRect maxed = bounds();
    drag(at(1021, 765), at(900, 700));
    EXPECT_EQ(bounds(), maxed);
}

TEST_F(SkinForm, MaximiseRestoreAndRollUpComeBackToTheSameBounds) {
    make();
    const TRect before = bounds();
    // The maximise button shows in place of restore; a double click on the caption maximises.
    TSeSkinObject* maxButton = frame->SkinCopy()->FindObjectByName("MaxButton");
    TSeSkinObject* restoreButton = frame->SkinCopy()->FindObjectByName("RestoreButton");
    ASSERT_TRUE(maxButton && restoreButton);
    EXPECT_TRUE(maxButton->Visible());
    EXPECT_FALSE(restoreButton->Visible());
    screen->moveMouse(at(150, 15));
    screen->click(at(150, 15));
    screen->click(at(150, 15));
    ui::runUntilIdle();
    EXPECT_EQ(frame->WindowState(), se::kwsMaximized);
    EXPECT_EQ(frame->RestoreBounds(), before);
    EXPECT_FALSE(maxButton->Visible());
    EXPECT_TRUE(restoreButton->Visible());
    frame->SkinRestore();
    ui::runUntilIdle();
    EXPECT_EQ(bounds(), before);
    EXPECT_EQ(frame->WindowState(), se::kwsNormal);

    frame->SkinRollup();
    ui::runUntilIdle();
    EXPECT_EQ(frame->WindowState(), se::kwsRollup);
    EXPECT_EQ(bounds().height(), 29);
    frame->SkinRollup();  // again: rolls down
    ui::runUntilIdle();
    EXPECT_EQ(bounds(), before);
    EXPECT_EQ(f->ClientHeight(), 266);
}

TEST_F(SkinForm, MinimiseButtonAndARestoreFromOutside) {
    make();
    frame->SetBorderIcons({se::kbiClose, se::kbiSystemMenu, se::kbiMinimize});
    ui::runUntilIdle();
    const TRect before = bounds();
    // The minimise button stands left of the close button.
    click(at(400 - 15 - 23, 15));
    EXPECT_EQ(frame->WindowState(), se::kwsMinimized);
    EXPECT_TRUE(IsIconic(f->Handle()));
    ShowWindow(f->Handle(), SW_RESTORE);
    ui::runUntilIdle();
    EXPECT_EQ(frame->WindowState(), se::kwsNormal);
    EXPECT_EQ(bounds(), before);
    EXPECT_EQ(hit(2, 150), HTLEFT);
    // Minimised from outside as well, from the maximised state: the frame knows, and a restore
    // from outside brings it back maximised, a restore of the frame after that to the old bounds.
    frame->SkinMaximize();
    ui::runUntilIdle();
    ShowWindow(f->Handle(), SW_MINIMIZE);
    ui::runUntilIdle();
    EXPECT_EQ(frame->WindowState(), se::kwsMinimized);
    EXPECT_EQ(frame->SystemMenuItems().front().Caption, "&Restore");
    ShowWindow(f->Handle(), SW_RESTORE);
    ui::runUntilIdle();
    EXPECT_EQ(frame->WindowState(), se::kwsMaximized);
    frame->SkinRestore();
    ui::runUntilIdle();
    EXPECT_EQ(bounds(), before);
}

TEST_F(SkinForm, CloseButtonOnAModalFormGivesModalResultTwo) {
    make();
    f->Hide();
    ui::runUntilIdle();
    // The close button is the rightmost caption button of the stored skin.
    f->OnShow = [&](TObject*) {
        const TPoint p = at(400 - 15, 15);
        screen->moveMouse(p);
        screen->click(p);
    };
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST_F(SkinForm, CloseButtonClosesAnOrdinaryForm) {
    make();
    bool asked = false;
    frame->OnClose = [&](TObject*, bool& can) {
        can = asked;  // refused the first time
        asked = true;
    };
    click(at(400 - 15, 15));
    EXPECT_TRUE(f->Visible());
    click(at(400 - 15, 15));
    EXPECT_FALSE(f->Visible());
}

TEST_F(SkinForm, ActiveAndInactiveLookAndTheTitleCutWithAnEllipsis) {
    make("Квизарий", 20, 20, 360, 120);
    TOwned<TForm> other(TCustomForm::Create<TForm>(nullptr));
    other->SetBounds(600, 500, 100, 100);
    const gfx::Surface active = grab();
    other->Show();
    ui::runUntilIdle();
    EXPECT_FALSE(frame->WindowActive());
    const gfx::Surface inactive = grab();
    // The caption band changes with the state; the client area does not.
    EXPECT_NE(active.pixel(100, 8), inactive.pixel(100, 8));
    EXPECT_EQ(active.pixel(100, 80), inactive.pixel(100, 80));

    // A long caption is cut before the caption buttons: the band right of the title's text
    // margin looks as with an empty caption.
    f->SetCaption(gfx::utf8ToAnsi("Очень длинный заголовок окна, который никак не помещается в полосе"));
    ui::runUntilIdle();
    const gfx::Surface longTitle = grab();
    f->SetCaption("");
    ui::runUntilIdle();
    const gfx::Surface emptyTitle = grab();
    int differentRight = 0, differentLeft = 0;
    for (int y = 4; y < 26; ++y) {
        for (int x = 360 - 140; x < 360 - 10; ++x) differentRight += longTitle.pixel(x, y) != emptyTitle.pixel(x, y);
        for (int x = 30; x < 200; ++x) differentLeft += longTitle.pixel(x, y) != emptyTitle.pixel(x, y);
    }
    EXPECT_EQ(differentRight, 0);
    EXPECT_GT(differentLeft, 100);

    if (const char* dir = std::getenv("QUIZ_PNG_DIR")) {
        f->SetCaption(gfx::utf8ToAnsi("Очень длинный заголовок окна, который никак не помещается в полосе"));
        TOwned<TForm> second(TCustomForm::Create<TForm>(nullptr));
        second->SetCaption(gfx::utf8ToAnsi("Активное окно"));
        second->SetBounds(20, 180, 360, 160);
        auto* secondFrame = new TSeSkinForm(second.get());
        secondFrame->SetBorderIcons({se::kbiClose, se::kbiSystemMenu, se::kbiMinimize});
        secondFrame->SetSkinEngine(engine.get());
        show(second.get());
        screen->saveScreenshot(std::string(dir) + "/skinform.png");
    }
}

TEST_F(SkinForm, SwitchingTheFrameOffAndOnRestoresTheSkinnedClientArea) {
    make();
    frame->SetActive(false);
    ui::runUntilIdle();
    const TRect plainClient = f->ClientRect();
    EXPECT_NE(f->ClientOrigin(), TPoint(105, 129));
    const HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(f->Handle(), none), ERROR);
    DeleteObject(none);
    frame->SetActive(true);
    ui::runUntilIdle();
    EXPECT_EQ(f->ClientOrigin(), TPoint(105, 129));
    EXPECT_EQ(f->ClientWidth(), 390);
    EXPECT_NE(f->ClientRect(), plainClient);
    EXPECT_EQ(hit(150, 15), HTCAPTION);
}

TEST_F(SkinForm, SystemMenuItemsFollowIconsAndState) {
    make();
    const auto captions = [&] {
        std::string s;
        for (const auto& i : frame->SystemMenuItems()) s += i.Caption + "|";
        return s;
    };
    frame->SetBorderIcons({se::kbiClose, se::kbiSystemMenu, se::kbiMinimize});
    EXPECT_EQ(captions(), "Mi&nimize|-|&Close|");
    frame->SetBorderIcons({se::kbiClose, se::kbiSystemMenu});
    EXPECT_EQ(captions(), "&Close|");
    EXPECT_EQ(frame->SystemMenuItems().back().ShortCut, "Alt+F4");
    frame->SetBorderIcons({se::kbiClose, se::kbiMaximize, se::kbiRollup, se::kbiTray});
    EXPECT_EQ(captions(), "Ma&ximize|Ro&llup|Minimize to &Tray|-|&Close|");
    frame->SkinMaximize();
    EXPECT_EQ(captions(), "&Restore|Ro&llup|Minimize to &Tray|-|&Close|");
    frame->SetBorderIcons({});
    EXPECT_EQ(captions(), "&Restore|");
}

TEST_F(SkinForm, SystemMenuBoxShowsTheMenuAndItsItemsAct) {
    make();
    frame->SetBorderIcons({se::kbiClose, se::kbiSystemMenu, se::kbiMinimize, se::kbiMaximize});
    ui::runUntilIdle();
    struct Step {
        const char* how;
        std::function<void(TSeSystemMenu*)> act;
        se::TSeWindowState state;
        bool visible;
    };
    // Items: Minimize, Maximize, separator, Close (20, 20, 7, 20 pixels high).
    const auto itemPoint = [](TSeSystemMenu* m, int y) { return m->ClientToScreen({40, y}); };
    const Step steps[] = {
        {"Escape", [&](TSeSystemMenu*) { screen->pressKey(VK_ESCAPE); }, se::kwsNormal, true},
        {"click elsewhere",
         [&](TSeSystemMenu*) {
             screen->click({900, 700});
         },
         se::kwsNormal, true},
        {"access key x", [&](TSeSystemMenu*) { screen->pressKey('X'); }, se::kwsMaximized, true},
        {"click Restore", [&](TSeSystemMenu* m) { screen->click(itemPoint(m, 11)); }, se::kwsNormal, true},
        {"click Close", [&](TSeSystemMenu* m) { screen->click(itemPoint(m, 1 + 20 + 20 + 7 + 10)); }, se::kwsNormal,
         false},
    };
    for (const Step& s : steps) {
        ui::runFor(GetDoubleClickTime() + 100);  // two presses on the box in a row would close
        std::vector<std::string> shown;
        auto* timer = new TTimer(f.get());
        timer->SetInterval(50);
        timer->SetOnTimer([&, timer](TObject*) {
            timer->SetEnabled(false);
            TSeSystemMenu* m = TSeSystemMenu::Shown();
            ASSERT_NE(m, nullptr);
            for (const auto& i : m->Items()) shown.push_back(i.Caption);
            if (std::string(s.how) == "Escape" && std::getenv("QUIZ_PNG_DIR")) {
                screen->moveMouse(itemPoint(m, 31));
                ui::runUntilIdle();
                screen->saveScreenshot(std::string(std::getenv("QUIZ_PNG_DIR")) + "/systemmenu.png");
            }
            s.act(m);
        });
        timer->SetEnabled(true);
        click(at(18, 18));  // the system menu box
        EXPECT_EQ(TSeSystemMenu::Shown(), nullptr) << s.how;
        EXPECT_FALSE(shown.empty()) << s.how;
        EXPECT_EQ(frame->WindowState(), s.state) << s.how;
        EXPECT_EQ(f->Visible(), s.visible) << s.how;
    }
}

TEST_F(SkinForm, FrameButtonsShowOnlyForTheBorderIcons) {
    make();
    frame->SetBorderIcons({se::kbiClose, se::kbiSystemMenu});
    ui::runUntilIdle();
    TSeSkinObject* copy = frame->SkinCopy();
    for (const char* name : {"MaxButton", "MinButton", "HelpButton", "RollUpButton", "TrayButton"})
        EXPECT_FALSE(copy->FindObjectByName(name)->Visible()) << name;
    EXPECT_TRUE(copy->FindObjectByName("CloseButton")->Visible());
}

TEST_F(SkinForm, PlainFrameWithoutASkin) {
    engine.reset();  // the frame forgets the engine as it goes
    f.reset(TCustomForm::Create<TForm>(nullptr));
    f->SetBounds(100, 100, 300, 200);
    frame = new TSeSkinForm(f.get());
    show(f.get());
    EXPECT_EQ(frame->SkinCopy(), nullptr);
    EXPECT_EQ(f->ClientOrigin(), TPoint(104, 124));
    EXPECT_EQ(f->ClientWidth(), 292);
    const struct {
        int x, y;
        LRESULT code;
    } cases[] = {
        {100, 12, HTCAPTION},      {286, 12, HTCLOSE},   {268, 12, HTMAXBUTTON}, {250, 12, HTMINBUTTON},
        {14, 12, HTBORDER},        {1, 100, HTLEFT},     {298, 100, HTRIGHT},    {150, 1, HTTOP},
        {150, 198, HTBOTTOM},      {1, 1, HTTOPLEFT},    {298, 10, HTTOPRIGHT},  {10, 198, HTBOTTOMLEFT},
        {298, 198, HTBOTTOMRIGHT}, {150, 100, HTCLIENT},
    };
    for (const auto& c : cases) EXPECT_EQ(hit(c.x, c.y), c.code) << c.x << ", " << c.y;
    // The plain boxes act on release in the zone where they were pressed.
    click(at(268, 12));
    EXPECT_EQ(frame->WindowState(), se::kwsMaximized);
    EXPECT_EQ(hit(1, 100), HTBORDER);
    click(at(1024 - 32, 12));
    EXPECT_EQ(frame->WindowState(), se::kwsNormal);
    click(at(286, 12));
    EXPECT_FALSE(f->Visible());
}

TEST_F(SkinForm, BorderDragModeAppliesTheBoundsOnRelease) {
    make();
    frame->Dragging()->SetDragMode(se::kfdmBorder);
    frame->Gravitation()->SetEnabled(false);
    moveTo(at(150, 15));
    screen->pressButton();
    ui::runUntilIdle();
    moveTo({250 + 40, 115 + 50});
    EXPECT_EQ(bounds().topLeft(), TPoint(100, 100));
    screen->releaseButton();
    ui::runUntilIdle();
    EXPECT_EQ(bounds().topLeft(), TPoint(140, 150));
}

TEST_F(SkinForm, ASkinChangeTakesAFreshCopyAndKeepsTheMaximisedBounds) {
    make();
    frame->SkinMaximize();
    ui::runUntilIdle();
    const gfx::Surface before = grab();
    engine->SetDeltaHue(60);
    ui::runUntilIdle();
    ASSERT_NE(frame->SkinCopy(), nullptr);
    EXPECT_NE(frame->TitleObject(), nullptr);
    EXPECT_EQ(bounds(), TRect(0, 0, 1024, 768));
    EXPECT_EQ(frame->WindowState(), se::kwsMaximized);
    // The hue moved: the caption band looks different.
    EXPECT_NE(grab().pixel(300, 15), before.pixel(300, 15));
}

TEST_F(SkinForm, HoverFollowsTheMouseAndTheTimerNoticesLeaving) {
    make();
    TSeSkinObject* close = frame->SkinCopy()->FindObjectByName("CloseButton");
    const gfx::Surface before = grab();
    moveTo(at(400 - 15, 15));
    EXPECT_EQ(frame->HotObject(), close);
    const gfx::Surface hot = grab();
    EXPECT_NE(before.pixel(400 - 15, 7), hot.pixel(400 - 15, 7));
    // Into the client area: no frame message; the 100 ms check finds the client object.
    moveTo(at(200, 150));
    ui::runFor(250);
    EXPECT_NE(frame->HotObject(), close);
    EXPECT_EQ(grab().pixel(400 - 15, 7), before.pixel(400 - 15, 7));
}

TEST_F(SkinForm, LinkObjectsPlaceTheirControls) {
    make();
    auto* panel = new TForm(f.get());  // any control will do
    panel->SetName("LinkedPanel");
    auto* inside =
        static_cast<TSeLinkSkinObject*>(frame->SkinCopy()->AddChild(&TSeLinkSkinObject::StaticClass(), "InsideLink"));
    inside->SetBounds(gfx::Rect::fromSize(20, 40, 100, 30));
    inside->SetLinkControl("LinkedPanel");
    f->SetBounds(100, 100, 420, 300);  // any size change lays the frame out again
    ui::runUntilIdle();
    EXPECT_EQ(panel->BoundsRect(), TRect(15, 11, 115, 41));
    // A link lying outside its parent object gives its control an empty rectangle.
    TSeSkinObject* caption = frame->SkinCopy()->FindObjectByName("Caption");
    auto* outside =
        static_cast<TSeLinkSkinObject*>(caption->AddChild(&TSeLinkSkinObject::StaticClass(), "OutsideLink"));
    outside->SetBounds(gfx::Rect::fromSize(20, 100, 50, 20));
    auto* other = new TForm(f.get());
    other->SetName("OtherPanel");
    outside->SetLinkControl("OtherPanel");
    f->SetBounds(100, 100, 400, 300);
    ui::runUntilIdle();
    EXPECT_EQ(other->Width(), 0);
    EXPECT_EQ(other->Height(), 0);
    EXPECT_EQ(panel->BoundsRect(), TRect(15, 11, 115, 41));
}

TEST_F(SkinForm, ShowAnimationPlaysOnceAndEndsOnTheWindowsLook) {
    make();
    const gfx::Surface still = grab();
    f->Hide();
    ui::runUntilIdle();
    TOwned<TForm> g(TCustomForm::Create<TForm>(nullptr));
    g->SetCaption(f->Caption());
    g->SetBounds(100, 100, 400, 300);
    auto* animated = new TSeSkinForm(g.get());
    animated->Animation()->SetEnabled(true);
    animated->Animation()->SetEffect("[ FADE ] - SlideDiagonal");
    animated->Animation()->SetTime(300);
    animated->SetSkinEngine(engine.get());
    const DWORD start = GetTickCount();
    show(g.get());
    EXPECT_GE(GetTickCount() - start, 300u);
    const gfx::Surface shot = screen->screenshot();
    int different = 0;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3) different += shot.pixel(100 + x, 100 + y) != still.pixel(x, y);
    EXPECT_EQ(different, 0);
    // Shown again: no second animation.
    g->Hide();
    ui::runUntilIdle();
    const DWORD again = GetTickCount();
    show(g.get());
    EXPECT_LT(GetTickCount() - again, 300u);
}

}  // namespace

TEST_F(SkinForm, AFormWithoutItsNamedObjectTakesTheSkinsFormObjectByKind) {
    // The skin's form object goes by another name: "Form" and a name the skin lacks both find it
    // by its kind; a name the skin has is taken as it is.
    TSeSkinObject* formObject = engine->SkinSource()->GetObjectByName("Form");
    ASSERT_NE(formObject, nullptr);
    formObject->SetName("MainFrame");
    ASSERT_EQ(engine->SkinSource()->GetObjectByName("Form"), nullptr);
    make();
    ASSERT_NE(frame->SkinCopy(), nullptr);
    EXPECT_EQ(frame->SkinCopy()->Kind(), se::skForm);
    EXPECT_EQ(frame->FrameInsets(), TRect(5, 29, 5, 5));
    frame->SetSkinObject("NoSuchObject");
    ASSERT_NE(frame->SkinCopy(), nullptr);
    EXPECT_EQ(frame->SkinCopy()->Kind(), se::skForm);
    frame->SetSkinObject("MainFrame");
    ASSERT_NE(frame->ClientObject(), nullptr);
    EXPECT_EQ(f->ClientOrigin(), TPoint(105, 129));
}

TEST_F(SkinForm, AFramelessFormsClientAreaIsTheWholeWindow) {
    make();
    frame->SetBorderStyle(se::kbsNone);
    ui::runUntilIdle();
    // Neither the skin's frame nor the form's own sizeable border is left around the client area.
    EXPECT_EQ(f->ClientOrigin(), TPoint(100, 100));
    EXPECT_EQ(f->ClientWidth(), 400);
    EXPECT_EQ(f->ClientHeight(), 300);
    EXPECT_EQ(hit(2, 150), HTCLIENT);
    frame->SetBorderStyle(se::kbsStandard);
    ui::runUntilIdle();
    EXPECT_EQ(f->ClientOrigin(), TPoint(105, 129));
}

TEST_F(SkinForm, TheWindowKeepsWithinItsLeastAndGreatestSize) {
    make();
    const struct {
        int w, h;
        TPoint size;
    } cases[] = {
        {20, 10, {GetSystemMetrics(SM_CXMINTRACK), 29 + 5}},  // never smaller than frame and caption
        {5000, 5000, {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)}},
        {300, 200, {300, 200}},
    };
    for (const auto& c : cases) {
        f->SetBounds(100, 100, c.w, c.h);
        ui::runUntilIdle();
        EXPECT_EQ(TPoint(bounds().width(), bounds().height()), c.size) << c.w << " x " << c.h;
    }
    // Rolled up, the window is its caption band only.
    frame->SkinRollup();
    ui::runUntilIdle();
    EXPECT_EQ(bounds().height(), 29);
}

TEST_F(SkinForm, ACaptionChangeLeavesThePlatformCaptionOffUntilTheFrameHasRedrawn) {
    make();
    ASSERT_NE(frame->TitleObject(), nullptr);
    EXPECT_EQ(GetWindowLongA(f->Handle(), GWL_STYLE) & static_cast<LONG>(WS_CAPTION), static_cast<LONG>(WS_CAPTION));
    f->SetCaption(gfx::utf8ToAnsi("Новый вопрос"));
    EXPECT_EQ(GetWindowLongA(f->Handle(), GWL_STYLE) & static_cast<LONG>(WS_CAPTION), 0);
    EXPECT_EQ(frame->Caption(), gfx::utf8ToUtf16("Новый вопрос"));
    ui::runUntilIdle();
    EXPECT_EQ(GetWindowLongA(f->Handle(), GWL_STYLE) & static_cast<LONG>(WS_CAPTION), static_cast<LONG>(WS_CAPTION));
    EXPECT_EQ(frame->TitleObject()->Text(), gfx::utf8ToUtf16("Новый вопрос"));
}

TEST_F(SkinForm, EverySurfaceChoiceDrawsTheSameFrame) {
    // The direct path (the caption band through a bitmap of its own, the rest straight onto the
    // window) and the buffered ones give the same picture, also with a button under the mouse.
    make();
    moveTo(at(400 - 15, 15));
    ASSERT_NE(frame->HotObject(), nullptr);
    frame->SetPerformance(se::ksfpDoubleBuffer);
    frame->PaintFrame();
    const gfx::Surface buffered = grab();
    for (se::TSeFormPerformance p : {se::ksfpNoBuffer, se::ksfpSharedBuffer, se::ksfpPersistentBuffer}) {
        frame->SetPerformance(p);
        // Spoil the frame first, so that a path drawing nothing shows.
        const HDC dc = GetWindowDC(f->Handle());
        RECT all{0, 0, 400, 300};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(f->Handle(), dc);
        frame->PaintFrame();
        const gfx::Surface shown = grab();
        if (const char* dir = std::getenv("QUIZ_PNG_DIR"))
            gfx::savePng(shown, std::string(dir) + "/frame-" + std::to_string(static_cast<int>(p)) + ".png");
        int differ = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (y < 29 || y >= 295 || x < 5 || x >= 395) differ += shown.pixel(x, y) != buffered.pixel(x, y);
        EXPECT_EQ(differ, 0) << static_cast<int>(p);
    }
}

TEST_F(SkinForm, FormDataNamesTheAnimationByEffectKindAndDirection) {
    make();
    const std::vector<uint8_t> bin = ComponentTextToBinary(
        "object SeSkinForm: TSeSkinForm\r\n"
        "  Animation.Direction = kdRotate180\r\n"
        "  Animation.EffectKind = 'FadeDown'\r\n"
        "  Animation.Time = 20\r\n"
        "  Animation.TileCount = 25\r\n"
        "end\r\n");
    EXPECT_EQ(ReadComponentData(bin, *frame), bin.size());
    const TseAnimationRec* rec = frame->Animation();
    EXPECT_EQ(rec->Effect(), "FadeDown");
    EXPECT_EQ(rec->Rotation(), krRotate180);
    EXPECT_EQ(rec->Time(), 50);
    EXPECT_EQ(rec->TileCount(), 20);
    EXPECT_FALSE(rec->Enabled());
    const struct {
        se::TSeDirection set, read;
        TseRotation rotation;
    } cases[] = {
        {se::kdRotate90, se::kdRotate90, krRotate90},
        {se::kdRotate270, se::kdRotate270, krRotate270},
        {se::kdNoRotate, se::kdNone, krNone},
        {se::kdNone, se::kdNone, krNone},
    };
    for (const auto& c : cases) {
        frame->AnimationOptions()->SetDirection(c.set);
        EXPECT_EQ(rec->Rotation(), c.rotation) << static_cast<int>(c.set);
        EXPECT_EQ(frame->AnimationOptions()->Direction(), c.read) << static_cast<int>(c.set);
    }
}

TEST_F(SkinForm, ASkinChangeReachesTheHooksOfAFormWithoutAWindowYet) {
    // Hooks (a skinned frame among them) sit in the form's WindowProc: the engine's messages go
    // through it also while the form has no window, so that nothing keeps the old skin.
    struct Counter : TSeHook {
        using TSeHook::TSeHook;
        std::vector<UINT> seen;
        bool HookMessage(TMessage& m) override {
            if (m.Msg == SM_SKINCHANGING || m.Msg == SM_SKINCHANGED) seen.push_back(m.Msg);
            return false;
        }
    };
    f.reset(TCustomForm::Create<TForm>(nullptr));
    auto* hook = new Counter(f.get());
    hook->AttachTo(f.get());
    ASSERT_FALSE(f->HandleAllocated());
    engine->SetDeltaHue(60);
    EXPECT_EQ(hook->seen, (std::vector<UINT>{SM_SKINCHANGING, SM_SKINCHANGED}));
    EXPECT_FALSE(f->HandleAllocated());
}

namespace {

// A 32 x 32 icon: red over blue, its first four columns see-through and the next four half so.
gfx::Surface twoColourIcon(uint8_t alpha = 255) {
    gfx::Surface s(32, 32, gfx::PixelFormat::Rgb32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = s.scanLine(y) + 4 * x;
            p[0] = y < 16 ? 0 : 255;
            p[1] = 0;
            p[2] = y < 16 ? 255 : 0;
            p[3] = x < 4 ? 0 : x < 8 ? 128 : alpha;
        }
    return s;
}

gfx::Surface solidIcon(int size, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    gfx::Surface s(size, size, gfx::PixelFormat::Rgb32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = s.scanLine(y) + 4 * x;
            p[0] = b, p[1] = g, p[2] = r, p[3] = a;
        }
    return s;
}

// `s` (bytes blue, green, red, alpha) over the colour `dst`.
COLORREF blendOver(const uint8_t* s, COLORREF dst) {
    COLORREF out = 0;
    for (int c = 0; c < 3; ++c) {
        const int shift = 8 * (2 - c);  // a colour value keeps red in its low byte
        const uint32_t d = (dst >> shift) & 255;
        out |= ((s[c] * s[3] + d * (255 - s[3]) + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

TEST_F(SkinForm, SystemMenuBoxShowsTheFormsIconElseTheApplicationsElseTheDefault) {
    make();
    TSeSkinObject* root = frame->ClientObject()->ParentObject();
    ASSERT_NE(root, nullptr);
    TSeSkinObject* box = root->FindObjectByName("SysMenu");
    ASSERT_NE(box, nullptr);
    const int bx = box->Left(), by = box->Top();
    const int size = GetSystemMetrics(SM_CXSMICON);
    ASSERT_EQ(size, 16);
    struct Restore {
        ~Restore() { Application->Icon()->Assign(nullptr); }
    } restore;
    const auto shot = [&](const gfx::Surface* formIcon, const gfx::Surface* appIcon) {
        if (formIcon)
            f->Icon()->LoadFromSurface(*formIcon);
        else
            f->Icon()->Assign(nullptr);
        if (appIcon)
            Application->Icon()->LoadFromSurface(*appIcon);
        else
            Application->Icon()->Assign(nullptr);
        frame->PaintFrame();
        ui::runUntilIdle();
        return grab();
    };
    // An icon that is all see-through shows the caption as it is under the box.
    const gfx::Surface clear = solidIcon(32, 0, 0, 0, 0);
    const gfx::Surface empty = shot(&clear, nullptr);
    const gfx::Surface green = solidIcon(48, 0, 200, 0, 255);
    const gfx::Surface mine = twoColourIcon();
    const gfx::Surface defaultIcon = ui::DefaultApplicationIconImage(size);
    const gfx::Surface mine16 = [&] {  // what the two-colour icon is at 16 pixels
        gfx::Surface s = twoColourIcon();
        gfx::Surface out(16, 16, gfx::PixelFormat::Rgb32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) std::memcpy(out.scanLine(y) + 4 * x, s.scanLine(2 * y) + 8 * x, 4);
        return out;
    }();
    const gfx::Surface green16 = solidIcon(16, 0, 200, 0, 255);
    const struct {
        const char* how;
        const gfx::Surface* formIcon;
        const gfx::Surface* appIcon;
        const gfx::Surface* expected;
    } cases[] = {
        {"the form's own", &mine, &green, &mine16},
        {"the application's", nullptr, &green, &green16},
        {"the default", nullptr, nullptr, &defaultIcon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const gfx::Surface got = shot(c.formIcon, c.appIcon);
        int wrong = 0, outside = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                wrong += got.pixel(bx + x, by + y) !=
                         blendOver(c.expected->scanLine(y) + 4 * x, empty.pixel(bx + x, by + y));
        // Nothing beyond the 16 x 16 square changes.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (x < bx || y < by || x >= bx + size || y >= by + size)
                    outside += got.pixel(x, y) != empty.pixel(x, y);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(outside, 0);
    }
    // The default is not the empty caption.
    int changed = 0;
    const gfx::Surface withDefault = shot(nullptr, nullptr);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) changed += withDefault.pixel(bx + x, by + y) != empty.pixel(bx + x, by + y);
    EXPECT_GT(changed, size * size / 2);
}
