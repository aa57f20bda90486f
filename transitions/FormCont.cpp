#include "transitions/FormCont.h"

#include <algorithm>
#include <exception>

#include "framework/ClassBuilder.h"
#include "framework/Format.h"

QUIZ_CLASS_INFO(TFormContainer) {
    using C = TFormContainer;
    c.property("BackgroundOptions", &C::BackgroundOptions, &C::SetBackgroundOptions);
    c.property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).defaultValue(bsNone);
    c.property("FlickerFree", &C::FlickerFree, &C::SetFlickerFree).defaultValue(true);
    c.property("LRUFormCapacity", &C::LRUFormCapacity, &C::SetLRUFormCapacity).defaultValue(20);
    c.property("SafeFormDestroy", &C::SafeFormDestroy, &C::SetSafeFormDestroy).defaultValue(true);
    c.property("SaveLRUDestroyedForms", &C::SaveLRUDestroyedForms, &C::SetSaveLRUDestroyedForms).defaultValue(false);
    c.property("Version", &C::Version).stored(false);
    c.property("OnFormChange", &C::OnFormChange, &C::OnFormChange);
    c.property("OnFormCreate", &C::OnFormCreate, &C::OnFormCreate);
    c.property("OnFormDestroy", &C::OnFormDestroy, &C::OnFormDestroy);
    c.message(WM_ERASEBKGND, &C::WMEraseBkgnd);
    c.message(WM_MOVE, &C::WMMove);
    c.message(WM_SIZE, &C::WMSize);
    c.message(WM_HSCROLL, &C::WMScroll);
    c.message(WM_VSCROLL, &C::WMScroll);
}

// ---- Parent forms' OnDestroy --------------------------------------------------------------------
// When the form that holds containers is destroyed, they are emptied first, so every hosted
// form hears its OnHide while the whole window tree still exists.

namespace {
struct TFCOnFormDestroyData {
    TCustomForm* Form = nullptr;
    TNotifyEvent PreviousHandler;
};
std::vector<std::unique_ptr<TFCOnFormDestroyData>>* onFormDestroyList = nullptr;

TFCOnFormDestroyData* findOnFormDestroy(TCustomForm* form) {
    if (!onFormDestroyList) return nullptr;
    for (auto& d : *onFormDestroyList)
        if (d->Form == form) return d.get();
    return nullptr;
}

void parentFormDestroyed(TCustomForm* form, TObject* sender) {
    TFormContainer::ClearNestedContainers(form);
    std::unique_ptr<TFCOnFormDestroyData> record;
    if (onFormDestroyList) {
        auto it = std::find_if(onFormDestroyList->begin(), onFormDestroyList->end(),
                               [form](const auto& d) { return d->Form == form; });
        if (it != onFormDestroyList->end()) {
            record = std::move(*it);
            onFormDestroyList->erase(it);
        }
        if (onFormDestroyList->empty()) {
            delete onFormDestroyList;
            onFormDestroyList = nullptr;
        }
    }
    if (record) {
        form->OnDestroy = record->PreviousHandler;
        if (record->PreviousHandler) record->PreviousHandler(sender);
    }
}
}  // namespace

// ---- Form data ----------------------------------------------------------------------------------

TFCFormData::TFCFormData(TCustomForm* form)
    : FormClass(form->ClassType()),
      Form(form),
      SavedPosition(form->Position()),
      SavedBorderIcons(form->BorderIcons()),
      Caption(form->Caption()) {
    if (form->OnHide) {
        HideHandler = form->OnHide;
        form->OnHide = nullptr;
    }
    if (form->OnShow) {
        ShowHandler = form->OnShow;
        form->OnShow = nullptr;
    }
    // A hosted form is never activated as a window: focus entering and leaving it stands for that.
    form->OnEnter = form->OnActivate;
    form->OnExit = form->OnDeactivate;
    form->SetPosition(poDesigned);
}

TFCFormData::~TFCFormData() = default;

void TFCFormData::Activate() {
    if (Active) return;
    Active = true;
    if (ShowHandler) ShowHandler(Form);
}

