#pragma once
// The About window: the logo, a few lines about the game and its maker, and the maker's e-mail
// and web addresses, which open through the platform's shell and close the window. Framed by the
// skin like the dialog; it frees itself when it closes.
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinForm.h"

class TAboutForm : public TForm {
    QUIZ_CLASS(TAboutForm, TForm);

public:
    // `engine` defaults to DialogsSkinEngine (DialogFormUnit).
    explicit TAboutForm(TComponent* owner, TSeSkinEngine* engine = nullptr);

    // The maker's addresses as shown.
    static const char* const EMail;
    static const char* const WebAddress;

    TSeSkinForm* SeSkinForm1 = nullptr;
    TShape* Shape1 = nullptr;
    TImage* LogoImage = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* emaillabel = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* InternetLabel = nullptr;
    TLabel* Label2 = nullptr;

private:
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void emaillabelClick(TObject* Sender);
    void InternetLabelClick(TObject* Sender);
};
