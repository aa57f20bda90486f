// Forms and the application on the headless back end: modal runs, close queries and actions,
// deferred release, the error report, focus and keys, the screen's bookkeeping, cursors by id,
// positions, embedded forms, scroll bars and hints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "framework/ClassBuilder.h"
#include "platform/sys/CursorFile.h"

namespace {

using fwtest::ControlTest;

// A windowless patch to click on.
class TPatch : public TGraphicControl {
    QUIZ_CLASS(TPatch, TGraphicControl);

public:
    explicit TPatch(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 40, 20); }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clGray);
        Canvas()->FillRect(ClientRect());
    }
};

// A focusable windowed control that logs its focus changes.
class TField : public TCustomControl {
    QUIZ_CLASS(TField, TCustomControl);

public:
    explicit TField(TComponent* owner) : TCustomControl(owner) {
        SetTabStop(true);
        SetBounds(0, 0, 50, 20);
    }
    std::vector<std::string>* log = nullptr;

protected:
    void DoEnter() override {
        if (log) log->push_back(Name() + " enter");
        TCustomControl::DoEnter();
    }
    void DoExit() override {
        if (log) log->push_back(Name() + " exit");
        TCustomControl::DoExit();
    }
};

// A plain windowed container.
class TPatchPanel : public TCustomControl {
    QUIZ_CLASS(TPatchPanel, TCustomControl);

public:
    explicit TPatchPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 120, 80); }
};

constexpr UINT kBoom = WM_USER + 40;

// Throws from a message handler, as an event handler of the game might.
class TThrowing : public TForm {
    QUIZ_CLASS(TThrowing, TForm);

public:
    using TForm::TForm;
    bool abort = false;
    bool after = false;

private:
    void Boom(TMessage&) {
        if (abort) Abort();
        throw EConvertError("'%s' is not a valid integer value", {AnsiString("x")});
        after = true;
    }
};

}  // namespace

QUIZ_CLASS_INFO(TPatch) {}
QUIZ_CLASS_INFO(TField) {}
QUIZ_CLASS_INFO(TPatchPanel) {}
QUIZ_CLASS_INFO(TThrowing) {
    c.message(kBoom, &TThrowing::Boom);
}

TEST_F(ControlTest, ShowModalRunsItsOwnLoopUntilAResultIsSet) {
    // Declared first: the forms' handlers write here until the forms are gone.
    std::vector<std::string> events;
    bool mainClicked = false;
    auto main = form(0, 0, 400, 300);
    show(main.get());
    auto dialog = form(500, 100, 200, 100);
    auto* yes = new TPatch(dialog.get());
    yes->SetBounds(10, 10, 40, 20);
    yes->SetParent(dialog.get());
    bool mainEnabledDuringRun = true;
    yes->OnClick = [&](TObject*) {
        mainEnabledDuringRun = IsWindowEnabled(main->Handle()) != 0;
        dialog->SetModalResult(mrYes);
    };
    dialog->OnShow = [&](TObject*) { events.push_back("show"); };
    dialog->OnActivate = [&](TObject*) { events.push_back("activate"); };
    dialog->OnCloseQuery = [&](TObject*, bool&) { events.push_back("close query"); };
    dialog->OnClose = [&](TObject*, TCloseAction& a) { events.push_back(a == caHide ? "close hide" : "close?"); };
    dialog->OnHide = [&](TObject*) { events.push_back("hide"); };
    main->OnClick = [&](TObject*) { mainClicked = true; };

    // Input waiting for the loop: a click on the main form (disabled: lost), then on the dialog.
    screen->click({100, 100});
    screen->click({515, 115});
    EXPECT_EQ(dialog->ShowModal(), mrYes);
    EXPECT_FALSE(mainEnabledDuringRun);
    EXPECT_FALSE(mainClicked);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "close query", "close hide", "hide"}));

    // Closed by the frame's close command: the answer is mrCancel (2), nothing else happens.
    events.clear();
    PostMessageA(dialog->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "close query", "close hide", "hide"}));

    // A refusing close query keeps the dialog running.
    events.clear();
    int queries = 0;
    dialog->OnCloseQuery = [&](TObject*, bool& can) { can = ++queries > 1; };
    PostMessageA(dialog->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageA(dialog->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(queries, 2);

    // A visible form cannot be made modal.
    dialog->Show();
    EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);

    // The forms outlive this body (the fixture frees them); their handlers must not reach its locals.
    for (TCustomForm* f : {static_cast<TCustomForm*>(dialog.get()), static_cast<TCustomForm*>(main.get())}) {
        f->OnShow.Clear();
        f->OnActivate.Clear();
        f->OnCloseQuery.Clear();
        f->OnClose.Clear();
        f->OnHide.Clear();
        f->OnClick.Clear();
    }
}

