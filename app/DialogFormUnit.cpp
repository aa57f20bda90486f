#include "app/DialogFormUnit.h"

#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "platform/gfx/Cp1251.h"

QUIZ_CLASS_INFO(TDialogForm) {}

TSeSkinEngine* DialogsSkinEngine = nullptr;
TDialogForm* DialogForm = nullptr;

namespace {

TSeSkinButton* makeButton(TDialogForm* form, TSeSkinEngine* engine, const AnsiString& caption, int result, TRect bounds,
                          int tabOrder) {
    auto* b = new TSeSkinButton(form);
    b->SetBounds(bounds.left, bounds.top, bounds.width(), bounds.height());
    b->SetCaption(gfx::ansiToUtf16(caption));
    b->SetModalResult(result);
    b->SetCursor(crHandCur);
    b->SetPerformance(se::kspDoubleBuffer);
    b->SetTransparent(true);
    b->SetWordWrap(false);
    b->SetSkinObject("Button");
    b->SetSkinEngine(engine);
    b->SetParent(form);
    b->SetTabOrder(tabOrder);
    return b;
}

}  // namespace

TDialogForm::TDialogForm(TComponent* owner, TSeSkinEngine* engine) : TForm(owner) {
    SetCaption("Квизарий"_cp);
    SetCursor(crArrowCur);
    SetPosition(poMainFormCenter);
    SetScaled(false);
    SetBorderIcons({biSystemMenu});

    SeSkinForm = new TSeSkinForm(this);
    SeSkinForm->SetSkinObject("Form");
    SeSkinForm->SetBorderIcons({se::kbiClose, se::kbiSystemMenu});
    SeSkinForm->SetBorderStyle(se::kbsStandard);
    SeSkinForm->SetCaption(gfx::utf8ToUtf16("Квизарий [1.0]"));
    SeSkinForm->Dragging()->SetMoveable(false);
    SeSkinForm->Dragging()->SetSizeable(false);
    SeSkinForm->Gravitation()->SetEnabled(false);
    SeSkinForm->SetPerformance(se::ksfpNoBuffer);
    SeSkinForm->SetStayOnTop(false);
    SeSkinForm->Animation()->SetEffect(kRandomEffectName);
    SeSkinForm->SetSkinEngine(engine);

    Image = new TImage(this);
    Image->SetBounds(0, 0, 330, 95);
    Image->SetCursor(crArrowCur);
    Image->SetParent(this);

    MainLabel = new TLabel(this);
    MainLabel->SetAutoSize(false);
    MainLabel->SetBounds(0, 20, 329, 26);
    MainLabel->SetAlignment(taCenter);
    MainLabel->SetTransparent(true);
    MainLabel->Font()->SetName("Comic Sans MS");
    MainLabel->Font()->SetHeight(-19);
    MainLabel->Font()->SetColor(clWindowText);
    MainLabel->SetCaption("Вы хотите выйти в Windows?"_cp);
    MainLabel->SetParent(this);

    // "да" stands to the right of "нет".
    OkButton = makeButton(this, engine, "да"_cp, 1, TRect(168, 60, 168 + 71, 60 + 24), 0);
    NoButton = makeButton(this, engine, "нет"_cp, 2, TRect(86, 59, 86 + 70, 59 + 25), 1);

    // The frame is in place once the window exists, so the client area gets its exact size.
    HandleNeeded();
    SetClientWidth(330);
    SetClientHeight(95);

    OnCreate = TNotifyEvent(this, &TDialogForm::FormCreate);
    OnClose = TCloseEvent(this, &TDialogForm::FormClose);
    DialogForm = this;  // the latest dialog, however it was made
}

TDialogForm::~TDialogForm() {
    // The dialog frees itself when it closes; the global must not outlive it.
    if (DialogForm == this) DialogForm = nullptr;
}

void TDialogForm::FormCreate(TObject*) {
    if (!MediaModule) return;  // no media library: no picture, as with the sounds
    TBitmap picture;
    picture.LoadFromResourceName(MediaModule, "DialogBackground");
    Image->Picture()->SetBitmap(&picture);
}

void TDialogForm::FormClose(TObject*, TCloseAction& Action) {
    Action = caFree;
}

int TDialogForm::Ask(const AnsiString& Text) {
    MainLabel->SetCaption(Text);
    return ShowModal();
}
