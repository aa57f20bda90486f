// The two controls that draw on a canvas (TGraphicControl without a window, TCustomControl with
// one) and the canvas they draw on.
#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/Controls.h"
#include "framework/Forms.h"

QUIZ_CLASS_INFO(TGraphicControl) {
    c.message(WM_PAINT, &TGraphicControl::WMPaint);
}

QUIZ_CLASS_INFO(TCustomControl) {
    c.message(WM_PAINT, &TCustomControl::WMPaint);
}

QUIZ_CLASS_INFO(TControlCanvas) {}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(new TControlCanvas) {
    static_cast<TControlCanvas*>(canvas_.get())->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WMPaint(TMessage& m) {
    if (!m.WParam || ComponentState().Contains(csDestroying)) return;
    auto* canvas = static_cast<TControlCanvas*>(canvas_.get());
    canvas->FreeHandle();
    canvas->Lock();
    canvas->SetHandle(HDC::fromParam(m.WParam));
    try {
        Paint();
    } catch (...) {
        canvas->SetHandle(HDC());
        canvas->Unlock();
        throw;
    }
    canvas->SetHandle(HDC());
    canvas->Unlock();
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(new TControlCanvas) {
    static_cast<TControlCanvas*>(canvas_.get())->SetControl(this);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::WMPaint(TMessage& m) {
    TCustomPaintScope painting(this);
    InheritedMessage(m);
}

void TCustomControl::PaintWindow(HDC dc) {
    static_cast<TControlCanvas*>(canvas_.get())->PaintInto(dc, [this] { Paint(); });
}

// ---- TControlCanvas -----------------------------------------------------------------------------

namespace {

// Canvases that hold a context of a window, to give back when idle or when the window goes.
std::vector<TControlCanvas*>& canvasList() {
    static std::vector<TControlCanvas*> list;
    return list;
}

}  // namespace

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::SetControl(TControl* control) {
    if (control == control_) return;
    FreeHandle();
    control_ = control;
}

void TControlCanvas::CreateHandle() {
    if (!control_) return;
    FreeHandle();
    HWND window;
    if (auto* w = dynamic_cast<TWinControl*>(control_)) {
        window = w->Handle();
    } else {
        TWinControl* parent = control_->Parent();
        if (!parent) throw EInvalidOperation("Control '%s' has no parent window", {control_->Name()});
        window = parent->Handle();
    }
    const HDC dc = GetDCEx(window, HRGN(), DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!dc) return;
    if (!dynamic_cast<TWinControl*>(control_)) {
        // A windowless control draws in its own coordinates, cut to its bounds.
        SetViewportOrgEx(dc, control_->Left(), control_->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, control_->Width(), control_->Height());
    }
    windowDc_ = dc;
    dcWindow_ = window;
    canvasList().push_back(this);
    SetHandle(dc);
}

void TControlCanvas::FreeHandle() {
    if (!windowDc_) return;
    SetHandle(HDC());
    ReleaseDC(dcWindow_, windowDc_);
    windowDc_ = HDC();
    dcWindow_ = HWND();
    auto& list = canvasList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FreeDeviceContexts() {
    const std::vector<TControlCanvas*> list = canvasList();
    for (TControlCanvas* c : list)
        if (c->LockCount() == 0) c->FreeHandle();
}

void FreeDeviceContext(HWND window) {
    if (!window) return;
    const std::vector<TControlCanvas*> list = canvasList();
    for (TControlCanvas* c : list)
        if (c->ContextWindow() == window) c->FreeHandle();
}

// ---- Finding controls ---------------------------------------------------------------------------

TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
    for (HWND h = WindowFromPoint(screenPos); h; h = GetParent(h)) {
        if (TWinControl* w = FindControl(h)) {
            if (TControl* c = w->ControlAtPos(w->ScreenToClient(screenPos), allowDisabled)) return c;
            return w;
        }
        if (!(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

TCustomForm* GetParentForm(const TControl* control) {
    if (!control) return nullptr;
    while (control->Parent()) control = control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

TCustomForm* ValidParentForm(const TControl* control) {
    TCustomForm* form = GetParentForm(control);
    if (!form) throw EInvalidOperation("Control '%s' has no parent window", {control ? control->Name() : AnsiString()});
    return form;
}

// ---- Capture and the control under the mouse ----------------------------------------------------

namespace {

TControl* captureControl = nullptr;
TControl* mouseControl = nullptr;

}  // namespace

TControl* GetCaptureControl() {
    TWinControl* w = FindControl(GetCapture());
    if (w && captureControl && captureControl->Parent() == w) return captureControl;
    return w;
}

void SetCaptureControl(TControl* control) {
    ReleaseCapture();
    captureControl = nullptr;
    if (!control) return;
    auto* w = dynamic_cast<TWinControl*>(control);
    if (!w) {
        if (!control->Parent()) return;
        captureControl = control;
        w = control->Parent();
    }
    SetCapture(w->Handle());
}

TControl* MouseControl() {
    return mouseControl;
}

void UpdateMouseControl() {
    POINT p;
    GetCursorPos(&p);
    TControl* target = FindDragTarget(p, true);
    if (target == mouseControl) return;
    TControl* left = mouseControl;
    mouseControl = target;
    if (left) left->Perform(CM_MOUSELEAVE);
    // The leave handler may have moved things; enter what is under the mouse if it is still there.
    if (mouseControl == target && target) target->Perform(CM_MOUSEENTER);
}

void ControlDestroyed(TControl* control) {
    if (mouseControl == control) mouseControl = nullptr;
    if (captureControl == control) {
        captureControl = nullptr;
        if (control->Parent() && control->Parent()->HandleAllocated() && GetCapture() == control->Parent()->Handle())
            ReleaseCapture();
    }
    if (Application) Application->ControlDestroyed(control);
}