TEST_F(ControlTest, CloseActionsHideFreeMinimiseOrKeepTheForm) {
    auto f = form(0, 0, 200, 200);
    show(f.get());
    const HWND h = f->Handle();
    TCloseAction next = caHide;
    bool canClose = true;
    f->OnCloseQuery = [&](TObject*, bool& can) { can = canClose; };
    f->OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);  // the default it is offered
        action = next;
    };

    canClose = false;
    f->Close();
    EXPECT_TRUE(IsWindowVisible(h));
    canClose = true;
    next = caNone;
    f->Close();
    EXPECT_TRUE(IsWindowVisible(h));
    next = caHide;
    f->Close();
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(IsWindowVisible(h));
    show(f.get());
    next = caMinimize;
    f->Close();
    EXPECT_TRUE(IsIconic(h));
    EXPECT_EQ(f->WindowState(), wsMinimized);

    // caFree releases the form once the message being handled is done.
    bool destroyed = false;
    f->OnDestroy = [&](TObject*) { destroyed = true; };
    next = caFree;
    TCustomForm* raw = f.release();
    raw->Close();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(IsWindow(h));
    ui::runUntilIdle();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(h));
    for (int i = 0; i < Screen->CustomFormCount(); ++i) EXPECT_NE(Screen->CustomForms(i), raw);
}

TEST_F(ControlTest, ClosingTheMainFormEndsTheApplication) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    main->SetBorderStyle(bsNone);
    main->SetBounds(0, 0, 100, 100);
    bool closed = false;
    main->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    PostMessageA(main->Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(main->Visible());  // the main form is not hidden: the program ends
    main->Free();
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ControlTest, ErrorsLeavingAHandlerAreReportedInAMessageBox) {
    Application->SetTitle("Квизарий");
    TOwned<TThrowing> f(TCustomForm::Create<TThrowing>(nullptr));
    f->SetBorderStyle(bsNone);
    show(f.get());
    screen->takeMessageBoxes();

    EXPECT_EQ(SendMessageA(f->Handle(), kBoom, 0, 0), 0);  // the handler ends; the caller goes on
    EXPECT_FALSE(f->after);
    auto boxes = screen->takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "'x' is not a valid integer value.");  // with its full stop
    EXPECT_EQ(boxes[0].caption, "Квизарий");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONSTOP);

    // The silent abort shows nothing.
    f->abort = true;
    SendMessageA(f->Handle(), kBoom, 0, 0);
    EXPECT_TRUE(screen->takeMessageBoxes().empty());

    // A handler of the application's own takes the report over.
    f->abort = false;
    std::string seen;
    Application->OnException = [&](TObject* sender, Exception* e) {
        seen = e->Message();
        EXPECT_EQ(sender, f.get());
    };
    SendMessageA(f->Handle(), kBoom, 0, 0);
    EXPECT_EQ(seen, "'x' is not a valid integer value");
    EXPECT_TRUE(screen->takeMessageBoxes().empty());
    Application->OnException.Clear();

    // An exception in an event handler of a click ends that click only.
    auto* patch = new TPatch(f.get());
    patch->SetParent(f.get());
    int clicks = 0;
    patch->OnClick = [&](TObject*) {
        if (++clicks == 1) throw EResNotFound("Resource %s not found", {AnsiString("FSArrow1")});
    };
    click({5, 5});
    sys::Clock::instance().advanceMs(1000);  // two quick clicks would make a double click
    click({5, 5});
    EXPECT_EQ(clicks, 2);
    boxes = screen->takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Resource FSArrow1 not found.");
}

namespace {

class TFailingForm : public TForm {
    QUIZ_CLASS(TFailingForm, TForm);

public:
    explicit TFailingForm(TComponent* owner) : TForm(owner) {
        OnCreate = [this](TObject*) {
            stage = 1;
            throw EResNotFound("Resource %s not found", {AnsiString("FSArrow1")});
        };
    }
    int stage = 0;
};

}  // namespace

QUIZ_CLASS_INFO(TFailingForm) {}

