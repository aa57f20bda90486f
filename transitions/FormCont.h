#pragma once
// TFormContainer: a windowed control that hosts whole forms as child windows, one visible at a
// time. CreateForm makes a form inside it; ShowForm switches to another form with a transition
// effect: the container's look is captured, the old form hidden or destroyed, the new one placed
// and shown, and the effect plays from the old picture to the new.
//
// The container takes over the show/hide events of its forms (a hosted form's OnShow runs each
// time the container shows it, OnHide each time it leaves it, never from the form's own visibility
// changes) and maps OnActivate/OnDeactivate onto OnEnter/OnExit. Its background is painted by its
// background options wherever no form covers it.
#include <memory>
#include <vector>

#include "framework/Exceptions.h"
#include "framework/Forms.h"
#include "transitions/TransEff.h"
#include "transitions/teBkgrnd.h"

QUIZ_DECLARE_EXCEPTION(EFormContainerError, Exception);

QUIZ_ENUM(TFCFormAlign, fcfaDefault, fcfaNone, fcfaCenter, fcfaClient, fcfaTopLeft, fcfaMainFormCenter);

class TFormContainer;

// What the container keeps about one hosted form.
class TFCFormData {
public:
    // Takes the form over: its OnShow and OnHide move here, OnActivate/OnDeactivate are copied
    // to OnEnter/OnExit, its Position becomes poDesigned.
    explicit TFCFormData(TCustomForm* form);
    ~TFCFormData();
    TFCFormData(const TFCFormData&) = delete;
    TFCFormData& operator=(const TFCFormData&) = delete;

    // Calls the stored OnShow unless the form is active already; marks it active.
    void Activate();
    // Calls the stored OnHide if the form is active; marks it inactive.
    void Deactivate();
    // The alignment given, or the one the form's saved properties suggest.
    TFCFormAlign EffectiveAlignment() const;

    TClass FormClass = nullptr;
    TCustomForm* Form = nullptr;
    TNotifyEvent HideHandler, ShowHandler;
    bool Active = false;
    TFCFormAlign Alignment = fcfaDefault;
    TPosition SavedPosition = poDesigned;
    TBorderIcons SavedBorderIcons;
    AnsiString Caption;
    // State a destroyed form left behind (only with SaveLRUDestroyedForms); Form is null then.
    TOwned<TObject> ExtraData;
};

// A form made for hosting: always borderless, placed by its own Alignment, with background options
// of its own (painted under its content when they are special).
class TFCEmbeddedForm : public TForm {
    QUIZ_CLASS(TFCEmbeddedForm, TForm);

public:
    explicit TFCEmbeddedForm(TComponent* owner);
    ~TFCEmbeddedForm() override;
    // Made inside a parent window whose control already owns a component of the form's name, the
    // form takes the first free name of "%s_%d" (Name_1, Name_2, ...), so the container can own it.
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void SetParent(TWinControl* parent) override;

    TFCFormAlign Alignment() const { return alignment_; }
    void SetAlignment(TFCFormAlign v) { alignment_ = v; }
    TFCBackgroundOptions* BackgroundOptions() const { return backgroundOptions_.get(); }
    void SetBackgroundOptions(TFCBackgroundOptions* v) { backgroundOptions_->Assign(v); }
    AnsiString Version() const { return kTEVersion; }

    // Asked for the state a destroyed form leaves behind (not used by the program). A container
    // that keeps destroyed forms' data calls the published methods FCGetExtraDataClass (the class
    // of the object to make; none: nothing is kept) and FCSetExtraData (fill it), which ask these.
    TEvent<void(TObject* Sender, TClass& ExtraDataClass)> OnGetExtraDataClass;
    TEvent<void(TObject* Sender, TObject* ExtraData)> OnGetExtraData;
    TEvent<void(TObject* Sender, TObject* ExtraData)> OnSetExtraData;
    TClass FCGetExtraDataClass();
    void FCSetExtraData(TObject* extraData);
    void FCGetExtraData(TObject* extraData);

protected:
    void PaintWindow(HDC dc) override;
    // A hosted form never has a frame, whatever was set since it was made.
    void CreateWnd() override;

private:
    void WMEraseBkgnd(TMessage& m);
    void WMMove(TMessage& m);

    TFCFormAlign alignment_ = fcfaCenter;
    TOwned<TFCBackgroundOptions> backgroundOptions_;
};