void TFCFormData::Deactivate() {
    if (!Active) return;
    Active = false;
    if (HideHandler) HideHandler(Form);
}

TFCFormAlign TFCFormData::EffectiveAlignment() const {
    if (Alignment != fcfaDefault) return Alignment;
    if (auto* embedded = dynamic_cast<const TFCEmbeddedForm*>(Form); embedded && embedded->Alignment() != fcfaDefault)
        return embedded->Alignment();
    if (SavedBorderIcons.Contains(biMaximize)) return fcfaClient;
    switch (SavedPosition) {
        case poDesigned:
            return fcfaNone;
        case poScreenCenter:
        case poDesktopCenter:
        case poOwnerFormCenter:
            return fcfaCenter;
        case poMainFormCenter:
            return fcfaMainFormCenter;
        default:
            return fcfaTopLeft;
    }
}

// ---- The container ------------------------------------------------------------------------------

TFormContainer::TFormContainer(TComponent* owner)
    : TScrollingWinControl(owner), backgroundOptions_(new TFCBackgroundOptions) {
    backgroundOptions_->SetControl(this);
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
    SetAutoScroll(false);
    SetBounds(0, 0, 185, 41);
}

TFormContainer::~TFormContainer() = default;

void TFormContainer::BeforeDestruction() {
    if (!ComponentState().Contains(csDestroying)) Destroying();
    try {
        ClearNestedContainers(this);
    } catch (...) {
        if (Application) Application->HandleException(this);
    }
    for (TFCFormData* d : forms_) {
        if (d->Form->HandleAllocated()) d->Form->Hide();
    }
    forms_.clear();
    lruList_.clear();
    allFormData_.clear();
    activeForm_ = nullptr;
    backgroundOptions_->SetControl(nullptr);
    TScrollingWinControl::BeforeDestruction();
}

void TFormContainer::CreateParams(TCreateParams& params) {
    TScrollingWinControl::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
    if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TFormContainer::SetBorderStyle(TBorderStyle v) {
    if (v != bsNone) v = bsSingle;
    if (v == borderStyle_) return;
    borderStyle_ = v;
    if (HandleAllocated()) RecreateWnd();
}

void TFormContainer::SetLRUFormCapacity(int v) {
    lruFormCapacity_ = std::max(0, v);
    trimLRU();
}

bool TFormContainer::destroying() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (c->ComponentState().Contains(csDestroying)) return true;
    return false;
}

TCustomForm* TFormContainer::Forms(int position) const {
    TFCFormData* d = FormDataAt(position);
    return d ? d->Form : nullptr;
}

TFCFormData* TFormContainer::FormDataAt(int position) const {
    if (position < 1 || position > FormCount()) return nullptr;
    return forms_[position - 1];
}

int TFormContainer::FormPosition(const TCustomForm* form) const {
    for (int i = 0; i < FormCount(); ++i)
        if (forms_[i]->Form == form) return i + 1;
    return 0;
}

TFCFormData* TFormContainer::GetFormData(const TCustomForm* form) const {
    if (int p = FormPosition(form)) return forms_[p - 1];
    throw EFormContainerError("Form '%s' unknown", {form ? form->Name() : AnsiString()});
}

// ---- Creating -----------------------------------------------------------------------------------

