// Controls over real windows: the message path (window procedure, replaceable WindowProc, class
// handlers, default handler), windowless children painted and fed by their parent, alignment,
// inherited colour and font, ownership versus parenting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlFixture.h"
#include "framework/ClassBuilder.h"

namespace {

using fwtest::ControlTest;

constexpr UINT kFirst = WM_USER + 1, kSecond = WM_USER + 2, kNobody = WM_USER + 3;

class TBaseCtl : public TCustomControl {
    QUIZ_CLASS(TBaseCtl, TCustomControl);

public:
    using TCustomControl::TCustomControl;
    std::vector<std::string> log;
    void DefaultHandler(TMessage& m) override {
        if (m.Msg >= WM_USER) log.push_back("default " + std::to_string(m.Msg - WM_USER));
        TCustomControl::DefaultHandler(m);
    }

protected:
    void First(TMessage& m) {
        log.push_back("base first");
        m.Result = 11;
    }
    void Second(TMessage& m) {
        log.push_back("base second");
        m.Result += 2;
    }
};

class TDerivedCtl : public TBaseCtl {
    QUIZ_CLASS(TDerivedCtl, TBaseCtl);

public:
    using TBaseCtl::TBaseCtl;

private:
    void Second(TMessage& m) {
        log.push_back("derived second");
        m.Result = 20;
        InheritedMessage(m);
    }
};

// Paints its client area in one colour and counts its paints.
class TSwatch : public TGraphicControl {
    QUIZ_CLASS(TSwatch, TGraphicControl);

public:
    TSwatch(TComponent* owner, TColor color) : TGraphicControl(owner) { SetColor(color); }
    int paints = 0;
    std::vector<std::string> log;

protected:
    void Paint() override {
        ++paints;
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }

private:
    // Passed on, so the parent hears it too.
    void Enter(TMessage& m) {
        log.push_back(m.LParam ? "child enter" : "enter");
        InheritedMessage(m);
    }
    void Leave(TMessage& m) {
        log.push_back(m.LParam ? "child leave" : "leave");
        InheritedMessage(m);
    }
};

class TPanelCtl : public TCustomControl {
    QUIZ_CLASS(TPanelCtl, TCustomControl);

public:
    explicit TPanelCtl(TComponent* owner) : TCustomControl(owner) {
        SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    }
    std::vector<std::string> log;

private:
    void Enter(TMessage& m) { log.push_back(m.LParam ? "child enter" : "enter"); }
    void Leave(TMessage& m) { log.push_back(m.LParam ? "child leave" : "leave"); }
};

}  // namespace

QUIZ_CLASS_INFO(TBaseCtl) {
    c.message(kFirst, &TBaseCtl::First);
    c.message(kSecond, &TBaseCtl::Second);
}
QUIZ_CLASS_INFO(TDerivedCtl) {
    c.message(kSecond, &TDerivedCtl::Second);
}
QUIZ_CLASS_INFO(TSwatch) {
    c.message(CM_MOUSEENTER, &TSwatch::Enter);
    c.message(CM_MOUSELEAVE, &TSwatch::Leave);
}
QUIZ_CLASS_INFO(TPanelCtl) {
    c.message(CM_MOUSEENTER, &TPanelCtl::Enter);
    c.message(CM_MOUSELEAVE, &TPanelCtl::Leave);
}

TEST_F(ControlTest, WindowMessagesReachTheNearestHandlerThenTheDefault) {
    auto f = form();
    auto* ctl = new TDerivedCtl(f.get());
    ctl->SetBounds(10, 10, 50, 50);
    ctl->SetParent(f.get());
    show(f.get());
    const HWND h = ctl->Handle();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(FindControl(h), ctl);
    char cls[32] = {};
    GetClassNameA(h, cls, sizeof cls);
    EXPECT_STREQ(cls, "TDerivedCtl");  // the class name finds the control's kind

    EXPECT_EQ(SendMessageA(h, kFirst, 0, 0), 11);   // inherited handler
    EXPECT_EQ(SendMessageA(h, kSecond, 0, 0), 22);  // own handler, then the ancestor's
    EXPECT_EQ(SendMessageA(h, kNobody, 0, 0), 0);
    EXPECT_EQ(ctl->log, (std::vector<std::string>{"base first", "derived second", "base second", "default 3"}));
    // A Perform takes the same path without the window system.
    ctl->log.clear();
    EXPECT_EQ(ctl->Perform(kSecond), 22);
    EXPECT_EQ(ctl->log, (std::vector<std::string>{"derived second", "base second"}));

    // The capture engine asks who handles the frame and print messages.
    EXPECT_EQ(TDerivedCtl::StaticClass().MessageHandlerClass(WM_NCPAINT), &TWinControl::StaticClass());
    EXPECT_EQ(TDerivedCtl::StaticClass().MessageHandlerClass(WM_PRINT), nullptr);
    EXPECT_EQ(TSwatch::StaticClass().MessageHandlerClass(WM_NCPAINT), nullptr);
}

