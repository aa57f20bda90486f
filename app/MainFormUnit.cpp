#include "app/MainFormUnit.h"

#include "app/AboutFormUnit.h"
#include "app/DialogFormUnit.h"
#include "app/IntroFormUnit.h"
#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "framework/Jpeg.h"
#include "framework/MemoryStream.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/Cp1251.h"
#include "quiz/ChoiceFormUnit.h"
#include "quiz/GameFormUnit.h"
#include "quiz/GameLinks.h"
#include "tools/mkskin/StoredSkin.h"

QUIZ_CLASS_INFO(TMainForm) {
    c.message(WM_SWITCHSCREEN, &TMainForm::WMSwitchScreen);
    c.property("Background", &TMainForm::Background);
}

namespace {

constexpr int kButtonLeft = 758, kButtonWidth = 40, kButtonHeight = 25;

TOwned<TBitmap> loadGlyph(const char* name) {
    TOwned<TBitmap> glyph(new TBitmap());
    glyph->LoadFromResourceName(MediaModule, name);
    return glyph;
}

}  // namespace

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
    SetCaption("Квизарий"_cp);
    SetPosition(poScreenCenter);
    SetClientSize(790, 534);

    FormContainer = new TFormContainer(this);
    FormContainer->SetName("FormContainer");
    FormContainer->SetAlign(alClient);
    FormContainer->SetParentColor(false);
    FormContainer->SetColor(clBlack);
    FormContainer->SetParent(this);

    // The stored skin, as the window's form data holds it.
    SeSkinEngine = new TSeSkinEngine(this);
    SeSkinEngine->SetName("SeSkinEngine");
    DialogsSkinEngine = SeSkinEngine;
    LoadStoredSkin(*SeSkinEngine);

    TransitionList = new TTransitionList(this);
    TransitionList->SetName("TransitionList");
    TBlendTransition** blends[] = {&Transition1, &Transition2, &Transition3};
    for (int i = 0; i < 3; ++i) {
        auto* blend = new TBlendTransition(this);
        static_cast<TComponent*>(blend)->SetName(AnsiString("Transition") + std::to_string(i + 1));
        blend->SetMilliseconds(1000);
        TransitionList->AddTransition(blend);
        *blends[i] = blend;
    }

    SeSkinForm = new TSeSkinForm(this);
    SeSkinForm->SetName("SeSkinForm");
    SeSkinForm->SetSkinEngine(SeSkinEngine);
    SeSkinForm->SetSkinObject("Form");
    SeSkinForm->SetBorderIcons({se::kbiClose, se::kbiSystemMenu, se::kbiMinimize});
    SeSkinForm->Animation()->SetEffect(kRandomEffectName);

    OnCreate = TNotifyEvent(this, &TMainForm::FormCreate);
    OnClose = TCloseEvent(this, &TMainForm::FormClose);
    OnCloseQuery = TCloseQueryEvent(this, &TMainForm::FormCloseQuery);
}

TMainForm::~TMainForm() {
    // The game screen must not reach for pieces of a window that is gone.
    GameLinks = TGameLinks();
    if (DialogsSkinEngine == SeSkinEngine) DialogsSkinEngine = nullptr;
}

TSeSkinButton* TMainForm::makeFrameButton(int top, const char* hint, TBitmap* glyph) {
    auto* button = new TSeSkinButton(this);
    button->SetBounds(kButtonLeft, top, kButtonWidth, kButtonHeight);
    button->SetCursor(crHandCur);
    button->SetShowHint(true);
    button->SetHint(hint);
    button->SetSkinEngine(SeSkinEngine);
    button->SetGlyph(glyph);
    return button;
}

void TMainForm::FormCreate(TObject*) {
    FFullScreen = false;
    // Without the media library the first glyph raises "Resource FSArrow1 not found" and the rest
    // is skipped: the window comes up empty.
    const char* const fullScreenNames[] = {"FSArrow1", "FSArrow2", "FSArrow3", "FSArrow4"};
    for (int i = 0; i < 4; ++i) FFullScreenGlyphs[i] = loadGlyph(fullScreenNames[i]);
    FExitGlyphs[0] = loadGlyph("ExitB1");
    FExitGlyphs[1] = loadGlyph("ExitB2");
    FAboutGlyph = loadGlyph("AboutB1");

    FFullScreenButton = makeFrameButton(2, "Развернуть во весь экран"_cp.c_str(), FFullScreenGlyphs[0].get());
    FFullScreenButton->OnClick = TNotifyEvent(this, &TMainForm::FullScreenButtonClick);
    FFullScreenButton->OnMouseEnter = TNotifyEvent(this, &TMainForm::FullScreenButtonMouseEnter);
    FFullScreenButton->OnMouseLeave = TNotifyEvent(this, &TMainForm::FullScreenButtonMouseLeave);

    FExitButton = makeFrameButton(2, "Выйти"_cp.c_str(), FExitGlyphs[0].get());
    FExitButton->SetVisible(false);
    FExitButton->OnClick = TNotifyEvent(this, &TMainForm::ExitButtonClick);
    FExitButton->OnMouseEnter = TNotifyEvent(this, &TMainForm::FrameButtonMouseEnter);
    FExitButton->OnMouseLeave = TNotifyEvent(this, &TMainForm::ExitButtonMouseLeave);

    FAboutButton = makeFrameButton(29, "О разработчиках"_cp.c_str(), FAboutGlyph.get());
    FAboutButton->OnClick = TNotifyEvent(this, &TMainForm::AboutButtonClick);
    FAboutButton->OnMouseEnter = TNotifyEvent(this, &TMainForm::FrameButtonMouseEnter);

    FBackground.reset(new TPicture());
    {
        TResourceStream stream(MediaModule, "BACKGROUND", RT_RCDATA);
        TJPEGImage picture;
        picture.LoadFromStream(stream);
        FBackground->SetGraphic(&picture);
    }
    SetClientWidth(800);
    SetClientHeight(600);

    // What the game screen takes from this window.
    GameLinks.Background = FBackground->Graphic();
    GameLinks.VerdictTransition = Transition3;
    GameLinks.SkinEngine = SeSkinEngine;
    GameLinks.Ask = [](const AnsiString& question) {
        return TCustomForm::Create<TDialogForm>(Application)->Ask(question);
    };

    FCurrentForm = FormContainer->CreateForm<TIntroForm>();
    FormContainer->ShowForm(FCurrentForm, true);
    // The intro has no control that takes the focus, so the container leaves it with this window
    // and a key would never reach the intro. Made the active control, it gets the focus when this
    // window is shown, and a key press stops its clock.
    SetActiveControl(FCurrentForm);
}

