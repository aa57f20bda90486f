// Form transitions: the show transition of a top-level form, none for an embedded one, the
// background painted from the options and the answer to the container's question.
#include <gtest/gtest.h>

#include "framework/ClassBuilder.h"
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/sys/Clock.h"
#include "transitions/FormCont.h"
#include "transitions/teBlend.h"
#include "transitions/teForm.h"
#include "transitions/teRender.h"

namespace {

class FormTransitionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        TEScreenPixelFormat(true);
        Application->ClearTerminated();
        form.reset(TCustomForm::Create<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(40, 30, 200, 120);
        form->SetColor(clRed);
        ft = new TFormTransitions(form.get());
    }
    void TearDown() override {
        TransitionRunning = false;
        form.reset();
        ui::runUntilIdle();
    }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TOwned<TForm> form;
    TFormTransitions* ft = nullptr;
};

TEST_F(FormTransitionsTest, ShowingPlaysOnceHidingPlaysNothing) {
    auto* blend = new TBlendTransition(form.get());
    blend->SetMilliseconds(100);
    ft->SetShowTransition(blend);
    int played = 0;
    blend->OnAfterTransition = [&](TObject*) { ++played; };
    // While the form's own showing code runs, nothing of it may reach the screen.
    RECT regionBox{1, 1, 1, 1};
    form->OnShow = [&](TObject*) {
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        if (GetWindowRgn(form->Handle(), r) != ERROR) GetRgnBox(r, &regionBox);
        DeleteObject(r);
    };
    form->Show();
    ui::runUntilIdle();
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(IsRectEmpty(&regionBox));
    EXPECT_FALSE(TransitionRunning);
    EXPECT_FALSE(FormTransitionRunning);
    EXPECT_EQ(screen->screenPixel({100, 80}), RGB(255, 0, 0));
    // The effect's own settings are given back.
    EXPECT_TRUE(blend->ClientCoordinates());
    EXPECT_FALSE(blend->ForceScreenCopy());

    form->Hide();
    ui::runUntilIdle();
    EXPECT_EQ(played, 1);
    form->Show();
    ui::runUntilIdle();
    EXPECT_EQ(played, 2);
}

TEST_F(FormTransitionsTest, WithoutShowTransitionTheFormAppearsInOneCopy) {
    form->Show();
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({41, 31}), RGB(255, 0, 0));
    EXPECT_EQ(screen->screenPixel({239, 149}), RGB(255, 0, 0));
    EXPECT_FALSE(TransitionRunning);
    // The region is the form's again: it receives clicks and paints normally.
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(form->Handle(), r), ERROR);
    DeleteObject(r);
}

TEST_F(FormTransitionsTest, EmbeddedFormNeverPlaysAShowTransition) {
    TOwned<TForm> host(TCustomForm::Create<TForm>(nullptr));
    host->SetBorderStyle(bsNone);
    host->SetBounds(0, 0, 400, 300);
    host->Show();
    auto* blend = new TBlendTransition(form.get());
    ft->SetShowTransition(blend);
    int played = 0;
    blend->OnAfterTransition = [&](TObject*) { ++played; };
    form->SetParent(host.get());
    form->Show();
    ui::runUntilIdle();
    EXPECT_EQ(played, 0);
    EXPECT_EQ(screen->screenPixel({50, 40}), RGB(255, 0, 0));
    form.reset();
}