TEST_F(ControlTest, ReplacedWindowProcSeesEveryMessageAndCanPassThem) {
    auto f = form();
    auto* ctl = new TBaseCtl(f.get());
    ctl->SetParent(f.get());
    show(f.get());
    const TWndMethod old = ctl->WindowProc;
    std::vector<UINT> seen;
    ctl->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        if (m.Msg == kFirst) {
            m.Result = 99;
            return;
        }
        old(m);
    };
    EXPECT_EQ(SendMessageA(ctl->Handle(), kFirst, 0, 0), 99);
    EXPECT_EQ(SendMessageA(ctl->Handle(), kSecond, 0, 0), 2);
    EXPECT_EQ(ctl->Perform(kFirst), 99);  // Perform goes through the replacement too
    EXPECT_EQ(seen, (std::vector<UINT>{kFirst, kSecond, kFirst}));
    EXPECT_EQ(ctl->log, (std::vector<std::string>{"base second"}));
    ctl->WindowProc = old;
    EXPECT_EQ(SendMessageA(ctl->Handle(), kFirst, 0, 0), 11);
}

TEST_F(ControlTest, WindowlessChildrenArePaintedInTheirParentsPaint) {
    auto f = form(100, 100, 200, 100);
    f->SetColor(clWhite);
    auto* under = new TSwatch(f.get(), clRed);
    under->SetBounds(10, 10, 60, 40);
    under->SetParent(f.get());
    auto* over = new TSwatch(f.get(), clBlue);  // later children are on top
    over->SetBounds(50, 30, 60, 40);
    over->SetParent(f.get());
    auto* hidden = new TSwatch(f.get(), clLime);
    hidden->SetBounds(150, 10, 20, 20);
    hidden->SetVisible(false);
    hidden->SetParent(f.get());
    show(f.get());

    EXPECT_EQ(screen->screenPixel({115, 115}), clRed);
    EXPECT_EQ(screen->screenPixel({155, 135}), clBlue);   // the overlap is the upper child's
    EXPECT_EQ(screen->screenPixel({185, 115}), clWhite);  // erased with the form's colour
    EXPECT_EQ(screen->screenPixel({255, 115}), clWhite);  // invisible children are not painted
    EXPECT_EQ(hidden->paints, 0);

    // Bringing a child to the front and invalidating it repaints the parent's area in order.
    under->BringToFront();
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({155, 135}), clRed);
    const int before = over->paints;
    over->SetColor(clYellow);  // a colour change repaints
    ui::runUntilIdle();
    EXPECT_GT(over->paints, before);
    EXPECT_EQ(screen->screenPixel({170, 160}), clYellow);

    // PaintTo draws the same picture into any context.
    TBitmap copy;
    copy.SetPixelFormat(pf32bit);
    copy.SetSize(200, 100);
    f->PaintTo(copy.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(copy.Canvas()->Pixels(15, 15), clRed);
    EXPECT_EQ(copy.Canvas()->Pixels(70, 60), clYellow);
    EXPECT_EQ(copy.Canvas()->Pixels(190, 90), clWhite);
}

