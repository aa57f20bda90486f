#include "skin/SeHook.h"

#include <algorithm>

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TSeHook) {}

TControlHook::TControlHook(TWinControl* control) : control_(control), previous_(control->WindowProc) {
    control_->WindowProc = TWndMethod(this, &TControlHook::HookProc);
}

TControlHook::~TControlHook() {
    if (control_) control_->WindowProc = previous_;
}

void TControlHook::ReleaseControl() {
    if (!control_) return;
    control_->WindowProc = previous_;
    control_ = nullptr;
}

void TControlHook::Attach(TSeHook* hook) {
    if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void TControlHook::Detach(TSeHook* hook) {
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

void TControlHook::HookProc(TMessage& message) {
    ++depth_;
    struct Leave {
        TControlHook* self;
        ~Leave() {
            if (--self->depth_ == 0 && self->hooks_.empty()) THookList::Instance().Release(self);
        }
    } leave{this};
    // Hooks attached last see a message first; a hook may detach others while handling it.
    const std::vector<TSeHook*> hooks = hooks_;
    bool consumed = false;
    for (auto it = hooks.rbegin(); it != hooks.rend() && !consumed; ++it)
        if (std::find(hooks_.begin(), hooks_.end(), *it) != hooks_.end()) consumed = (*it)->HookMessage(message);
    if (!consumed || message.Msg == WM_DESTROY)
        if (previous_) previous_(message);
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        if (std::find(hooks_.begin(), hooks_.end(), *it) != hooks_.end()) (*it)->AfterMessage(message);
}

THookList& THookList::Instance() {
    static THookList* list = new THookList();  // lives as long as the program
    return *list;
}

TControlHook* THookList::Find(TWinControl* control) const {
    for (const auto& h : hooks_)
        if (h->Control() == control) return h.get();
    return nullptr;
}

TControlHook* THookList::Get(TWinControl* control) {
    if (TControlHook* h = Find(control)) {
        return h;
    }
    hooks_.push_back(std::make_unique<TControlHook>(control));
    return hooks_.back().get();
}

void THookList::Release(TControlHook* hook) {
    if (hook->HookCount() > 0) return;
    if (hook->Dispatching()) return;  // the control hook frees itself when the message is done
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const auto& h) { return h.get() == hook; }),
                 hooks_.end());
}

TSeHook::TSeHook(TComponent* owner) : TComponent(owner) {}

TSeHook::~TSeHook() {
    Detach();
}

void TSeHook::BeforeDestruction() {
    Detach();
    TComponent::BeforeDestruction();
}

void TSeHook::AttachTo(TWinControl* control) {
    if (control == control_) return;
    Detach();
    if (!control) return;
    control_ = control;
    control_->FreeNotification(this);
    THookList::Instance().Get(control_)->Attach(this);
}

void TSeHook::Detach() {
    if (!control_) return;
    TWinControl* control = control_;
    control_ = nullptr;
    if (TControlHook* h = THookList::Instance().Find(control)) {
        h->Detach(this);
        if (control->ComponentState().Contains(csDestroying) && h->HookCount() == 0) h->ReleaseControl();
        THookList::Instance().Release(h);
    }
    if (control != Owner()) control->RemoveFreeNotification(this);
}

void TSeHook::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == control_) Detach();
}