TCustomForm* TFormContainer::CreateForm(TClass formClass) {
    if (locked_) throw EFormContainerError("FomContainer is locked");
    locked_ = true;
    struct Unlock {
        bool& flag;
        ~Unlock() { flag = false; }
    } unlock{locked_};

    // Made without an owner inside the container's window (an embedded form renames itself there
    // if the container already owns its name), then taken over by the container.
    TCustomForm* form = TCustomForm::CreateFromClass(formClass, nullptr, Handle());
    const char* fault = nullptr;
    if (form->BorderStyle() != bsNone)
        fault = "'BorderStyle' property of '%s' must be 'bsNone'";
    else if (form->FormStyle() != fsNormal)
        fault = "'FormStyle' property of '%s' must be 'fsNormal'";
    else if (form->WindowState() != wsNormal)
        fault = "'WindowState' property of '%s' must be 'wsNormal'";
    else if (form->Visible())
        fault = "'Visible' property of '%s' must be 'False' at design time";
    if (fault) {
        const AnsiString className = form->ClassName();
        form->Free();
        throw EFormContainerError(fault, {className});
    }
    if (form->Owner() != this) {
        try {
            InsertComponent(form);  // refuses a name the container already owns
        } catch (...) {
            if (!form->Owner()) form->Free();
            throw;
        }
    }
    form->SetParent(this);
    form->BringToFront();
    allFormData_.push_back(std::make_unique<TFCFormData>(form));
    forms_.push_back(allFormData_.back().get());
    if (OnFormCreate) OnFormCreate(this, form);
    return form;
}

// ---- Switching ----------------------------------------------------------------------------------

void TFormContainer::ShowForm(TCustomForm* form, bool destroy, TFCFormAlign alignment,
                              TFCBackgroundOptions* backgroundOptions, TTransitionEffect* effect) {
    TOwned<TTransitionEffect> temporary;
    if (!destroying()) {
        if (form) GetFormData(form)->Alignment = alignment;
        if (!effect && flickerFree_) {
            temporary.reset(new TFlickerFreeTransition);
            temporary->SetFlickerFreeWhenDisabled(FlickerFreeCut()->FlickerFreeWhenDisabled());
            effect = temporary.get();
        }
    } else {
        effect = nullptr;
    }

    bool prepared = false;
    try {
        if (effect) {
            try {
                if (AutoScroll() && Parent())
                    prepared = effect->Prepare(Parent(), BoundsRect());
                else
                    prepared = effect->Prepare(this, ClientRect());
            } catch (...) {
                prepared = false;
            }
            if (!prepared) {
                effect->UnPrepare();
                effect = nullptr;
            }
        }

        bool canChange = true;
        if (OnFormChange) OnFormChange(this, activeForm_, form, canChange);
        if (!canChange) {
            if (effect) effect->UnPrepare();
            return;
        }

        TWinControl* focused = Screen ? Screen->ActiveControl() : nullptr;
        if (effect && effect->Passes() == 2) {
            SetActiveForm(nullptr, destroy);
            effect->Prepare2ndPass();
            SetActiveForm(form, false);
        } else {
            SetActiveForm(form, destroy);
        }

        if (backgroundOptions && backgroundOptions != backgroundOptions_.get())
            backgroundOptions_->Assign(backgroundOptions);

        if (activeForm_) {
            TWinControl* now = Screen ? Screen->ActiveControl() : nullptr;
            const bool keep = now && now != activeForm_ && now->TabStop() &&
                              !(now == focused || !focused || activeForm_->ContainsControl(now));
            if (!keep) {
                TWinControl* target = activeForm_->ActiveControl();
                if (Showing() && activeForm_->Showing()) {
                    if (target && target->CanFocus())
                        target->SetFocus();
                    else
                        activeForm_->Perform(WM_NEXTDLGCTL, 0, 0);
                } else if (TCustomForm* pf = GetParentForm(this)) {
                    if (target && target->CanFocus())
                        pf->SetActiveControl(target);
                    else if (pf->Visible() && pf->HandleAllocated() && activeForm_->HandleAllocated())
                        activeForm_->Perform(WM_NEXTDLGCTL, 0, 0);
                }
            }
        }

        if (effect && effect->Prepared() && activeForm_ == form) effect->Execute();
    } catch (...) {
        if (effect) effect->UnPrepare();
        throw;
    }
    if (effect) effect->UnPrepare();
}