using TFCFormChangeEvent = TEvent<void(TObject* Sender, TCustomForm* OldForm, TCustomForm* NewForm, bool& CanChange)>;
using TFCFormEvent = TEvent<void(TObject* Sender, TCustomForm* Form)>;

class TFormContainer : public TScrollingWinControl {
    QUIZ_CLASS(TFormContainer, TScrollingWinControl);

public:
    explicit TFormContainer(TComponent* owner);
    ~TFormContainer() override;
    void BeforeDestruction() override;

    // A form of the class, made inside the container and left hidden.
    TCustomForm* CreateForm(TClass formClass);
    template <class T>
    T* CreateForm() {
        return static_cast<T*>(CreateForm(&T::StaticClass()));
    }
    // Makes `form` (or none) the active form; the old one is destroyed when `destroy`, else hidden.
    void ShowForm(TCustomForm* form, bool destroy, TFCFormAlign alignment = fcfaDefault,
                  TFCBackgroundOptions* backgroundOptions = nullptr, TTransitionEffect* effect = nullptr);
    // Places the active form by its alignment.
    void AlignForm();

    TCustomForm* ActiveForm() const { return activeForm_; }
    bool Locked() const { return locked_; }
    // Lookups by position 1 ... FormCount; a position outside yields null.
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int position) const;
    TFCFormData* FormDataAt(int position) const;
    // The position of a hosted form, 0 when it is not in the container.
    int FormPosition(const TCustomForm* form) const;
    // EFormContainerError "Form '%s' unknown" for a form that is not in the container.
    TFCFormData* GetFormData(const TCustomForm* form) const;
    // The data of the forms that were left, oldest first.
    const std::vector<TFCFormData*>& LRUList() const { return lruList_; }

    // ---- Properties ---------------------------------------------------------------------------------
    TFCBackgroundOptions* BackgroundOptions() const { return backgroundOptions_.get(); }
    void SetBackgroundOptions(TFCBackgroundOptions* v) { backgroundOptions_->Assign(v); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    bool FlickerFree() const { return flickerFree_; }
    void SetFlickerFree(bool v) { flickerFree_ = v; }
    int LRUFormCapacity() const { return lruFormCapacity_; }
    void SetLRUFormCapacity(int v);
    TPicture* Picture() const { return backgroundOptions_->Picture(); }
    void SetPicture(TPicture* v) { backgroundOptions_->SetPicture(v); }
    bool SafeFormDestroy() const { return safeFormDestroy_; }
    void SetSafeFormDestroy(bool v) { safeFormDestroy_ = v; }
    bool SaveLRUDestroyedForms() const { return saveLRUDestroyedForms_; }
    void SetSaveLRUDestroyedForms(bool v) { saveLRUDestroyedForms_ = v; }
    AnsiString Version() const { return kTEVersion; }

    TFCFormChangeEvent OnFormChange;
    TFCFormEvent OnFormCreate;
    TFCFormEvent OnFormDestroy;

    // Empties every form container inside `control` (the deepest first), `control` included.
    static void ClearNestedContainers(TWinControl* control);

protected:
    void CreateParams(TCreateParams& params) override;
    void PaintWindow(HDC dc) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void SetActiveForm(TCustomForm* form, bool destroy);
    void destroyOldForm(TCustomForm* old, TFCFormData* data);
    static void takeExtraData(TCustomForm* form, TFCFormData* data);
    void trimLRU();
    void freeDataUnlessListed(TFCFormData* data);
    void dropData(TFCFormData* data);
    bool destroying() const;
    void hookParentFormDestroy();
    void WMEraseBkgnd(TMessage& m);
    void WMMove(TMessage& m);
    void WMSize(TMessage& m);
    void WMScroll(TMessage& m);

    TOwned<TFCBackgroundOptions> backgroundOptions_;
    TBorderStyle borderStyle_ = bsNone;
    bool flickerFree_ = true;
    int lruFormCapacity_ = 20;
    bool safeFormDestroy_ = true;
    bool saveLRUDestroyedForms_ = false;

    bool locked_ = false;
    TCustomForm* activeForm_ = nullptr;
    std::vector<TFCFormData*> forms_;
    std::vector<std::unique_ptr<TFCFormData>> allFormData_;
    std::vector<TFCFormData*> lruList_;
};
