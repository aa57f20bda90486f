#include "app/IntroFormUnit.h"

#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "framework/Jpeg.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/Cp1251.h"

QUIZ_CLASS_INFO(TIntroForm) {}

TIntroForm::TIntroForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);  // the form container hosts borderless forms only
    SetCaption("Квизарий"_cp);
    SetColor(clBlack);
    SetScaled(false);
    SetClientSize(790, 534);

    Image = new TImage(this);
    Image->SetAlign(alClient);
    Image->SetCursor(crArrowCur);
    Image->OnClick = TNotifyEvent(this, &TIntroForm::ImageClick);
    Image->SetParent(this);

    // The five seconds run from the intro's creation.
    OffTimer = new TTimer(this);
    OffTimer->SetInterval(5000);
    OffTimer->SetOnTimer(TNotifyEvent(this, &TIntroForm::OffTimerTimer));

    OnCreate = TNotifyEvent(this, &TIntroForm::FormCreate);
    OnClose = TCloseEvent(this, &TIntroForm::FormClose);
    OnKeyDown = TKeyEvent(this, &TIntroForm::FormKeyDown);
}

void TIntroForm::FormCreate(TObject*) {
    TJPEGImage picture;
    TResourceStream stream(MediaModule, "INTRO", RT_RCDATA);
    picture.LoadFromStream(stream);
    Image->Picture()->SetGraphic(&picture);
    SetClientWidth(800);
    SetClientHeight(600);
}

void TIntroForm::FormClose(TObject*, TCloseAction&) {}

void TIntroForm::FormKeyDown(TObject*, WORD&, TShiftState) {
    OffTimer->SetEnabled(false);
}

void TIntroForm::ImageClick(TObject*) {
    switchToChoice();
}

void TIntroForm::OffTimerTimer(TObject*) {
    switchToChoice();
}

void TIntroForm::switchToChoice() {
    OffTimer->SetEnabled(false);
    if (TCustomForm* main = Application->MainForm()) PostMessageA(main->Handle(), WM_SWITCHSCREEN, scChoice, 0);
}