void TFormContainer::SetActiveForm(TCustomForm* form, bool destroy) {
    if (locked_) throw EFormContainerError("FomContainer is locked");
    locked_ = true;
    struct Unlock {
        bool& flag;
        ~Unlock() { flag = false; }
    } unlock{locked_};

    if (form == activeForm_) return;
    TFCFormData* newData = form ? GetFormData(form) : nullptr;

    if (TCustomForm* old = activeForm_) {
        TFCFormData* data = GetFormData(old);
        if (old->OnClose) {
            TCloseAction action = destroy ? caFree : caHide;
            old->OnClose(old, action);  // the answer changes nothing here
        }
        if (destroy) {
            destroyOldForm(old, data);
        } else {
            old->Hide();
            data->Deactivate();
            lruList_.push_back(data);
        }
        activeForm_ = nullptr;
    }
    trimLRU();

    activeForm_ = form;
    if (form) {
        newData->Activate();
        AlignForm();
        form->Show();
        hookParentFormDestroy();
    }
}

void TFormContainer::destroyOldForm(TCustomForm* old, TFCFormData* data) {
    if (OnFormDestroy) OnFormDestroy(this, old);
    ClearNestedContainers(old);
    old->Hide();
    data->Deactivate();
    lruList_.erase(std::remove(lruList_.begin(), lruList_.end(), data), lruList_.end());
    // A destroyed form is remembered among the left ones only when asked to; its record then
    // outlives the form.
    const bool keep = saveLRUDestroyedForms_;
    if (keep) lruList_.push_back(data);
    forms_.erase(std::remove(forms_.begin(), forms_.end(), data), forms_.end());
    if (!keep) freeDataUnlessListed(data);
    // While the container goes, its forms go with it as its components.
    if (destroying()) {
        if (keep) data->Form = nullptr;
        return;
    }
    std::exception_ptr failure;
    if (keep) {
        try {
            takeExtraData(old, data);
        } catch (...) {
            failure = std::current_exception();  // the form is destroyed all the same
        }
        data->Form = nullptr;
    }
    if (safeFormDestroy_)
        old->Release();  // the message being handled may belong to the old form
    else
        old->Free();
    if (failure) std::rethrow_exception(failure);
}

// The form leaves its state in an object of the class it names, through its published methods
// FCGetExtraDataClass and FCSetExtraData; a form without both (or naming no class) leaves none.
void TFormContainer::takeExtraData(TCustomForm* form, TFCFormData* data) {
    const TMethod getClass = form->MethodAddress("FCGetExtraDataClass");
    const TMethod setData = form->MethodAddress("FCSetExtraData");
    if (!getClass || !setData) return;
    const auto classOf = TEvent<TClass()>::FromMethod(getClass);
    const auto fill = TEvent<void(TObject*)>::FromMethod(setData);
    const TClass cls = classOf();
    if (!cls) return;
    TOwned<TObject> extra(cls->Create(nullptr));
    fill(extra.get());
    data->ExtraData = std::move(extra);
}

void TFormContainer::trimLRU() {
    while (static_cast<int>(lruList_.size()) > lruFormCapacity_) {
        TFCFormData* oldest = lruList_.front();
        lruList_.erase(lruList_.begin());
        freeDataUnlessListed(oldest);
    }
}

void TFormContainer::freeDataUnlessListed(TFCFormData* data) {
    if (std::find(forms_.begin(), forms_.end(), data) != forms_.end()) return;
    if (std::find(lruList_.begin(), lruList_.end(), data) != lruList_.end()) return;
    dropData(data);
}

void TFormContainer::dropData(TFCFormData* data) {
    allFormData_.erase(
        std::remove_if(allFormData_.begin(), allFormData_.end(), [data](const auto& d) { return d.get() == data; }),
        allFormData_.end());
}

void TFormContainer::hookParentFormDestroy() {
    TCustomForm* pf = GetParentForm(this);
    // A parent form inside another window is emptied by the containers around it.
    if (!pf || pf->Parent() || findOnFormDestroy(pf)) return;
    if (!onFormDestroyList) onFormDestroyList = new std::vector<std::unique_ptr<TFCOnFormDestroyData>>;
    auto record = std::make_unique<TFCOnFormDestroyData>();
    record->Form = pf;
    record->PreviousHandler = pf->OnDestroy;
    pf->OnDestroy = [pf](TObject* sender) { parentFormDestroyed(pf, sender); };
    onFormDestroyList->push_back(std::move(record));
}