TEST_F(FormTransitionsTest, SecondComponentIsRefusedAndListEffectsAreNotOwned) {
    try {
        new TFormTransitions(form.get());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Only one FormTransitions component is allowed per form");
    }
    int count = 0;
    for (int i = 0; i < form->ComponentCount(); ++i)
        count += dynamic_cast<TFormTransitions*>(form->Components(i)) != nullptr;
    EXPECT_EQ(count, 1);

    TOwned<TTransitionList> list(new TTransitionList);
    auto* effect = new TBlendTransition(list.get());
    list->AddTransition(effect);
    EXPECT_TRUE(ft->DestroyTransitions());
    ft->SetShowTransition(effect);
    EXPECT_FALSE(ft->DestroyTransitions());
    form.reset();  // frees the component, not the list's effect
    ASSERT_EQ(list->TransitionCount(), 1);
    EXPECT_EQ(list->Transitions(0), effect);

    TOwned<TFCEmbeddedForm> embedded(TCustomForm::Create<TFCEmbeddedForm>(nullptr));
    try {
        new TFormTransitions(embedded.get());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "A FormTransitions component is not necessary in a TFCEmbeddedForm");
    }

    // An owned effect freed elsewhere is forgotten.
    form.reset(TCustomForm::Create<TForm>(nullptr));
    ft = new TFormTransitions(form.get());
    auto* own = new TBlendTransition(nullptr);
    ft->SetShowTransition(own);
    own->Free();
    EXPECT_EQ(ft->ShowTransition(), nullptr);
}

TEST_F(FormTransitionsTest, AnswersTheBackgroundQueryAndPaintsASpecialBackgroundUnderItsControls) {
    EXPECT_EQ(reinterpret_cast<TFCBackgroundOptions*>(form->Perform(CM_FCGETBACKGROUNDOPTIONS)),
              ft->BackgroundOptions());
    EXPECT_EQ(TFCBackgroundOptions::OptionsOf(form.get()), ft->BackgroundOptions());

    auto* shape = new TShape(form.get());
    shape->SetParent(form.get());
    shape->SetBounds(10, 10, 20, 20);
    shape->Brush()->SetColor(clLime);
    ft->BackgroundOptions()->SetGlassColor(clBlue);
    ft->BackgroundOptions()->SetGlassTranslucency(0);
    form->Show();
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({40 + 100, 30 + 60}), RGB(0, 0, 255));  // the glass, not the form's red
    EXPECT_EQ(screen->screenPixel({40 + 20, 30 + 20}), RGB(0, 255, 0));   // the windowless control over it
}

// A windowed control with background options of its own that take the picture from the form's.
class TOptionsPanel : public TCustomControl {
    QUIZ_CLASS(TOptionsPanel, TCustomControl);

public:
    explicit TOptionsPanel(TComponent* owner) : TCustomControl(owner) {
        options_->SetControl(this);
        options_->SetParentPicture(true);
    }
    void BeforeDestruction() override {
        options_->SetControl(nullptr);
        inherited::BeforeDestruction();
    }
    int paints = 0;

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_FCGETBACKGROUNDOPTIONS) {
            m.Result = reinterpret_cast<LRESULT>(options_.get());
            return;
        }
        inherited::WndProc(m);
    }
    void Paint() override { ++paints; }

private:
    TOwned<TFCBackgroundOptions> options_{new TFCBackgroundOptions};
};

QUIZ_CLASS_INFO(TOptionsPanel) {}

// Controls that show the form's background repaint when it moves against them: on every resize or
// scroll, but on a move of the form only when the background comes from behind the form.
TEST_F(FormTransitionsTest, MovingTheFormRepaintsInheritingControlsOnlyWhenTheBackgroundComesFromBehind) {
    auto* panel = new TOptionsPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 40, 40);
    ft->BackgroundOptions()->SetGlassTranslucency(0);  // special, opaque, all its own
    form->Show();
    ui::runUntilIdle();
    struct Case {
        const char* name;
        bool fromBehind;
        UINT msg;
        bool repaints;
    };
    for (const Case& c :
         {Case{"own background, move", false, WM_MOVE, false}, Case{"own background, size", false, WM_SIZE, true},
          Case{"own background, scroll", false, WM_VSCROLL, true}, Case{"not opaque, move", true, WM_MOVE, true}}) {
        SCOPED_TRACE(c.name);
        ft->BackgroundOptions()->SetOpaque(!c.fromBehind);
        ui::runUntilIdle();
        const int before = panel->paints;
        form->Perform(c.msg, 0, 0);
        ui::runUntilIdle();
        EXPECT_EQ(panel->paints > before, c.repaints);
    }
}

}  // namespace
