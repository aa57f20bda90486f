/*
 * Runs the form-transitions component. The constructor rejects embedded forms and duplicates, then
 * replaces the owning form's window procedure with hookedWndProc, which forwards messages to the
 * saved procedure except where the special background or a show is involved. A show goes through
 * showTransition, which hides the window behind an empty region, lets the form become showing,
 * captures the screen and plays the effect. The global flag and TransitionRunning are raised
 * around that show so that nested shows stay plain. unhook puts the saved procedure back.
 */
#include "transitions/teForm.h"

#include "framework/ClassBuilder.h"
#include "framework/Forms.h"

bool FormTransitionRunning = false;

// Version is read-only and marked not stored, so it is never written to the form's stream.
QUIZ_CLASS_INFO(TFormTransitions) {
    using F = TFormTransitions;
    c.property("BackgroundOptions", &F::BackgroundOptions, &F::SetBackgroundOptions);
    c.property("DestroyTransitions", &F::DestroyTransitions, &F::SetDestroyTransitions).defaultValue(true);
    c.property("Enabled", &F::Enabled, &F::SetEnabled).defaultValue(true);
    c.property("ShowTransition", &F::ShowTransition, &F::SetShowTransition);
    c.property("Version", &F::Version).stored(false);
}

namespace {
// Walks the whole ancestry by class name, so any class derived from TFCEmbeddedForm is rejected as
// well.
bool isEmbeddedFormClass(TClass cls) {
    for (; cls; cls = cls->Parent)
        if (cls->Name == "TFCEmbeddedForm") return true;
    return false;
}
}  // namespace

TFormTransitions::TFormTransitions(TComponent* owner) : TComponent(owner) {
    if (owner) {
        if (isEmbeddedFormClass(owner->ClassType()))
            throw Exception("A FormTransitions component is not necessary in a TFCEmbeddedForm");
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            TComponent* c = owner->Components(i);
            // The c != this test skips this component in case the owner already lists it among its
            // components.
            if (c != this && dynamic_cast<TFormTransitions*>(c))
                throw Exception("Only one FormTransitions component is allowed per form");
        }
    }
    backgroundOptions_.reset(new TFCBackgroundOptions);
    // An owner that is not a form leaves form_ null: nothing is hooked and the background options
    // get no control.
    form_ = dynamic_cast<TCustomForm*>(owner);
    if (form_) {
        backgroundOptions_->SetControl(form_);
        previous_ = form_->WindowProc;
        form_->WindowProc = TWndMethod([this](TMessage& m) { hookedWndProc(m); });
        hooked_ = true;
        // Recorded so that a form already visible when the component is created plays no show
        // transition.
        wasVisible_ = form_->Visible();
    }
}

TFormTransitions::~TFormTransitions() {
    unhook();
}

void TFormTransitions::BeforeDestruction() {
    // Unhooking first stops messages from reaching hookedWndProc during the teardown below. The
    // destructor's later unhook is then a no-op, because hooked_ is already cleared.
    unhook();
    if (showTransition_) {
        // The field is cleared and the free notification removed before Free, so the opRemove
        // check in Notification no longer matches this effect.
        TTransitionEffect* effect = showTransition_;
        showTransition_ = nullptr;
        effect->RemoveFreeNotification(this);
        if (destroyTransitions_) effect->Free();
    }
    backgroundOptions_->SetControl(nullptr);
    TComponent::BeforeDestruction();
}

void TFormTransitions::unhook() {
    if (!hooked_) return;
    hooked_ = false;
    // Without an owner, the saved procedure is not put back.
    if (form_ && Owner()) form_->WindowProc = previous_;
}

void TFormTransitions::SetShowTransition(TTransitionEffect* v) {
    if (v == showTransition_) return;
    if (showTransition_) {
        showTransition_->RemoveFreeNotification(this);
        // At design time the old effect is only released, never freed.
        if (destroyTransitions_ && !ComponentState().Contains(csDesigning)) showTransition_->Free();
    }
    showTransition_ = v;
    if (v) {
        v->FreeNotification(this);
        // An effect of a list belongs to the list.
        if (v->TransitionList()) destroyTransitions_ = false;
    }
}

void TFormTransitions::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Clears the pointer when the effect is destroyed elsewhere, so it never dangles.
    if (operation == opRemove && component == showTransition_) showTransition_ = nullptr;
}

void TFormTransitions::hookedWndProc(TMessage& m) {
    // While the component is being destroyed, the special background is skipped and those messages
    // take the ordinary path.
    const bool alive = !ComponentState().Contains(csDestroying);
    switch (m.Msg) {
        case WM_MOVE:
            // The form handles the move first. The background is then told only when it depends on
            // what lies behind the form.
            previous_(m);
            // Moving the whole form keeps its own picture and glass in place under its controls:
            // only a background that comes from behind the form moves against them.
            if (alive && backgroundOptions_->IsSpecial() &&
                (backgroundOptions_->ParentPicture() || backgroundOptions_->ParentBkgrndForm() ||
                 !backgroundOptions_->EffectiveOpaque()))
                backgroundOptions_->ControlMoved();
            return;
        case WM_SIZE:
        case WM_HSCROLL:
        case WM_VSCROLL:
            previous_(m);
            if (alive && backgroundOptions_->IsSpecial()) backgroundOptions_->ControlMoved();
            return;
        case WM_PAINT:
            if (alive && backgroundOptions_->IsSpecial()) {
                paintBackground(m);
                return;
            }
            break;
        case WM_ERASEBKGND:
            if (alive && backgroundOptions_->IsSpecial()) {
                // Reports the background as erased, so the default erase does not paint over the
                // background drawn in WM_PAINT.
                m.Result = 1;
                return;
            }
            break;
        case CM_SHOWINGCHANGED:
            showTransition(m);
            return;
        case CM_FCGETBACKGROUNDOPTIONS:
            // Answered even during destruction; the object stays owned by this component.
            m.Result = reinterpret_cast<LRESULT>(backgroundOptions_.get());
            return;
    }
    previous_(m);
}