TEST_F(ControlTest, FormCreateRunsOnceTheFormIsWholeAndItsErrorIsReported) {
    TOwned<TFailingForm> f(TCustomForm::Create<TFailingForm>(nullptr));
    EXPECT_EQ(f->stage, 1);  // the form is there; the rest of OnCreate was skipped
    const auto boxes = screen->takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Resource FSArrow1 not found.");

    // Made from its class record, as component data and the form container make forms.
    RegisterClass(&TFailingForm::StaticClass());
    TOwned<TCustomForm> byName(TCustomForm::CreateFromClass(FindClass("TFailingForm"), nullptr));
    EXPECT_EQ(static_cast<TFailingForm*>(byName.get())->stage, 1);
    EXPECT_EQ(screen->takeMessageBoxes().size(), 1u);
    UnRegisterClass(&TFailingForm::StaticClass());
    EXPECT_THROW(TCustomForm::CreateFromClass(&TPatch::StaticClass(), nullptr), EInvalidOperation);
}

TEST_F(ControlTest, FocusMovesThroughTheTabOrderAndKeysReachTheFocusedControl) {
    auto f = form(0, 0, 300, 100);
    std::vector<std::string> log;
    std::vector<TField*> fields;
    for (const char* name : {"A", "B", "C", "D"}) {
        auto* field = new TField(f.get());
        field->SetName(name);
        field->log = &log;
        field->SetLeft(static_cast<int>(fields.size()) * 60);
        field->SetParent(f.get());
        fields.push_back(field);
    }
    fields[2]->SetTabStop(false);
    fields[3]->SetTabOrder(0);  // D comes first
    show(f.get());
    // Activation focuses the first tab stop.
    EXPECT_EQ(f->ActiveControl(), fields[3]);
    EXPECT_EQ(GetFocus(), fields[3]->Handle());
    screen->pressKey(VK_TAB);
    ui::runUntilIdle();
    screen->pressKey(VK_TAB);
    ui::runUntilIdle();
    screen->pressKey(VK_TAB);  // C is skipped: no tab stop; back to D
    ui::runUntilIdle();
    screen->keyDown(VK_SHIFT);
    screen->pressKey(VK_TAB);
    screen->keyUp(VK_SHIFT);
    ui::runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"D enter", "D exit", "A enter", "A exit", "B enter", "B exit", "D enter",
                                             "D exit", "B enter"}));
    EXPECT_EQ(Screen->ActiveControl(), fields[1]);
    EXPECT_EQ(Screen->ActiveCustomForm(), f.get());

    // Keys go to the focused control; with KeyPreview the form sees them first and may eat them.
    std::vector<std::string> keys;
    fields[1]->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back("field " + std::to_string(key)); };
    fields[1]->OnKeyPress = [&](TObject*, char& ch) { keys.push_back(std::string("char ") + ch); };
    f->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        keys.push_back("form " + std::to_string(key));
        if (key == 'X') key = 0;
    };
    screen->pressKey('Y');
    ui::runUntilIdle();
    f->SetKeyPreview(true);
    screen->pressKey('X');
    screen->pressKey('Y');
    ui::runUntilIdle();
    EXPECT_EQ(keys,
              (std::vector<std::string>{"field 89", "char y", "form 88", "char x", "form 89", "field 89", "char y"}));

    // A hidden control cannot take the focus.
    fields[0]->SetVisible(false);
    EXPECT_THROW(fields[0]->SetFocus(), EInvalidOperation);
}

