#include "app/AboutFormUnit.h"

#include "app/DialogFormUnit.h"
#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "framework/Jpeg.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/Shell.h"

QUIZ_CLASS_INFO(TAboutForm) {}

const char* const TAboutForm::EMail = "quiz@norvane.example";
const char* const TAboutForm::WebAddress = "http://www.norvane.example/";

namespace {

constexpr TColor kAboutYellow = 131071;  // red 255, green 255, blue 1

// The paragraphs wrap inside their fixed boxes; every other label fits itself to its text, so a
// face wider than the designed one cuts nothing off. A right-justified label keeps its right edge.
TLabel* makeLabel(TAboutForm* form, int left, int top, int width, int height, const AnsiString& caption,
                  bool wrap = false, TAlignment alignment = taLeftJustify) {
    auto* l = new TLabel(form);
    l->SetAutoSize(false);
    l->SetWordWrap(wrap);
    l->SetAlignment(alignment);
    l->SetBounds(left, top, width, height);
    l->SetTransparent(true);
    l->SetCursor(crArrowCur);
    l->SetCaption(caption);
    l->SetParent(form);
    l->SetAutoSize(!wrap);
    return l;
}

}  // namespace

TAboutForm::TAboutForm(TComponent* owner, TSeSkinEngine* engine) : TForm(owner) {
    if (!engine) engine = DialogsSkinEngine;
    SetCaption("О разработчиках"_cp);
    SetColor(kAboutYellow);
    SetCursor(crArrowCur);
    SetPosition(poMainFormCenter);
    SetScaled(false);
    SetBorderIcons({biSystemMenu});

    SeSkinForm1 = new TSeSkinForm(this);
    SeSkinForm1->SetSkinObject("Form");
    SeSkinForm1->SetBorderIcons({se::kbiClose, se::kbiSystemMenu});
    SeSkinForm1->SetBorderStyle(se::kbsStandard);
    SeSkinForm1->SetCaption(gfx::utf8ToUtf16("О разработчиках"));
    SeSkinForm1->Dragging()->SetSizeable(false);
    SeSkinForm1->SetPerformance(se::ksfpNoBuffer);
    SeSkinForm1->Animation()->SetEffect(kRandomEffectName);
    SeSkinForm1->SetSkinEngine(engine);

    Shape1 = new TShape(this);
    Shape1->SetAlign(alClient);
    Shape1->SetCursor(crArrowCur);
    Shape1->Brush()->SetColor(kAboutYellow);
    Shape1->Pen()->SetStyle(psClear);
    Shape1->SetParent(this);

    LogoImage = new TImage(this);
    LogoImage->SetBounds(2, 0, 450, 257);
    LogoImage->SetCursor(crArrowCur);
    LogoImage->SetParent(this);

    Label1 = makeLabel(this, 6, 280, 360, 13, "   Эта программа была разработана компанией  Norvane.)"_cp);
    Label6 = makeLabel(this, 6, 300, 441, 85,
                       "   «Квизарий» — увлекательная викторина для всех, кто любит узнавать новое. В ней "
                       "собраны ответы на более чем 1000 интересных, каверзных и порой совсем неожиданных "
                       "вопросов почти из всех областей знаний: от литературы и живописи до моды и "
                       "кулинарии. Игра рассчитана на самый широкий круг игроков — проверьте себя, "
                       "удивите друзей и узнайте, сколько всего вы на самом деле знаете!"_cp,
                       true);
    Label7 = makeLabel(this, 6, 384, 266, 13, "   Компания Norvane желает Вам удачи!"_cp);
    Label8 = makeLabel(this, 6, 403, 443, 30,
                       "   Свои пожелания и предложения вы можете сообщать нам на наш электронный адрес, "
                       "представленный ниже:"_cp,
                       true);
    Label3 = makeLabel(this, 160, 436, 130, 13, "Наши адреса в Интернет:"_cp);
    // "e-mail:" and "Web:" end just before the addresses they name.
    Label4 = makeLabel(this, 240, 456, 30, 13, "e-mail:", false, taRightJustify);
    emaillabel = makeLabel(this, 272, 456, 166, 13, EMail);
    Label5 = makeLabel(this, 244, 472, 26, 13, "Web:", false, taRightJustify);
    InternetLabel = makeLabel(this, 272, 472, 146, 13, WebAddress);
    Label2 = makeLabel(this, 160, 496, 286, 13, "© 2004 Norvane. Все права защищены."_cp);
    for (TLabel* link : {emaillabel, InternetLabel}) {
        link->SetCursor(crHandCur);
        link->Font()->SetColor(clBlue);
        link->Font()->SetStyle({fsUnderline});
    }
    emaillabel->OnClick = TNotifyEvent(this, &TAboutForm::emaillabelClick);
    InternetLabel->OnClick = TNotifyEvent(this, &TAboutForm::InternetLabelClick);

    HandleNeeded();
    SetClientWidth(454);
    SetClientHeight(517);

    OnCreate = TNotifyEvent(this, &TAboutForm::FormCreate);
    OnClose = TCloseEvent(this, &TAboutForm::FormClose);
}

void TAboutForm::FormCreate(TObject*) {
    if (!MediaModule) return;  // no media library: no logo
    TJPEGImage logo;
    TResourceStream stream(MediaModule, "ABOUT_LOGO", RT_RCDATA);
    logo.LoadFromStream(stream);
    LogoImage->Picture()->SetGraphic(&logo);
}

void TAboutForm::FormClose(TObject*, TCloseAction& Action) {
    Action = caFree;
}

void TAboutForm::emaillabelClick(TObject*) {
    const std::string address = std::string("mailto:") + EMail;
    ShellExecuteA(Handle(), "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    Close();
}

void TAboutForm::InternetLabelClick(TObject*) {
    ShellExecuteA(Handle(), "open", WebAddress, nullptr, nullptr, SW_SHOWNORMAL);
    Close();
}
