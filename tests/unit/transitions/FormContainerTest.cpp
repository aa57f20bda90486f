// The form container: creating forms inside it, switching between them with and without effects,
// the show/hide events it takes over, the list of left forms and where forms are placed.
#include <gtest/gtest.h>

#include "framework/ClassBuilder.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/sys/Clock.h"
#include "transitions/FormCont.h"
#include "transitions/teBlend.h"
#include "transitions/teRender.h"

namespace {

class TFcPage : public TForm {
    QUIZ_CLASS(TFcPage, TForm);

public:
    explicit TFcPage(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsNone);
        SetBorderIcons({biSystemMenu});
        SetBounds(7, 9, 100, 80);
        SetColor(clRed);
    }
};
class TFcBordered : public TForm {
    QUIZ_CLASS(TFcBordered, TForm);

public:
    explicit TFcBordered(TComponent* owner) : TForm(owner) { SetBorderStyle(bsSingle); }
};
class TFcStayOnTop : public TFcPage {
    QUIZ_CLASS(TFcStayOnTop, TFcPage);

public:
    explicit TFcStayOnTop(TComponent* owner) : TFcPage(owner) { SetFormStyle(fsStayOnTop); }
};
class TFcMaximized : public TFcPage {
    QUIZ_CLASS(TFcMaximized, TFcPage);

public:
    explicit TFcMaximized(TComponent* owner) : TFcPage(owner) { SetWindowState(wsMaximized); }
};
class TFcVisible : public TFcPage {
    QUIZ_CLASS(TFcVisible, TFcPage);

public:
    explicit TFcVisible(TComponent* owner) : TFcPage(owner) { SetVisible(true); }
};
// Counts the events the container runs for it; sets its handlers as its form data would.
class TFcCounted : public TFcPage {
    QUIZ_CLASS(TFcCounted, TFcPage);

public:
    explicit TFcCounted(TComponent* owner) : TFcPage(owner) {
        OnShow = [this](TObject*) { ++shows; };
        OnHide = [this](TObject*) { ++hides; };
        OnActivate = [this](TObject*) { ++activates; };
    }
    int shows = 0, hides = 0, activates = 0;
};
// State a destroyed form leaves behind; counts how many are alive.
class TFcState : public TPersistent {
    QUIZ_CLASS(TFcState, TPersistent);

public:
    TFcState() { ++alive; }
    ~TFcState() override { --alive; }
    int value = 0;
    static inline int alive = 0;
};
// Leaves its `value` through the published methods the container asks.
class TFcSaving : public TFcPage {
    QUIZ_CLASS(TFcSaving, TFcPage);

public:
    using TFcPage::TFcPage;
    int value = 0;

private:
    TClass FCGetExtraDataClass() { return &TFcState::StaticClass(); }
    void FCSetExtraData(TObject* data) { static_cast<TFcState*>(data)->value = value; }
};
// Publishes only half of it: leaves nothing.
class TFcHalfSaving : public TFcPage {
    QUIZ_CLASS(TFcHalfSaving, TFcPage);

public:
    using TFcPage::TFcPage;

private:
    TClass FCGetExtraDataClass() { return &TFcState::StaticClass(); }
};
class TFcNamedEmbedded : public TFCEmbeddedForm {
    QUIZ_CLASS(TFcNamedEmbedded, TFCEmbeddedForm);

public:
    explicit TFcNamedEmbedded(TComponent* owner) : TFCEmbeddedForm(owner) { SetName("Screen"); }
};
class TFcNamedPage : public TFcPage {
    QUIZ_CLASS(TFcNamedPage, TFcPage);

public:
    explicit TFcNamedPage(TComponent* owner) : TFcPage(owner) { SetName("Screen"); }
};
QUIZ_CLASS_INFO(TFcPage) {}
QUIZ_CLASS_INFO(TFcState) {}
QUIZ_CLASS_INFO(TFcSaving) {
    c.method("FCGetExtraDataClass", &TFcSaving::FCGetExtraDataClass);
    c.method("FCSetExtraData", &TFcSaving::FCSetExtraData);
}
QUIZ_CLASS_INFO(TFcHalfSaving) {
    c.method("FCGetExtraDataClass", &TFcHalfSaving::FCGetExtraDataClass);
}
QUIZ_CLASS_INFO(TFcNamedEmbedded) {}
QUIZ_CLASS_INFO(TFcNamedPage) {}
QUIZ_CLASS_INFO(TFcCounted) {}
QUIZ_CLASS_INFO(TFcBordered) {}
QUIZ_CLASS_INFO(TFcStayOnTop) {}
QUIZ_CLASS_INFO(TFcMaximized) {}
QUIZ_CLASS_INFO(TFcVisible) {}

class FormContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        TEScreenPixelFormat(true);
        Application->ClearTerminated();
        main.reset(TCustomForm::Create<TForm>(nullptr));
        main->SetBorderStyle(bsNone);
        main->SetBounds(0, 0, 400, 300);
        fc = new TFormContainer(main.get());
        fc->SetParent(main.get());
        fc->SetBounds(50, 40, 300, 200);
        fc->SetColor(clBlack);
        main->Show();
        ui::runUntilIdle();
    }
    void TearDown() override {
        TransitionRunning = false;
        main.reset();
        ui::runUntilIdle();
    }

    // A page made in the container whose OnShow/OnHide count into the test.
    TFcPage* page(TColor color = clRed) {
        auto* p = fc->CreateForm<TFcPage>();
        p->SetColor(color);
        return p;
    }
    // Whether a component is still owned by the container (alive).
    bool owned(TComponent* c) const {
        for (int i = 0; i < fc->ComponentCount(); ++i)
            if (fc->Components(i) == c) return true;
        return false;
    }
    COLORREF at(int x, int y) const { return screen->screenPixel({50 + x, 40 + y}); }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TOwned<TForm> main;
    TFormContainer* fc = nullptr;
};

TEST_F(FormContainerTest, CreateFormRefusesFormsThatCannotBeHostedAndReleasesThem) {
    struct Case {
        TClass cls;
        const char* message;
    } cases[] = {
        {&TFcBordered::StaticClass(), "'BorderStyle' property of 'TFcBordered' must be 'bsNone'"},
        {&TFcStayOnTop::StaticClass(), "'FormStyle' property of 'TFcStayOnTop' must be 'fsNormal'"},
        {&TFcMaximized::StaticClass(), "'WindowState' property of 'TFcMaximized' must be 'wsNormal'"},
        {&TFcVisible::StaticClass(), "'Visible' property of 'TFcVisible' must be 'False' at design time"},
    };
    for (const Case& c : cases) {
        try {
            fc->CreateForm(c.cls);
            ADD_FAILURE() << "no error for " << c.cls->Name;
        } catch (const EFormContainerError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(fc->FormCount(), 0);
        EXPECT_EQ(fc->ComponentCount(), 0) << c.cls->Name;
        EXPECT_FALSE(fc->Locked());
    }
    // The container is usable afterwards.
    TFcPage* p = page();
    EXPECT_EQ(fc->FormCount(), 1);
    EXPECT_EQ(p->Parent(), fc);
    EXPECT_EQ(p->Owner(), fc);
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(fc->Forms(1), p);
    EXPECT_EQ(fc->Forms(0), nullptr);
    EXPECT_EQ(fc->Forms(2), nullptr);
}

TEST_F(FormContainerTest, ShowWithDestroyFreesTheOldFormAfterTheEffect) {
    TFcPage* a = page(clRed);
    fc->ShowForm(a, true);
    ui::runUntilIdle();
    EXPECT_EQ(fc->ActiveForm(), a);
    EXPECT_EQ(at(50, 50), RGB(255, 0, 0));
    EXPECT_EQ(at(150, 100), RGB(0, 0, 0));                       // the container's own colour beside it
    EXPECT_EQ(a->BoundsRect(), TRect::fromSize(7, 9, 100, 80));  // designed position: left alone

    TFcPage* b = page(clBlue);
    fc->GetFormData(b)->SavedBorderIcons = {biSystemMenu, biMaximize};  // as the program's screens have
    TBlendTransition blend;
    blend.SetMilliseconds(200);
    bool aliveDuringEffect = false;
    blend.OnAfterTransition = [&](TObject*) { aliveDuringEffect = owned(a); };
    int destroyed = 0;
    fc->OnFormDestroy = [&](TObject*, TCustomForm* f) { destroyed += f == a; };
    fc->ShowForm(b, true, fcfaDefault, nullptr, &blend);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(aliveDuringEffect);
    EXPECT_FALSE(blend.Prepared());
    EXPECT_FALSE(TransitionRunning);
    EXPECT_EQ(fc->FormCount(), 1);
    EXPECT_EQ(fc->FormPosition(a), 0);
    EXPECT_EQ(b->BoundsRect(), TRect::fromSize(0, 0, 300, 200));  // biMaximize: fills the container
    ui::runUntilIdle();                                           // the deferred release
    EXPECT_FALSE(owned(a));
    EXPECT_EQ(at(5, 5), RGB(0, 0, 255));

    // Destroying the active form leaves the container painted by its background.
    fc->ShowForm(nullptr, true);
    ui::runUntilIdle();
    EXPECT_EQ(fc->ActiveForm(), nullptr);
    EXPECT_EQ(fc->FormCount(), 0);
    EXPECT_FALSE(owned(b));
    EXPECT_EQ(at(5, 5), RGB(0, 0, 0));
}

TEST_F(FormContainerTest, ShowAndHideHandlersRunOnlyWhenTheContainerSwitches) {
    auto* f1 = fc->CreateForm<TFcCounted>();
    auto* f2 = fc->CreateForm<TFcCounted>();
    // Taken over at creation: the form no longer has them, its activation maps onto the focus.
    EXPECT_FALSE(f1->OnShow);
    EXPECT_FALSE(f1->OnHide);
    ASSERT_TRUE(f1->OnEnter);
    f1->OnEnter(f1);
    EXPECT_EQ(f1->activates, 1);

    fc->ShowForm(f1, false);
    EXPECT_EQ(f1->shows, 1);
    f1->Hide();
    f1->Show();  // the form's own visibility changes call nothing
    EXPECT_EQ(f1->shows, 1);
    EXPECT_EQ(f1->hides, 0);

    fc->ShowForm(f2, false);
    EXPECT_EQ(f1->hides, 1);
    EXPECT_EQ(f2->shows, 1);
    EXPECT_EQ(fc->FormCount(), 2);
    EXPECT_FALSE(f1->Visible());
    EXPECT_EQ(f1->Parent(), fc);

    fc->ShowForm(f1, false);
    EXPECT_EQ(f1->shows, 2);
    EXPECT_EQ(f2->hides, 1);
    EXPECT_EQ(fc->LRUList().back()->Form, f2);
}

TEST_F(FormContainerTest, ListOfLeftFormsKeepsTheNewestUpToItsCapacity) {
    fc->SetLRUFormCapacity(2);
    TFcPage* f[4] = {page(), page(), page(), page()};
    for (TFcPage* p : f) fc->ShowForm(p, false);
    ASSERT_EQ(fc->LRUList().size(), 2u);
    EXPECT_EQ(fc->LRUList()[0]->Form, f[1]);
    EXPECT_EQ(fc->LRUList()[1]->Form, f[2]);
    EXPECT_EQ(fc->FormCount(), 4);  // hidden forms stay in the container
    fc->SetLRUFormCapacity(1);
    ASSERT_EQ(fc->LRUList().size(), 1u);
    EXPECT_EQ(fc->LRUList()[0]->Form, f[2]);
}

TEST_F(FormContainerTest, DestroyedFormsDataStaysAmongTheLeftFormsWhenAsked) {
    // By default a destroyed form leaves nothing behind.
    fc->SetSafeFormDestroy(false);
    fc->ShowForm(page(), false);
    fc->ShowForm(page(), true);
    EXPECT_TRUE(fc->LRUList().empty());
    fc->ShowForm(nullptr, true);

    fc->SetSaveLRUDestroyedForms(true);
    fc->SetLRUFormCapacity(2);
    fc->SetSafeFormDestroy(true);
    const int aliveBefore = TFcState::alive;
    auto* a = fc->CreateForm<TFcSaving>();
    a->value = 42;
    fc->ShowForm(a, true);
    auto* half = fc->CreateForm<TFcHalfSaving>();
    fc->ShowForm(half, true);  // a is destroyed: its record and state stay
    ASSERT_EQ(fc->LRUList().size(), 1u);
    const TFCFormData* kept = fc->LRUList()[0];
    EXPECT_EQ(kept->FormClass, &TFcSaving::StaticClass());
    EXPECT_EQ(kept->Form, nullptr);
    auto* state = dynamic_cast<TFcState*>(kept->ExtraData.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->value, 42);
    EXPECT_EQ(fc->FormPosition(a), 0);
    ui::runUntilIdle();  // the deferred release
    EXPECT_FALSE(owned(a));
    EXPECT_EQ(TFcState::alive, aliveBefore + 1);

    // Half of the published pair leaves the record without state.
    auto* embedded = fc->CreateForm<TFCEmbeddedForm>();
    fc->ShowForm(embedded, true);
    ASSERT_EQ(fc->LRUList().size(), 2u);
    EXPECT_EQ(fc->LRUList()[1]->FormClass, &TFcHalfSaving::StaticClass());
    EXPECT_EQ(fc->LRUList()[1]->ExtraData, nullptr);

    // A third left form pushes the oldest record out, and its state goes with it; an embedded
    // form leaves its state through its events.
    embedded->OnGetExtraDataClass = [](TObject*, TClass& cls) { cls = &TFcState::StaticClass(); };
    embedded->OnSetExtraData = [](TObject*, TObject* data) { static_cast<TFcState*>(data)->value = 7; };
    TFcPage* third = page();
    fc->ShowForm(third, true);
    ASSERT_EQ(fc->LRUList().size(), 2u);
    EXPECT_EQ(fc->LRUList()[0]->FormClass, &TFcHalfSaving::StaticClass());
    EXPECT_EQ(fc->LRUList()[1]->FormClass, &TFCEmbeddedForm::StaticClass());
    ASSERT_NE(dynamic_cast<TFcState*>(fc->LRUList()[1]->ExtraData.get()), nullptr);
    EXPECT_EQ(static_cast<TFcState*>(fc->LRUList()[1]->ExtraData.get())->value, 7);
    EXPECT_EQ(TFcState::alive, aliveBefore + 1);  // a's state freed, the embedded form's kept

    // A form left without destroying keeps its record in the container when the list drops it;
    // a destroyed form's record goes, state and all.
    TFcPage* hidden = page();
    fc->ShowForm(hidden, false);  // third left: [embedded, third]
    fc->ShowForm(page(), false);  // [third, hidden]: the embedded form's state is freed
    fc->ShowForm(page(), false);  // [hidden, ...]: third dropped but still hosted
    EXPECT_EQ(fc->LRUList()[0]->Form, hidden);
    EXPECT_EQ(TFcState::alive, aliveBefore);
    EXPECT_GT(fc->FormPosition(third), 0);
    fc->ShowForm(third, false);
    EXPECT_EQ(fc->ActiveForm(), third);
    main.reset();
    EXPECT_EQ(TFcState::alive, aliveBefore);
}

TEST_F(FormContainerTest, EmbeddedFormTakesTheFirstFreeNameInItsParentWindow) {
    auto* taken = new TComponent(fc);
    taken->SetName("Screen_2");
    TCustomForm* forms[] = {fc->CreateForm<TFcNamedEmbedded>(), fc->CreateForm<TFcNamedEmbedded>(),
                            fc->CreateForm<TFcNamedEmbedded>()};
    EXPECT_EQ(forms[0]->Name(), "Screen");
    EXPECT_EQ(forms[1]->Name(), "Screen_1");
    EXPECT_EQ(forms[2]->Name(), "Screen_3");
    for (TCustomForm* f : forms) EXPECT_EQ(f->Owner(), fc);
    // Its window never gets a frame, even when one is asked for.
    forms[0]->HandleNeeded();
    forms[0]->SetBorderStyle(bsSingle);
    forms[0]->HandleNeeded();
    EXPECT_EQ(forms[0]->BorderStyle(), bsNone);
    EXPECT_FALSE(GetWindowLongA(forms[0]->Handle(), GWL_STYLE) & (WS_BORDER | WS_CAPTION | WS_THICKFRAME));
    // A plain form does not rename itself: the container refuses the name and frees the form.
    const int components = fc->ComponentCount();
    EXPECT_THROW(fc->CreateForm<TFcNamedPage>(), EComponentError);
    EXPECT_EQ(fc->ComponentCount(), components);
    EXPECT_EQ(fc->FormCount(), 3);
    EXPECT_FALSE(fc->Locked());
}

TEST_F(FormContainerTest, RefusedChangeUnknownFormAndLockedContainer) {
    TFcPage* a = page();
    fc->ShowForm(a, false);
    TFcPage* b = page();
    fc->OnFormChange = [](TObject*, TCustomForm*, TCustomForm*, bool& canChange) { canChange = false; };
    fc->ShowForm(b, true);
    EXPECT_EQ(fc->ActiveForm(), a);
    EXPECT_EQ(fc->FormCount(), 2);
    EXPECT_FALSE(TransitionRunning);  // the temporary flicker-free cut was let go
    fc->OnFormChange = nullptr;

    TForm* stranger = TCustomForm::Create<TFcPage>(nullptr);
    stranger->SetName("Stranger");
    try {
        fc->ShowForm(stranger, false);
        ADD_FAILURE();
    } catch (const EFormContainerError& e) {
        EXPECT_EQ(e.Message(), "Form 'Stranger' unknown");
    }
    stranger->Free();

    // A form's show handler that creates another form runs inside the switch.
    TFCFormData* d = fc->GetFormData(b);
    d->ShowHandler = [this](TObject*) { fc->CreateForm<TFcPage>(); };
    try {
        fc->ShowForm(b, false);
        ADD_FAILURE();
    } catch (const EFormContainerError& e) {
        EXPECT_EQ(e.Message(), "FomContainer is locked");
    }
    EXPECT_FALSE(fc->Locked());
    EXPECT_FALSE(TransitionRunning);
}

TEST_F(FormContainerTest, AlignmentOfTheActiveForm) {
    struct Case {
        TBorderIcons icons;
        TPosition position;
        TFCFormAlign given;
        TRect expected;
    } cases[] = {
        {{biSystemMenu, biMaximize}, poDesigned, fcfaDefault, TRect::fromSize(0, 0, 300, 200)},
        {{biSystemMenu}, poDesigned, fcfaDefault, TRect::fromSize(7, 9, 100, 80)},
        {{biSystemMenu}, poScreenCenter, fcfaDefault, TRect::fromSize(100, 60, 100, 80)},
        {{biSystemMenu}, poDefault, fcfaDefault, TRect::fromSize(0, 0, 100, 80)},
        {{biSystemMenu}, poMainFormCenter, fcfaDefault, TRect::fromSize(100, 70, 100, 80)},
        {{biSystemMenu, biMaximize}, poDesigned, fcfaCenter, TRect::fromSize(100, 60, 100, 80)},
        {{biSystemMenu}, poDesigned, fcfaTopLeft, TRect::fromSize(0, 0, 100, 80)},
    };
    for (const Case& c : cases) {
        fc->SetSafeFormDestroy(false);
        // The saved properties are read at creation; the record holds them.
        TCustomForm* f = fc->CreateForm<TFcPage>();
        TFCFormData* d = fc->GetFormData(f);
        d->SavedBorderIcons = c.icons;
        d->SavedPosition = c.position;
        fc->ShowForm(f, true, c.given);
        EXPECT_EQ(f->BoundsRect(), c.expected) << int(c.position) << " " << int(c.given);
    }
    // A centred form that is larger than the container sits at the top-left corner.
    TCustomForm* big = fc->CreateForm<TFcPage>();
    big->SetBounds(0, 0, 500, 260);
    fc->ShowForm(big, true, fcfaCenter);
    EXPECT_EQ(big->BoundsRect(), TRect::fromSize(0, 0, 500, 260));
    // Resizing the container re-aligns a client-aligned form.
    fc->ShowForm(big, false, fcfaClient);
    fc->SetBounds(50, 40, 250, 150);
    EXPECT_EQ(big->BoundsRect(), TRect::fromSize(0, 0, 250, 150));
}

TEST_F(FormContainerTest, ShowingTheActiveFormAgainStillPlaysAndReleasesTheEffect) {
    TFcPage* a = page();
    fc->ShowForm(a, false);
    TBlendTransition blend;
    int played = 0;
    blend.OnAfterTransition = [&](TObject*) { ++played; };
    fc->ShowForm(a, true, fcfaDefault, nullptr, &blend);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(fc->ActiveForm(), a);
    EXPECT_FALSE(blend.Prepared());
    EXPECT_FALSE(TransitionRunning);
}

TEST_F(FormContainerTest, HostedFormFreedElsewhereLeavesNoRecord) {
    TFcPage* a = page();
    TFcPage* b = page();
    fc->ShowForm(a, false);
    fc->ShowForm(b, false);
    a->Free();
    EXPECT_EQ(fc->FormCount(), 1);
    EXPECT_TRUE(fc->LRUList().empty());
    b->Free();
    EXPECT_EQ(fc->ActiveForm(), nullptr);
    fc->ShowForm(nullptr, true);  // nothing stale to touch
}

TEST_F(FormContainerTest, DestroyingTheMainFormHidesTheHostedFormFirst) {
    TFcPage* a = page();
    int hides = 0;
    fc->GetFormData(a)->HideHandler = [&hides](TObject*) { ++hides; };
    bool previousRan = false;
    main->OnDestroy = [&previousRan](TObject*) { previousRan = true; };
    fc->ShowForm(a, false);
    main.reset();
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(previousRan);
}

TEST_F(FormContainerTest, FocusMovesIntoTheShownFormAndLeavesNoStaleActiveControl) {
    TFcPage* a = page();
    auto* edit = new TFormContainer(a);  // any windowed control that takes the focus
    edit->SetParent(a);
    edit->SetTabStop(true);
    edit->SetBounds(0, 0, 20, 20);
    main->SetFocus();
    fc->ShowForm(a, false);
    ui::runUntilIdle();
    EXPECT_EQ(Screen->ActiveControl(), edit);
    edit->Free();
    EXPECT_NE(Screen->ActiveControl(), edit);
    main.reset();  // used to read the freed control when the forms went
}

TEST_F(FormContainerTest, EmbeddedFormIsPlacedByItsAlignmentAndPaintsItsOptions) {
    auto* e = fc->CreateForm<TFCEmbeddedForm>();
    EXPECT_EQ(e->BorderStyle(), bsNone);
    e->SetBounds(0, 0, 60, 40);
    e->SetColor(clRed);
    fc->ShowForm(e, false);
    ui::runUntilIdle();
    EXPECT_EQ(e->BoundsRect(), TRect::fromSize(120, 80, 60, 40));  // centred, its default
    EXPECT_EQ(at(150, 100), RGB(255, 0, 0));
    e->BackgroundOptions()->SetGlassColor(clLime);
    e->BackgroundOptions()->SetGlassTranslucency(0);
    ui::runUntilIdle();
    EXPECT_EQ(at(150, 100), RGB(0, 255, 0));
    EXPECT_EQ(TFCBackgroundOptions::OptionsOf(e), e->BackgroundOptions());
    // The container's own options are the embedded form's parent options.
    EXPECT_EQ(e->BackgroundOptions()->ParentOptions(), fc->BackgroundOptions());
    e->SetAlignment(fcfaTopLeft);
    fc->AlignForm();
    EXPECT_EQ(e->BoundsRect(), TRect::fromSize(0, 0, 60, 40));
}

TEST_F(FormContainerTest, TwoPassEffectShowsTheContainerBetweenTheForms) {
    TFcPage* a = page(clRed);
    fc->ShowForm(a, true);
    TFcPage* b = page(clBlue);
    TBlendTransition blend;
    blend.SetPassSetting(teTwoPasses);
    blend.SetMilliseconds(100);
    bool bothGone = false;
    fc->OnFormDestroy = [&](TObject*, TCustomForm*) { bothGone = !b->Visible(); };
    fc->ShowForm(b, true, fcfaClient, nullptr, &blend);
    ui::runUntilIdle();
    EXPECT_TRUE(bothGone);  // the old form went before the new one came
    EXPECT_EQ(fc->ActiveForm(), b);
    EXPECT_FALSE(TransitionRunning);
    EXPECT_EQ(at(5, 5), RGB(0, 0, 255));
}

}  // namespace
