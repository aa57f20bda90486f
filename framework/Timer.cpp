// TTimer: OnTimer every Interval milliseconds, from the message loop.
#include "framework/ClassBuilder.h"
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/UtilityWindow.h"

QUIZ_CLASS_INFO(TTimer) {
    c.property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).defaultValue(true);
    c.property("Interval", &TTimer::Interval, &TTimer::SetInterval).defaultValue(1000);
    c.property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

namespace {
constexpr UINT_PTR kTimerId = 1;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (window_) DeallocateHWnd(window_);
}

void TTimer::BeforeDestruction() {
    enabled_ = false;
    if (window_) {
        DeallocateHWnd(window_);
        window_ = HWND();
    }
    TComponent::BeforeDestruction();
}

void TTimer::updateTimer() {
    if (window_ && IsWindow(window_)) KillTimer(window_, kTimerId);
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    if (interval_ == 0 || !enabled_ || !onTimer_) return;
    // A window that went away with the window system is made again.
    if (!window_ || !IsWindow(window_)) window_ = AllocateHWnd(TWndMethod(this, &TTimer::WndProc));
    if (!SetTimer(window_, kTimerId, interval_, nullptr)) throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    updateTimer();
}

void TTimer::SetInterval(unsigned value) {
    if (value == interval_) return;
    interval_ = value;
    updateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
    onTimer_ = std::move(value);
    updateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    updateTimer();
}

void TTimer::Timer() {
    if (onTimer_) onTimer_(this);
}

void TTimer::WndProc(TMessage& m) {
    if (m.Msg == WM_TIMER) {
        try {
            Timer();
        } catch (...) {
            if (Application) Application->HandleException(this);
        }
        return;
    }
    m.Result = DefWindowProcA(window_, m.Msg, m.WParam, m.LParam);
}
