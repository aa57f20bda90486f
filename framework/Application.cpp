// TApplication: the message loop, the main form, hints and the error report.
#include <cstdio>
#include <exception>

#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "framework/Icon.h"
#include "platform/ui/User.h"

QUIZ_CLASS_INFO(TApplication) {}

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

// The screen and the application exist before any form is made and for the whole run.
struct Globals {
    Globals() {
        Screen = new TScreen(nullptr);
        Application = new TApplication(nullptr);
    }
} globals;

constexpr UINT_PTR kHintTimer = 0x4801;
constexpr int kHintShow = 1;
constexpr int kHintHide = 2;
constexpr char kWindowClass[] = "TApplication";

}  // namespace

LRESULT ApplicationWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (!Application) return DefWindowProcA(h, msg, wp, lp);
    // The first message arrives while CreateWindowEx has not returned yet.
    if (!Application->handle_ || !IsWindow(Application->handle_)) Application->handle_ = h;
    TMessage m{msg, wp, lp, 0};
    try {
        Application->WndProc(m);
    } catch (...) {
        Application->HandleException(Application);
    }
    return m.Result;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner), icon_(new TIcon) {
    icon_->OnChange = [this](TObject*) { ui::SetApplicationIconImage(icon_->Image()); };
}

TApplication::~TApplication() {
    if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

HWND TApplication::Handle() {
    if (handle_ && IsWindow(handle_)) return handle_;
    WNDCLASSA existing;
    if (!GetClassInfoA(HINSTANCE(), kWindowClass, &existing)) {
        WNDCLASSA wc;
        wc.lpfnWndProc = ApplicationWindowProc;
        wc.lpszClassName = kWindowClass;
        RegisterClassA(&wc);
    }
    // Never shown: it owns the top-level forms and receives the application's own messages.
    handle_ = CreateWindowExA(0, kWindowClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, HWND(),
                              HMENU(), HINSTANCE(), nullptr);
    return handle_;
}

void TApplication::SetTitle(const AnsiString& value) {
    title_ = value;
    if (handle_ && IsWindow(handle_)) SetWindowTextA(handle_, value.c_str());
}

void TApplication::formCreated(TCustomForm* form) {
    if (!mainForm_) {
        mainForm_ = form;
        form->HandleNeeded();
    }
    form->AfterConstruction();
}

void TApplication::FormDestroyed(TCustomForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::ControlDestroyed(TControl* control) {
    if (hintControl_ == control) CancelHint();
    if (control == hintWindow_) hintWindow_ = nullptr;
    // The screen's active control may be freed before its form (a form frees its controls first).
    if (Screen && Screen->activeControl_ == control) Screen->activeControl_ = nullptr;
}

// ---- The loop -----------------------------------------------------------------------------------

void TApplication::Run() {
    terminated_ = false;
    if (!mainForm_) return;
    if (ShowMainForm) {
        if (mainForm_->WindowState() == wsMinimized) Minimize();
        mainForm_->SetVisible(true);
    }
    do {
        try {
            HandleMessage();
        } catch (const Exception&) {
            HandleException(this);
        }
    } while (!terminated_);
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (!PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    bool handled = false;
    if (OnMessage) OnMessage(msg, handled);
    if (!handled) {
        if (isHintMsg(msg)) CancelHint();
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

void TApplication::HandleMessage() {
    MSG msg;
    if (!ProcessMessage(msg)) idle(msg);
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::idle(const MSG&) {
    UpdateMouseControl();
    if (showHint_ && !MouseControl()) CancelHint();
    bool done = true;
    if (OnIdle) {
        try {
            OnIdle(this, done);
        } catch (...) {
            HandleException(this);
        }
    }
    FreeDeviceContexts();
    if (done) WaitMessage();
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

void TApplication::Minimize() {
    if (mainForm_ && mainForm_->HandleAllocated() && !IsIconic(mainForm_->Handle()))
        ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
    if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
    if (mainForm_ && mainForm_->HandleAllocated() && IsIconic(mainForm_->Handle()))
        ShowWindow(mainForm_->Handle(), SW_RESTORE);
    if (OnRestore) OnRestore(this);
}

void TApplication::WndProc(TMessage& m) {
    switch (m.Msg) {
        case WM_TIMER:
            if (m.WParam == kHintTimer) {
                hintTimerExpired();
                return;
            }
            break;
        case WM_ACTIVATEAPP:
            active_ = m.WParam != 0;
            if (active_ && OnActivate) OnActivate(this);
            if (!active_) {
                CancelHint();
                if (OnDeactivate) OnDeactivate(this);
            }
            break;
        case WM_CLOSE:
            if (mainForm_) mainForm_->Close();
            return;
        default:
            break;
    }
    m.Result = DefWindowProcA(handle_, m.Msg, m.WParam, m.LParam);
}

// ---- The error report ---------------------------------------------------------------------------

void TApplication::HandleException(TObject* sender) {
    const std::exception_ptr error = std::current_exception();
    if (!error) return;
    if (const HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
    // The report must not let anything escape into the window system that called us.
    try {
        try {
            std::rethrow_exception(error);
        } catch (const EAbort&) {
            return;
        } catch (Exception& e) {
            if (OnException)
                OnException(sender, &e);
            else
                ShowException(e);
        } catch (const std::exception& e) {
            Exception wrapped(e.what());
            if (OnException)
                OnException(sender, &wrapped);
            else
                ShowException(wrapped);
        } catch (...) {
            Exception wrapped("Unknown exception");
            if (OnException)
                OnException(sender, &wrapped);
            else
                ShowException(wrapped);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error report failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "error report failed\n");
    }
}

void TApplication::ShowException(const Exception& e) {
    AnsiString msg = e.Message();
    // A sentence gets its full stop.
    if (!msg.empty() && static_cast<uint8_t>(msg.back()) > '.') msg += '.';
    MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, UINT flags) {
    // Owned by the active window, so it stays above the form that was in use.
    HWND owner = GetActiveWindow();
    if (!owner && mainForm_ && mainForm_->HandleAllocated()) owner = mainForm_->Handle();
    return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

void ShowMessage(const AnsiString& text) {
    Application->MessageBox(text, Application->Title(), MB_OK);
}

// ---- Hints --------------------------------------------------------------------------------------

AnsiString GetShortHint(const AnsiString& hint) {
    const size_t bar = hint.find('|');
    return bar == AnsiString::npos ? hint : hint.substr(0, bar);
}

AnsiString GetLongHint(const AnsiString& hint) {
    const size_t bar = hint.find('|');
    return bar == AnsiString::npos ? hint : hint.substr(bar + 1);
}

void TApplication::SetShowHint(bool value) {
    showHint_ = value;
    if (!value) CancelHint();
}

void TApplication::SetHint(const AnsiString& value) {
    if (value == hint_) return;
    hint_ = value;
    if (OnHint) OnHint(this);
}

namespace {

// The nearest control up from `control` that shows hints.
TControl* hintControlOf(TControl* control) {
    while (control && !control->ShowHint()) control = control->Parent();
    return control;
}

}  // namespace

void TApplication::HintMouseMessage(TControl* control, TMessage& message) {
    if (!showHint_) return;
    const TPoint screenPos = control->ClientToScreen({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
    TControl* target = FindDragTarget(screenPos, true);
    TControl* hintControl = hintControlOf(target);
    SetHint(target ? GetLongHint(target->Hint()) : AnsiString());
    if (!hintControl || GetShortHint(hintControl->Hint()).empty()) {
        CancelHint();
        return;
    }
    const TPoint local = hintControl->ScreenToClient(screenPos);
    if (hintControl != hintControl_ || !hintCursorRect_.contains(local)) {
        const bool shown = hintWindow_ && hintWindow_->Shown();
        HideHint();
        hintControl_ = hintControl;
        hintCursorRect_ = hintControl->ClientRect();
        // Moving from one hint to the next shows the next one quickly.
        startHintTimer(shown || hintActive_ ? HintShortPause : HintPause, kHintShow);
    }
}

void TApplication::startHintTimer(int ms, int kind) {
    hintTimerKind_ = kind;
    SetTimer(Handle(), kHintTimer, static_cast<UINT>(std::max(1, ms)), nullptr);
}

void TApplication::stopHintTimer() {
    if (hintTimerKind_ && handle_ && IsWindow(handle_)) KillTimer(handle_, kHintTimer);
    hintTimerKind_ = 0;
}

void TApplication::hintTimerExpired() {
    const int kind = hintTimerKind_;
    stopHintTimer();
    if (kind == kHintShow && hintControl_) {
        POINT p;
        GetCursorPos(&p);
        ActivateHint(p);
    } else if (kind == kHintHide) {
        HideHint();
        hintActive_ = false;
    }
}

void TApplication::ActivateHint(TPoint cursorPos) {
    if (!hintControl_) return;
    THintInfo info;
    info.HintControl = hintControl_;
    info.HintPos = {cursorPos.x, cursorPos.y + 20};
    info.HintMaxWidth = Screen->Width();
    info.HintColor = HintColor;
    info.CursorRect = hintControl_->ClientRect();
    info.CursorPos = hintControl_->ScreenToClient(cursorPos);
    info.HideTimeout = HintHidePause;
    info.HintStr = GetShortHint(hintControl_->Hint());
    bool canShow = hintControl_->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (canShow && OnShowHint) OnShowHint(info.HintStr, canShow, info);
    hintCursorRect_ = info.CursorRect;
    if (!canShow || info.HintStr.empty()) {
        HideHint();
        return;
    }
    if (!hintWindow_) hintWindow_ = new THintWindow(this);
    hintWindow_->SetColor(info.HintColor);
    TRect r = hintWindow_->CalcHintRect(info.HintMaxWidth, info.HintStr);
    r = r.offset(info.HintPos.x, info.HintPos.y);
    // Keep the whole hint on the screen.
    if (r.right > Screen->Width()) r = r.offset(Screen->Width() - r.right, 0);
    if (r.bottom > Screen->Height()) r = r.offset(0, cursorPos.y - 4 - r.bottom);
    if (r.left < 0) r = r.offset(-r.left, 0);
    hintWindow_->ActivateHint(r, info.HintStr);
    hintActive_ = true;
    if (info.HideTimeout > 0) startHintTimer(info.HideTimeout, kHintHide);
}

void TApplication::HideHint() {
    if (hintWindow_ && hintWindow_->HandleAllocated()) ShowWindow(hintWindow_->Handle(), SW_HIDE);
}

void TApplication::CancelHint() {
    if (!hintControl_ && !hintTimerKind_ && !(hintWindow_ && hintWindow_->Shown())) return;
    stopHintTimer();
    HideHint();
    hintControl_ = nullptr;
    hintActive_ = false;
}

bool TApplication::isHintMsg(const MSG& msg) {
    if (!hintWindow_ || !hintWindow_->Shown()) return false;
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}