TEST_F(ControlTest, MouseMessagesGoToTheWindowlessChildUnderThePointer) {
    auto f = form(100, 100, 200, 100);
    auto* swatch = new TSwatch(f.get(), clRed);
    swatch->SetBounds(20, 20, 50, 30);
    swatch->SetParent(f.get());
    std::vector<std::string> events;
    swatch->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        events.push_back("swatch down " + std::to_string(x) + "," + std::to_string(y));
    };
    swatch->OnClick = [&](TObject*) { events.push_back("swatch click"); };
    f->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        events.push_back("form down " + std::to_string(x) + "," + std::to_string(y));
    };
    f->OnClick = [&](TObject*) { events.push_back("form click"); };
    show(f.get());

    click({125, 125});  // (5, 5) in the swatch
    click({200, 180});  // the form itself
    EXPECT_EQ(events, (std::vector<std::string>{"swatch down 5,5", "swatch click", "form down 100,80", "form click"}));

    // A press that leaves the control before it ends is no click; the control keeps the mouse.
    events.clear();
    screen->moveMouse({130, 130});
    screen->pressButton();
    ui::runUntilIdle();
    EXPECT_TRUE(swatch->MouseCapture());
    screen->moveMouse({250, 180});
    screen->releaseButton();
    ui::runUntilIdle();
    EXPECT_FALSE(swatch->MouseCapture());
    EXPECT_EQ(events, (std::vector<std::string>{"swatch down 10,10"}));
}

