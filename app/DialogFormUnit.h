#pragma once
// The yes/no question: a fixed 330 x 95 window with a picture background, the question and the
// buttons "да" and "нет", framed by the skin. Callers make it through the application object just
// before asking (DialogForm holds the latest) and compare Ask's answer with 1; the window frees
// itself when it closes.
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "skin/SeSkinButton.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinForm.h"

// The skin engine the dialog and the About window are drawn with: the main window, which carries
// the engine "SeSkinEngine", sets it when it is made and clears it when it goes. Null: plain look.
extern TSeSkinEngine* DialogsSkinEngine;

class TDialogForm : public TForm {
    QUIZ_CLASS(TDialogForm, TForm);

public:
    // `engine` defaults to DialogsSkinEngine.
    explicit TDialogForm(TComponent* owner, TSeSkinEngine* engine = DialogsSkinEngine);
    ~TDialogForm() override;

    // Shows Text as the question, modally; 1 when "да" was pressed, 2 for "нет" or a close.
    int Ask(const AnsiString& Text);

    TImage* Image = nullptr;
    TLabel* MainLabel = nullptr;
    TSeSkinButton* OkButton = nullptr;
    TSeSkinButton* NoButton = nullptr;
    TSeSkinForm* SeSkinForm = nullptr;

private:
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

// The dialog made last; null once it has closed and freed itself.
extern TDialogForm* DialogForm;