void TFormContainer::ClearNestedContainers(TWinControl* control) {
    for (int i = control->ControlCount() - 1; i >= 0; --i) {
        if (i >= control->ControlCount()) continue;  // a hidden form may take controls with it
        if (auto* w = dynamic_cast<TWinControl*>(control->Controls(i))) ClearNestedContainers(w);
    }
    if (auto* fc = dynamic_cast<TFormContainer*>(control); fc && fc->FormCount() > 0 && fc->activeForm_)
        fc->ShowForm(nullptr, false);
}

// A hosted form freed by someone else leaves no stale record behind.
void TFormContainer::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    for (TFCFormData* d : forms_) {
        if (d->Form != component) continue;
        if (activeForm_ == component) activeForm_ = nullptr;
        forms_.erase(std::remove(forms_.begin(), forms_.end(), d), forms_.end());
        lruList_.erase(std::remove(lruList_.begin(), lruList_.end(), d), lruList_.end());
        dropData(d);
        break;
    }
}

// ---- Placing ------------------------------------------------------------------------------------

void TFormContainer::AlignForm() {
    if (!activeForm_) return;
    TFCFormData* data = GetFormData(activeForm_);
    TCustomForm* f = activeForm_;
    int l = f->Left(), t = f->Top(), w = f->Width(), h = f->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    switch (data->EffectiveAlignment()) {
        case fcfaDefault:
        case fcfaNone:
            break;
        case fcfaCenter:
            l = std::max(0, (cw - w) / 2);
            t = std::max(0, (ch - h) / 2);
            break;
        case fcfaClient:
            l = t = 0;
            w = cw;
            h = ch;
            break;
        case fcfaTopLeft:
            l = t = 0;
            break;
        case fcfaMainFormCenter:
            if (TCustomForm* pf = GetParentForm(this)) {
                const TPoint p =
                    ScreenToClient(pf->ClientToScreen({(pf->ClientWidth() - w) / 2, (pf->ClientHeight() - h) / 2}));
                l = p.x;
                t = p.y;
            }
            break;
    }
    // While a scroll bar shows, the form keeps its extent along it.
    if (HorzScrollBar()->IsScrollBarVisible()) {
        l = f->Left();
        w = f->Width();
    }
    if (VertScrollBar()->IsScrollBarVisible()) {
        t = f->Top();
        h = f->Height();
    }
    if (l != f->Left() || t != f->Top() || w != f->Width() || h != f->Height()) {
        f->SetBounds(l, t, w, h);
        f->Realign();
    }
}

void TFormContainer::AlignControls(TControl* control, TRect& rect) {
    TScrollingWinControl::AlignControls(control, rect);
    if (activeForm_ && activeForm_->Visible()) AlignForm();
}

// ---- Painting -----------------------------------------------------------------------------------

void TFormContainer::PaintWindow(HDC dc) {
    RECT clip;
    GetClipBox(dc, &clip);
    TRect r{clip.left, clip.top, clip.right, clip.bottom};
    r = r.intersect(ClientRect());
    if (r.empty()) return;
    if (backgroundOptions_->IsSpecial()) {
        backgroundOptions_->DrawBackground(dc, r);
    } else {
        const RECT fill = r;
        FillRect(dc, &fill, Brush()->Handle());
    }
}

void TFormContainer::WMEraseBkgnd(TMessage& m) {
    m.Result = 1;
}

void TFormContainer::WMMove(TMessage& m) {
    InheritedMessage(m);
    if (!ComponentState().Contains(csDestroying)) backgroundOptions_->ControlMoved();
}

void TFormContainer::WMSize(TMessage& m) {
    InheritedMessage(m);
    if (!ComponentState().Contains(csDestroying)) backgroundOptions_->ControlMoved();
}

void TFormContainer::WMScroll(TMessage& m) {
    InheritedMessage(m);
    if (!ComponentState().Contains(csDestroying)) backgroundOptions_->ControlMoved();
}