TEST_F(ControlTest, ScreenKeepsFormsInTheOrderTheyWereActive) {
    auto a = form(0, 0, 100, 100);
    auto b = form(200, 0, 100, 100);
    int changes = 0;
    Screen->OnActiveFormChange = [&](TObject*) { ++changes; };
    show(a.get());
    show(b.get());
    EXPECT_EQ(Screen->ActiveCustomForm(), b.get());
    EXPECT_EQ(Screen->CustomForms(0), b.get());
    EXPECT_EQ(Screen->CustomForms(1), a.get());
    click({50, 50});
    EXPECT_EQ(Screen->ActiveCustomForm(), a.get());
    EXPECT_EQ(Screen->CustomForms(0), a.get());
    EXPECT_EQ(Screen->ActiveForm(), a.get());
    EXPECT_GE(changes, 2);
    Screen->OnActiveFormChange.Clear();
    const int before = Screen->CustomFormCount();
    a.reset();
    EXPECT_EQ(Screen->CustomFormCount(), before - 1);
    EXPECT_EQ(Screen->ActiveCustomForm() == nullptr || Screen->ActiveCustomForm() == b.get(), true);
    EXPECT_EQ(Screen->Width(), 1024);
    EXPECT_EQ(Screen->Height(), 768);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

TEST_F(ControlTest, CursorsByIdAreShownOverTheirControls) {
    const auto dir = std::filesystem::temp_directory_path() / ("fw_cursor_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    gfx::Surface image(8, 8, gfx::PixelFormat::Rgb32);
    const std::vector<uint8_t> file = sys::writeCursor(image, {3, 4});
    const std::string path = (dir / "hand.cur").string();
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    const HCURSOR hand = LoadCursorFromFileA(path.c_str());
    ASSERT_TRUE(hand);
    Screen->SetCursors(21, hand);
    Screen->SetCursors(22, HCURSOR());  // a missing file: the id stays unregistered

    auto f = form(0, 0, 200, 100);
    auto* patch = new TPatch(f.get());
    patch->SetCursor(21);
    patch->SetParent(f.get());
    auto* other = new TPatch(f.get());
    other->SetLeft(100);
    other->SetCursor(22);
    other->SetParent(f.get());
    show(f.get());

    moveTo({10, 10});
    ASSERT_TRUE(screen->cursorShape());
    EXPECT_TRUE(screen->cursorShape()->image);
    EXPECT_EQ(screen->cursorShape()->hotSpot, (gfx::Point{3, 4}));
    moveTo({110, 10});  // unregistered id: the default arrow
    EXPECT_FALSE(screen->cursorShape()->image);
    EXPECT_EQ(screen->cursorShape()->standard, ui::StandardCursor::Arrow);
    Screen->SetCursor(crHourGlass);  // the screen's cursor wins everywhere
    moveTo({10, 10});
    EXPECT_EQ(screen->cursorShape()->standard, ui::StandardCursor::Wait);
    Screen->SetCursor(crDefault);
    moveTo({12, 10});
    EXPECT_TRUE(screen->cursorShape()->image);
    std::filesystem::remove_all(dir);
}

TEST_F(ControlTest, PositionPlacesTheFormWhenItIsShown) {
    auto main = form(100, 100, 400, 300);
    TOwned<TForm> centred(TCustomForm::Create<TForm>(main.get()));
    centred->SetBorderStyle(bsNone);
    centred->SetBounds(0, 0, 200, 100);
    centred->SetPosition(poScreenCenter);
    show(centred.get());
    EXPECT_EQ(centred->BoundsRect(), Bounds(412, 334, 200, 100));
    centred->SetVisible(false);
    centred->SetPosition(poOwnerFormCenter);  // its owner is `main`
    show(centred.get());
    EXPECT_EQ(centred->BoundsRect(), Bounds(200, 200, 200, 100));
    RECT r;
    GetWindowRect(centred->Handle(), &r);
    EXPECT_EQ(r, Bounds(200, 200, 200, 100));
}

TEST_F(ControlTest, FormEmbeddedInAnotherBehavesAsAControl) {
    auto host = form(0, 0, 400, 300);
    auto guest = form(0, 0, 100, 80);
    auto* field = new TField(guest.get());
    field->SetName("Inner");
    field->SetParent(guest.get());
    std::vector<std::string> log;
    guest->OnShow = [&](TObject*) { log.push_back("show"); };
    guest->OnEnter = [&](TObject*) { log.push_back("guest enter"); };
    field->log = &log;
    show(host.get());
    guest->SetParent(host.get());
    guest->SetBounds(50, 40, 100, 80);
    show(guest.get());
    ASSERT_TRUE(guest->HandleAllocated());
    EXPECT_TRUE(GetWindowLongA(guest->Handle(), GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(guest->Handle()), host->Handle());
    EXPECT_EQ(GetParentForm(field), host.get());
    field->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"show", "guest enter", "Inner enter"}));
    EXPECT_EQ(host->ActiveControl(), field);
    EXPECT_EQ(Screen->ActiveControl(), field);
    // Freeing the embedded form leaves the host whole, and neither it nor the screen names the
    // freed field any more (the screen may name the host, where the focus went).
    guest.reset();
    EXPECT_EQ(host->ControlCount(), 0);
    EXPECT_EQ(host->ActiveControl(), nullptr);
    EXPECT_NE(Screen->ActiveControl(), field);
}