void TMainForm::setButtonsParent(TWinControl* parent) {
    FFullScreenButton->SetParent(parent);
    FExitButton->SetParent(parent);
}

void TMainForm::WMSwitchScreen(TMessage& Message) {
    if (!FFullScreenButton) return;  // the window came up without its buttons and screens
    switch (Message.WParam) {
        case scChoice:
        case scGame: {
            TCustomForm* next;
            if (Message.WParam == scChoice) {
                next = FormContainer->CreateForm<TChoiceForm>();
                FAboutButton->SetParent(next);
            } else {
                auto* game = FormContainer->CreateForm<TGameForm>();
                // A failure here (data files, registry) is reported by the application; the choice
                // screen stays and the new game screen is never shown.
                try {
                    game->StartPart(static_cast<int32_t>(Message.LParam));
                } catch (...) {
                    game->Free();
                    throw;
                }
                next = game;
                FAboutButton->SetParent(nullptr);
            }
            FCurrentForm = next;
            setButtonsParent(FCurrentForm);
            FExitButton->SetVisible(FFullScreen);
            FormContainer->ShowForm(FCurrentForm, true, fcfaDefault, nullptr, Transition1);
            break;
        }
        case scQuit:
            Close();
            if (!closing_) return;  // the player declined: everything stays
            FCurrentForm = nullptr;
            setButtonsParent(nullptr);
            FAboutButton->SetParent(nullptr);
            FExitButton->SetVisible(FFullScreen);
            FormContainer->ShowForm(nullptr, true, fcfaDefault, nullptr, Transition1);
            break;
    }
}

void TMainForm::SetFullScreen(bool Value) {
    if (Value == FFullScreen) return;
    if (Value) {
        FFullScreenButton->SetHint("Свернуть в окно"_cp);
        SeSkinForm->SetActive(false);
        SetBorderStyle(bsNone);
        FFullScreenButton->SetTop(29);
        FAboutButton->SetTop(56);
        FExitButton->SetVisible(true);
        SetDisplayMode(800, 600);
        SetClientHeight(600);
        SetClientWidth(800);
    } else {
        FFullScreenButton->SetHint("Развернуть во весь экран"_cp);
        ChangeDisplaySettingsA(nullptr, 0);
        SetBorderStyle(bsSingle);
        SeSkinForm->SetActive(true);
        SetClientHeight(600);
        SetClientWidth(800);
    }
    // At 800 x 600 without a border the centred window covers the whole screen.
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
    if (!Value) {
        FExitButton->SetVisible(false);
        FFullScreenButton->SetTop(2);
        FAboutButton->SetTop(29);
    }
    FFullScreen = Value;
}

void TMainForm::FullScreenButtonClick(TObject*) {
    PlayResSound(SoundClick);
    SetFullScreen(!FFullScreen);
}

void TMainForm::FullScreenButtonMouseEnter(TObject*) {
    PlayResSound(SoundOver);
    FFullScreenButton->SetGlyph(FFullScreenGlyphs[FFullScreen ? 3 : 1].get());
}

void TMainForm::FullScreenButtonMouseLeave(TObject*) {
    FFullScreenButton->SetGlyph(FFullScreenGlyphs[FFullScreen ? 2 : 0].get());
}

void TMainForm::ExitButtonClick(TObject*) {
    PlayResSound(SoundClick);
    PostMessageA(Handle(), WM_SWITCHSCREEN, scQuit, 0);
}

void TMainForm::FrameButtonMouseEnter(TObject* Sender) {
    PlayResSound(SoundOver);
    if (Sender == FExitButton) FExitButton->SetGlyph(FExitGlyphs[1].get());
}

void TMainForm::ExitButtonMouseLeave(TObject*) {
    FExitButton->SetGlyph(FExitGlyphs[0].get());
}

void TMainForm::AboutButtonClick(TObject*) {
    TAboutForm* about = TCustomForm::Create<TAboutForm>(this, SeSkinEngine);
    about->ShowModal();
}

void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
    CanClose = false;
    TDialogForm* dialog = TCustomForm::Create<TDialogForm>(Application, SeSkinEngine);
    CanClose = dialog->Ask("Вы хотите выйти в Windows?"_cp) == 1;
}

void TMainForm::FormClose(TObject*, TCloseAction&) {
    closing_ = true;
    if (FFullScreen) SetFullScreen(false);
    for (auto& glyph : FFullScreenGlyphs) glyph.reset();
    for (auto& glyph : FExitGlyphs) glyph.reset();
    FAboutGlyph.reset();
    FBackground.reset();
    GameLinks = TGameLinks();
}
