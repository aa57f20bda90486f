#pragma once
// The first screen: the intro picture, full size, for five seconds or until the player clicks it;
// then it asks the main window for the topic choice screen. A key press stops the clock, so the
// picture stays until it is clicked.
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"

class TIntroForm : public TForm {
    QUIZ_CLASS(TIntroForm, TForm);

public:
    explicit TIntroForm(TComponent* owner);

    TImage* Image = nullptr;
    TTimer* OffTimer = nullptr;

private:
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ImageClick(TObject* Sender);
    void OffTimerTimer(TObject* Sender);
    void switchToChoice();
};
