#pragma once
// TFormTransitions: a component dropped on a form. It takes over the form's window procedure to
// play a transition when the form appears on the screen and to paint the form's background from
// its background options; it also answers the form container's question for those options. A form
// embedded in another control (as the program's screens are, in the form container) never plays a
// show transition: what remains is the background and the answer.
#include "transitions/TransEff.h"
#include "transitions/teBkgrnd.h"

class TFormTransitions : public TComponent {
    QUIZ_CLASS(TFormTransitions, TComponent);

public:
    // Exception "A FormTransitions component is not necessary in a TFCEmbeddedForm" or "Only one
    // FormTransitions component is allowed per form".
    explicit TFormTransitions(TComponent* owner);
    ~TFormTransitions() override;
    void BeforeDestruction() override;

    TFCBackgroundOptions* BackgroundOptions() const { return backgroundOptions_.get(); }
    void SetBackgroundOptions(TFCBackgroundOptions* v) { backgroundOptions_->Assign(v); }
    bool DestroyTransitions() const { return destroyTransitions_; }
    void SetDestroyTransitions(bool v) { destroyTransitions_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    TTransitionEffect* ShowTransition() const { return showTransition_; }
    void SetShowTransition(TTransitionEffect* v);
    AnsiString Version() const { return kTEVersion; }

    TCustomForm* Form() const { return form_; }
    bool Hooked() const { return hooked_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void hookedWndProc(TMessage& m);
    void showTransition(TMessage& m);
    void paintBackground(TMessage& m);
    void unhook();

    TOwned<TFCBackgroundOptions> backgroundOptions_;
    bool destroyTransitions_ = true;
    bool enabled_ = true;
    TTransitionEffect* showTransition_ = nullptr;
    TCustomForm* form_ = nullptr;
    TWndMethod previous_;
    bool hooked_ = false;
    bool wasVisible_ = false;
};

// True while a form transition shows a form.
extern bool FormTransitionRunning;