// The background first, then the form's own painting (its Paint and its windowless controls)
// over it in the same context.
void TFormTransitions::paintBackground(TMessage& m) {
    // A paint message that carries a device context is drawn into that context's clip box and
    // passed on unchanged.
    HDC dc = HDC::fromParam(m.WParam);
    if (dc) {
        RECT clip;
        GetClipBox(dc, &clip);
        backgroundOptions_->DrawBackground(dc, TRect{clip.left, clip.top, clip.right, clip.bottom});
        previous_(m);
        return;
    }
    PAINTSTRUCT ps;
    dc = BeginPaint(form_->Handle(), &ps);
    try {
        TRect r{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
        // An empty update rectangle falls back to the whole client area.
        if (r.empty()) r = form_->ClientRect();
        backgroundOptions_->DrawBackground(dc, r);
        // The form's handler receives the BeginPaint context in WParam, the same way as in the
        // branch above.
        TMessage inner{WM_PAINT, dc.toParam(), 0, 0};
        previous_(inner);
    } catch (...) {
        // EndPaint also runs on the error path, so the window is not left inside a paint.
        EndPaint(form_->Handle(), &ps);
        throw;
    }
    EndPaint(form_->Handle(), &ps);
}

void TFormTransitions::showTransition(TMessage& m) {
    // Any one of these makes the show ordinary: a disabled component, design time, a form with a
    // parent, a transition already running, a form that was visible before, an effect that cannot
    // run, or no effect while the flicker-free cut is off.
    const bool plain = !enabled_ || ComponentState().Contains(csDesigning) || form_->Parent() ||
                       FormTransitionRunning || wasVisible_ || TransitionRunning ||
                       (showTransition_ && !showTransition_->CanRun()) ||
                       (!showTransition_ && !FlickerFreeCut()->FlickerFreeWhenDisabled());
    if (plain) {
        previous_(m);
        wasVisible_ = form_->Visible();
        return;
    }

    // The form becomes showing with an empty window region: nothing of it reaches the screen
    // until the effect shows the finished form.
    const HWND h = form_->Handle();
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    // A maximized form, or one without a region of its own, is restored to no region at all (a
    // null handle) afterwards.
    const bool hadRegion = form_->WindowState() != wsMaximized && GetWindowRgn(h, saved) != ERROR;
    if (!hadRegion) {
        DeleteObject(saved);
        saved = HRGN();
    }
    bool regionRestored = false;
    // Runs at most once, from whichever exit comes first. After SetWindowRgn the system owns the
    // region, so saved is not deleted here.
    auto restoreRegion = [&] {
        if (regionRestored) return;
        regionRestored = true;
        SetWindowRgn(h, hadRegion ? saved : HRGN(), false);
    };
    SetWindowRgn(h, CreateRectRgn(0, 0, 0, 0), false);
    try {
        // Both flags stay up while the form processes the show, so any transition it triggers
        // inside takes the plain path. They are lowered on both the normal path and the error
        // path.
        TransitionRunning = true;
        FormTransitionRunning = true;
        try {
            previous_(m);
        } catch (...) {
            TransitionRunning = false;
            FormTransitionRunning = false;
            throw;
        }
        TransitionRunning = false;
        FormTransitionRunning = false;
    } catch (...) {
        restoreRegion();
        throw;
    }

    // Plays only when the message actually turned an invisible form visible.
    if (enabled_ && form_->Visible() && !wasVisible_) {
        // With no effect set, a temporary TFlickerFreeTransition stands in and is freed when this
        // block ends.
        TOwned<TTransitionEffect> temporary;
        TTransitionEffect* effect = showTransition_;
        if (!effect) {
            temporary.reset(new TFlickerFreeTransition);
            temporary->SetFlickerFreeWhenDisabled(FlickerFreeCut()->FlickerFreeWhenDisabled());
            effect = temporary.get();
        }
        // The effect's own settings are saved, forced to one pass, a screen copy and window
        // coordinates for this show, and restored on every exit.
        const bool savedClient = effect->ClientCoordinates();
        const TTEPassSettingType savedPass = effect->PassSetting();
        const bool savedForce = effect->ForceScreenCopy();
        effect->SetPassSetting(teOnePass);
        effect->SetForceScreenCopy(true);
        effect->SetClientCoordinates(false);
        TRect area{0, 0, form_->Width(), form_->Height()};
        // Example: a maximized form at Left = Top = -8 gets the area (8, 8, Width, Height).
        if (form_->WindowState() == wsMaximized) {
            area.left -= form_->Left();
            area.top -= form_->Top();
        }
        try {
            // The form is still invisible: the old image is the screen as it is.
            const bool prepared = effect->Prepare(form_, area);
            // The region is restored after the screen is captured and before Execute, so the
            // effect runs with the form's real region.
            restoreRegion();
            if (prepared) effect->Execute();
        } catch (...) {
            restoreRegion();
            effect->UnPrepare();
            effect->SetClientCoordinates(savedClient);
            effect->SetPassSetting(savedPass);
            effect->SetForceScreenCopy(savedForce);
            wasVisible_ = form_->Visible();
            throw;
        }
        effect->UnPrepare();
        effect->SetClientCoordinates(savedClient);
        effect->SetPassSetting(savedPass);
        effect->SetForceScreenCopy(savedForce);
    }
    // Also covers the paths where no effect played; the flag inside restoreRegion keeps the region
    // from being set twice.
    restoreRegion();
    wasVisible_ = form_->Visible();
}