// ---- Embedded form ------------------------------------------------------------------------------

QUIZ_CLASS_INFO(TFCEmbeddedForm) {
    using E = TFCEmbeddedForm;
    c.property("Alignment", &E::Alignment, &E::SetAlignment).defaultValue(fcfaCenter);
    c.property("BackgroundOptions", &E::BackgroundOptions, &E::SetBackgroundOptions);
    c.property("Version", &E::Version).stored(false);
    c.property("OnGetExtraDataClass", &E::OnGetExtraDataClass, &E::OnGetExtraDataClass);
    c.property("OnGetExtraData", &E::OnGetExtraData, &E::OnGetExtraData);
    c.property("OnSetExtraData", &E::OnSetExtraData, &E::OnSetExtraData);
    c.method("FCGetExtraDataClass", &E::FCGetExtraDataClass);
    c.method("FCSetExtraData", &E::FCSetExtraData);
    c.method("FCGetExtraData", &E::FCGetExtraData);
    c.message(WM_ERASEBKGND, &E::WMEraseBkgnd);
    c.message(WM_MOVE, &E::WMMove);
}

TFCEmbeddedForm::TFCEmbeddedForm(TComponent* owner) : TForm(owner), backgroundOptions_(new TFCBackgroundOptions) {
    backgroundOptions_->SetControl(this);
    const int w = ClientWidth(), h = ClientHeight();
    SetBorderStyle(bsNone);
    SetClientSize(w, h);
}

TFCEmbeddedForm::~TFCEmbeddedForm() = default;

void TFCEmbeddedForm::AfterConstruction() {
    if (!Name().empty() && ParentWindow()) {
        TWinControl* host = FindControl(ParentWindow());
        auto taken = [&](const AnsiString& name) {
            const TComponent* there = host ? host->FindComponent(name) : nullptr;
            const TComponent* mine = Owner() ? Owner()->FindComponent(name) : nullptr;
            return (there && there != this) || (mine && mine != this);
        };
        if (host && host->FindComponent(Name()) && host->FindComponent(Name()) != this) {
            AnsiString name;
            for (int i = 1;; ++i) {
                name = Format("%s_%d", {Name(), i});
                if (!taken(name)) break;
            }
            SetName(name);
        }
    }
    TForm::AfterConstruction();
}

void TFCEmbeddedForm::CreateWnd() {
    if (BorderStyle() != bsNone) SetBorderStyle(bsNone);
    TForm::CreateWnd();
}

TClass TFCEmbeddedForm::FCGetExtraDataClass() {
    TClass cls = nullptr;
    if (OnGetExtraDataClass) OnGetExtraDataClass(this, cls);
    return cls;
}

void TFCEmbeddedForm::FCSetExtraData(TObject* extraData) {
    if (OnSetExtraData) OnSetExtraData(this, extraData);
}

void TFCEmbeddedForm::FCGetExtraData(TObject* extraData) {
    if (OnGetExtraData) OnGetExtraData(this, extraData);
}

void TFCEmbeddedForm::BeforeDestruction() {
    backgroundOptions_->SetControl(nullptr);
    TForm::BeforeDestruction();
}

void TFCEmbeddedForm::SetParent(TWinControl* parent) {
    TForm::SetParent(parent);
    if (backgroundOptions_) backgroundOptions_->ControlMoved();
}

void TFCEmbeddedForm::PaintWindow(HDC dc) {
    if (backgroundOptions_->IsSpecial()) {
        RECT clip;
        GetClipBox(dc, &clip);
        backgroundOptions_->DrawBackground(dc,
                                           TRect{clip.left, clip.top, clip.right, clip.bottom}.intersect(ClientRect()));
    }
    TForm::PaintWindow(dc);
}

void TFCEmbeddedForm::WMEraseBkgnd(TMessage& m) {
    if (backgroundOptions_->IsSpecial()) {
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TFCEmbeddedForm::WMMove(TMessage& m) {
    InheritedMessage(m);
    if (!ComponentState().Contains(csDestroying)) backgroundOptions_->ControlMoved();
}