TEST_F(ControlTest, FreeingAHostLeavesNoFreedControlActive) {
    // The focus deep inside an embedded form (a field on a panel), then the host goes with all of it.
    auto host = form(0, 0, 400, 300);
    TCustomForm* guest = TCustomForm::Create<TForm>(nullptr);
    guest->SetBorderStyle(bsNone);
    auto* panel = new TPatchPanel(guest);
    panel->SetParent(guest);
    auto* field = new TField(guest);
    field->SetParent(panel);
    show(host.get());
    guest->SetParent(host.get());
    guest->SetBounds(50, 40, 200, 150);
    show(guest);
    field->SetFocus();
    ASSERT_EQ(Screen->ActiveControl(), field);
    host.reset();  // frees the guest, its panel and the field
    EXPECT_NE(Screen->ActiveControl(), field);
    auto next = form(0, 0, 100, 100);  // the screen's bookkeeping still works
    show(next.get());
    next.reset();
}

TEST_F(ControlTest, ScrollBarsReachChildrenBeyondTheClientArea) {
    auto f = form(0, 0, 200, 100);
    auto* low = new TPatch(f.get());
    low->SetBounds(10, 150, 40, 20);
    low->SetParent(f.get());
    show(f.get());
    const HWND h = f->Handle();
    ASSERT_TRUE(GetWindowLongA(h, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(f->ClientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(f->VertScrollBar()->Range(), 170);

    SendMessageA(h, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(low->Top(), 142);
    SendMessageA(h, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(f->VertScrollBar()->Position(), 70);
    EXPECT_EQ(low->Top(), 80);
    SendMessageA(h, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(low->Top(), 150);
    // A click on the bar's lower arrow scrolls one step.
    click({200 - 4, 100 - 4});
    EXPECT_EQ(f->VertScrollBar()->Position(), 8);
    // Without automatic scrolling the bar goes.
    f->SetAutoScroll(false);
    EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(low->Top(), 150);
}

TEST_F(ControlTest, HintAppearsAfterAPauseAndGoesWhenTheMouseLeaves) {
    auto f = form(0, 0, 200, 100);
    auto* patch = new TPatch(f.get());
    patch->SetHint("Выйти|Leave the game");
    patch->SetShowHint(true);
    patch->SetParent(f.get());
    show(f.get());
    moveTo({10, 10});
    EXPECT_EQ(Application->Hint(), "Leave the game");
    EXPECT_TRUE(!Application->HintWindow() || !Application->HintWindow()->Shown());
    ui::runFor(Application->HintPause + 50);
    ASSERT_TRUE(Application->HintWindow());
    EXPECT_TRUE(Application->HintWindow()->Shown());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Выйти");
    RECT r;
    GetWindowRect(Application->HintWindow()->Handle(), &r);
    EXPECT_GE(r.top, 20);  // below the pointer
    moveTo({150, 80});
    EXPECT_FALSE(Application->HintWindow()->Shown());
}

TEST_F(ControlTest, ApplicationMinimisesAndRestoresWithItsMainForm) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->SetBorderStyle(bsSingle);
    show(main);
    std::vector<std::string> events;
    Application->OnMinimize = [&](TObject*) { events.push_back("minimize"); };
    Application->OnRestore = [&](TObject*) { events.push_back("restore"); };
    // The main form's minimise command minimises the application.
    SendMessageA(main->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(main->Handle()));
    EXPECT_EQ(main->WindowState(), wsMinimized);
    Application->Restore();
    EXPECT_FALSE(IsIconic(main->Handle()));
    EXPECT_EQ(main->WindowState(), wsNormal);
    EXPECT_EQ(events, (std::vector<std::string>{"minimize", "restore"}));
    Application->OnMinimize.Clear();
    Application->OnRestore.Clear();
    main->Free();
}

TEST_F(ControlTest, NextDialogControlMessageMovesTheFocus) {
    auto f = form(0, 0, 300, 100);
    std::vector<TField*> fields;
    for (int i = 0; i < 3; ++i) {
        auto* field = new TField(f.get());
        field->SetLeft(i * 60);
        field->SetParent(f.get());
        fields.push_back(field);
    }
    show(f.get());
    EXPECT_EQ(f->ActiveControl(), fields[0]);
    SendMessageA(f->Handle(), WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(f->ActiveControl(), fields[1]);
    SendMessageA(f->Handle(), WM_NEXTDLGCTL, 1, 0);  // back
    EXPECT_EQ(f->ActiveControl(), fields[0]);
    SendMessageA(f->Handle(), WM_NEXTDLGCTL, fields[2]->Handle().toParam(), 1);
    EXPECT_EQ(GetFocus(), fields[2]->Handle());
    EXPECT_EQ(f->ActiveControl(), fields[2]);
}