TEST_F(ControlTest, MouseEnterAndLeaveFollowThePointerAcrossControls) {
    auto f = form(100, 100, 300, 200);
    auto* panel = new TPanelCtl(f.get());
    panel->SetBounds(10, 10, 200, 150);
    panel->SetParent(f.get());
    auto* swatch = new TSwatch(f.get(), clRed);
    swatch->SetBounds(20, 20, 40, 40);
    swatch->SetParent(panel);
    auto other = form(600, 100, 100, 100);
    show(f.get());
    show(other.get());

    moveTo({200, 200});  // on the panel
    moveTo({135, 135});  // onto the swatch inside it
    moveTo({200, 200});  // back on the panel
    moveTo({135, 135});
    moveTo({650, 150});  // into another window
    EXPECT_EQ(swatch->log, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
    // The panel hears its own crossings, and its child's passed up with the child as lParam.
    EXPECT_EQ(panel->log, (std::vector<std::string>{"enter", "leave", "child enter", "child leave", "enter", "leave",
                                                    "child enter", "child leave"}));
    EXPECT_EQ(MouseControl(), other.get());

    // A control freed under the mouse is forgotten.
    moveTo({135, 135});
    EXPECT_EQ(MouseControl(), swatch);
    swatch->Free();
    EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(ControlTest, AlignedChildrenShareTheClientArea) {
    auto f = form(0, 0, 400, 300);
    struct Case {
        TAlign align;
        int width, height;
        TRect expected;
    };
    const Case cases[] = {
        {alTop, 10, 30, Rect(0, 0, 400, 30)},       {alTop, 10, 20, Rect(0, 30, 400, 50)},
        {alBottom, 10, 40, Rect(0, 260, 400, 300)}, {alLeft, 50, 10, Rect(0, 50, 50, 260)},
        {alRight, 60, 10, Rect(340, 50, 400, 260)}, {alClient, 10, 10, Rect(50, 50, 340, 260)},
    };
    std::vector<TControl*> controls;
    for (const Case& c : cases) {
        auto* s = new TSwatch(f.get(), clRed);
        // Each new top control is placed below the ones before it, so the order is kept.
        s->SetBounds(0, static_cast<int>(controls.size()) * 100, c.width, c.height);
        s->SetAlign(c.align);
        s->SetParent(f.get());
        controls.push_back(s);
    }
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(controls[i]->BoundsRect(), cases[i].expected) << i;

    // Hiding one gives its room to the others; resizing the parent lays them out again.
    controls[0]->SetVisible(false);
    EXPECT_EQ(controls[1]->BoundsRect(), Rect(0, 0, 400, 20));
    show(f.get());
    f->SetBounds(0, 0, 500, 300);
    EXPECT_EQ(controls[5]->BoundsRect(), Rect(50, 20, 440, 260));
    EXPECT_EQ(controls[4]->BoundsRect(), Rect(440, 20, 500, 260));
}

TEST_F(ControlTest, ColourAndFontComeFromTheParentUntilSetOwn) {
    auto f = form();
    f->SetColor(clNavy);
    f->Font()->SetName("Tahoma");
    auto* a = new TSwatch(f.get(), clRed);
    a->SetParentColor(true);
    a->SetParent(f.get());
    auto* b = new TPanelCtl(f.get());
    b->SetParent(f.get());
    EXPECT_EQ(a->Color(), clNavy);
    EXPECT_EQ(a->Font()->Name(), "Tahoma");
    EXPECT_EQ(b->Font()->Name(), "Tahoma");

    f->SetColor(clMaroon);
    f->Font()->SetHeight(-20);
    EXPECT_EQ(a->Color(), clMaroon);
    EXPECT_EQ(b->Font()->Height(), -20);

    // A font of its own ends the inheritance.
    b->Font()->SetHeight(-9);
    EXPECT_FALSE(b->ParentFont());
    f->Font()->SetHeight(-30);
    EXPECT_EQ(b->Font()->Height(), -9);
    EXPECT_EQ(a->Font()->Height(), -30);
    b->SetParentFont(true);
    EXPECT_EQ(b->Font()->Height(), -30);
}

TEST_F(ControlTest, ParentFreesItsChildrenWhoeverOwnsThem) {
    TOwned<TComponent> owner(new TComponent(nullptr));
    auto f = form();
    auto* panel = new TPanelCtl(owner.get());
    panel->SetName("Panel");
    panel->SetParent(f.get());
    auto* inner = new TSwatch(owner.get(), clRed);
    inner->SetName("Inner");
    inner->SetParent(panel);
    auto* outside = new TSwatch(owner.get(), clBlue);
    outside->SetName("Outside");
    show(f.get());
    EXPECT_TRUE(IsWindow(panel->Handle()));
    const HWND panelWindow = panel->Handle();
    EXPECT_EQ(owner->ComponentCount(), 3);

    f.reset();  // the form's children go with it, and leave their owner's list
    EXPECT_FALSE(IsWindow(panelWindow));
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->FindComponent("Outside"), outside);
    EXPECT_EQ(owner->FindComponent("Panel"), nullptr);
}

TEST_F(ControlTest, WindowIsRecreatedWithItsChildrenAndStateKept) {
    auto f = form();
    auto* panel = new TPanelCtl(f.get());
    panel->SetBounds(5, 6, 70, 80);
    panel->SetCaption("caption");
    panel->SetParent(f.get());
    auto* child = new TBaseCtl(f.get());
    child->SetParent(panel);
    show(f.get());
    const HWND oldPanel = panel->Handle(), oldChild = child->Handle();
    panel->RecreateWnd();
    EXPECT_FALSE(IsWindow(oldPanel));
    EXPECT_FALSE(IsWindow(oldChild));
    ASSERT_TRUE(panel->HandleAllocated());
    EXPECT_NE(panel->Handle(), oldPanel);
    EXPECT_EQ(FindControl(panel->Handle()), panel);
    EXPECT_EQ(FindControl(oldPanel), nullptr);
    EXPECT_TRUE(child->HandleAllocated());
    EXPECT_EQ(GetParent(child->Handle()), panel->Handle());
    char text[16] = {};
    GetWindowTextA(panel->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "caption");
    RECT r;
    GetWindowRect(panel->Handle(), &r);
    EXPECT_EQ(r, Rect(105, 106, 175, 186));

    // Moving a windowed control to another parent gives it a window there.
    auto* second = new TPanelCtl(f.get());
    second->SetParent(f.get());
    child->SetParent(second);
    EXPECT_EQ(GetParent(child->Handle()), second->Handle());
    child->SetParent(nullptr);
    EXPECT_FALSE(child->HandleAllocated());
}

TEST_F(ControlTest, DoubleBufferedControlPaintsTheSamePictureInOneCopy) {
    auto f = form(0, 0, 200, 100);
    auto* panel = new TPanelCtl(f.get());
    panel->SetBounds(10, 10, 100, 60);
    panel->SetColor(clNavy);
    panel->SetDoubleBuffered(true);
    panel->SetParent(f.get());
    auto* swatch = new TSwatch(f.get(), clYellow);
    swatch->SetBounds(10, 10, 20, 20);
    swatch->SetParent(panel);
    show(f.get());
    EXPECT_EQ(screen->screenPixel({15, 15}), clNavy);
    EXPECT_EQ(screen->screenPixel({25, 25}), clYellow);
    // Repainted later: composed off screen and copied in one piece, children included.
    panel->Repaint();
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({25, 25}), clYellow);
    EXPECT_EQ(screen->screenPixel({100, 60}), clNavy);
}
