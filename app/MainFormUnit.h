#pragma once
// The main window: the frame around every screen. It carries the skin engine with the stored skin,
// a skinned frame, three cross-fades and a form container that fills its client area. Every screen
// is a form created inside that container; screens ask for the next one by posting
// WM_SWITCHSCREEN, and the main window builds it, moves its three frame buttons onto it and
// cross-fades to it while the previous screen is destroyed. It also switches full-screen mode and
// asks before the program ends.
#include <array>

#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "skin/SeSkinButton.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinForm.h"
#include "transitions/FormCont.h"
#include "transitions/TransEff.h"
#include "transitions/teBlend.h"

class TMainForm : public TForm {
    QUIZ_CLASS(TMainForm, TForm);

public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    TFormContainer* FormContainer = nullptr;
    TSeSkinEngine* SeSkinEngine = nullptr;
    TTransitionList* TransitionList = nullptr;
    TBlendTransition* Transition1 = nullptr;
    TBlendTransition* Transition2 = nullptr;
    TBlendTransition* Transition3 = nullptr;
    TSeSkinForm* SeSkinForm = nullptr;

    // The background picture of the choice and game screens, loaded once and lent to them (the
    // screens find it as the published property "Background").
    TPicture* Background() const { return FBackground.get(); }

    bool FullScreen() const { return FFullScreen; }
    void SetFullScreen(bool Value);
    TCustomForm* CurrentForm() const { return FCurrentForm; }
    TSeSkinButton* FullScreenButton() const { return FFullScreenButton; }
    TSeSkinButton* ExitButton() const { return FExitButton; }
    TSeSkinButton* AboutButton() const { return FAboutButton; }

private:
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void WMSwitchScreen(TMessage& Message);
    void FullScreenButtonClick(TObject* Sender);
    void FullScreenButtonMouseEnter(TObject* Sender);
    void FullScreenButtonMouseLeave(TObject* Sender);
    void ExitButtonClick(TObject* Sender);
    void FrameButtonMouseEnter(TObject* Sender);
    void ExitButtonMouseLeave(TObject* Sender);
    void AboutButtonClick(TObject* Sender);
    TSeSkinButton* makeFrameButton(int top, const char* hint, TBitmap* glyph);
    void setButtonsParent(TWinControl* parent);

    bool FFullScreen = false;
    bool closing_ = false;                             // set once the close was accepted
    std::array<TOwned<TBitmap>, 4> FFullScreenGlyphs;  // "FSArrow1".."FSArrow4"
    std::array<TOwned<TBitmap>, 2> FExitGlyphs;        // "ExitB1", "ExitB2"
    TOwned<TBitmap> FAboutGlyph;                       // "AboutB1"
    TOwned<TPicture> FBackground;
    TCustomForm* FCurrentForm = nullptr;
    TSeSkinButton* FFullScreenButton = nullptr;
    TSeSkinButton* FExitButton = nullptr;
    TSeSkinButton* FAboutButton = nullptr;
};
