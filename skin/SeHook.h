#pragma once
// Message hooks on windowed controls. A TSeHook attached to a control sees every message sent to
// the control before the control's own handling does, may consume it, and hears about it again
// afterwards. One TControlHook per hooked control stands in the control's WindowProc and keeps the
// hooks attached to it; THookList, the one global list, finds and frees them.
//
// The control hook replaces the control's WindowProc rather than its window's procedure: every
// message of the window reaches WindowProc anyway, and a window made again (RecreateWnd) keeps
// the hook without the window procedure having to be put back onto the new window.
#include <memory>
#include <vector>

#include "framework/Controls.h"

class TSeHook;

class TControlHook {
public:
    explicit TControlHook(TWinControl* control);
    ~TControlHook();
    TWinControl* Control() const { return control_; }
    void Attach(TSeHook* hook);
    void Detach(TSeHook* hook);
    int HookCount() const { return static_cast<int>(hooks_.size()); }
    bool Dispatching() const { return depth_ > 0; }
    // The last hook left a control that is being destroyed: its WindowProc is put back now, while
    // the control is still whole, and never again (the control may be gone by the time a message
    // being dispatched through this hook returns and the hook is freed). The control goes on
    // receiving its last messages (WM_DESTROY among them) without the hook.
    void ReleaseControl();

private:
    void HookProc(TMessage& message);

    TWinControl* control_;
    TWndMethod previous_;
    std::vector<TSeHook*> hooks_;  // in the order of attachment
    int depth_ = 0;
};

class THookList {
public:
    static THookList& Instance();
    TControlHook* Find(TWinControl* control) const;
    TControlHook* Get(TWinControl* control);
    // Frees the control's hook once no hook is attached (after the message in hand, if any).
    void Release(TControlHook* hook);

private:
    std::vector<std::unique_ptr<TControlHook>> hooks_;
};

class TSeHook : public TComponent {
    QUIZ_CLASS(TSeHook, TComponent);

public:
    explicit TSeHook(TComponent* owner);
    ~TSeHook() override;
    void BeforeDestruction() override;

    // The control this hook is attached to, or null.
    TWinControl* HookedControl() const { return control_; }
    void AttachTo(TWinControl* control);
    void Detach();

    // Before the control handles `message`: true consumes it (set its Result).
    virtual bool HookMessage(TMessage& message) { return false; }
    // After the control (or a consuming hook) handled `message`.
    virtual void AfterMessage(TMessage& message) {}

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TWinControl* control_ = nullptr;
};
