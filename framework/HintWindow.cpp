// THintWindow: the small yellow window a hint shows in.
#include "framework/ClassBuilder.h"
#include "framework/Forms.h"

QUIZ_CLASS_INFO(THintWindow) {
    c.message(WM_NCHITTEST, &THintWindow::WMNCHitTest);
}

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetColor(clInfoBk);
    SetVisible(false);
    Canvas()->Font()->Assign(Screen->HintFont());
    Canvas()->Brush()->SetStyle(bsClear);
}

void THintWindow::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    p.Style = WS_POPUP | WS_BORDER;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    p.WndParent = Application ? Application->Handle() : HWND();
    p.WindowClass.style |= CS_SAVEBITS;
}

void THintWindow::WMNCHitTest(TMessage& m) {
    // The mouse goes through a hint to whatever is under it.
    m.Result = HTTRANSPARENT;
}

TRect THintWindow::CalcHintRect(int maxWidth, const AnsiString& hint) {
    TRect r{0, 0, std::max(1, maxWidth), 0};
    Canvas()->Font()->Assign(Screen->HintFont());
    Canvas()->DrawText(r, hint, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    r.right += 6;
    r.bottom += 2;
    return r;
}

void THintWindow::ActivateHint(TRect rect, const AnsiString& hint) {
    SetCaption(hint);
    // The frame adds a pixel on each side.
    rect.right += 2;
    rect.bottom += 2;
    SetBounds(rect.left, rect.top, rect.width(), rect.height());
    SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, rect.width(), rect.height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    Update();
}

bool THintWindow::Shown() const {
    return HandleAllocated() && IsWindowVisible(const_cast<THintWindow*>(this)->Handle());
}

void THintWindow::Paint() {
    TRect r = ClientRect();
    r.left += 2;
    r.top += 1;
    Canvas()->Font()->SetColor(Screen->HintFont()->Color());
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->DrawText(r, Caption(), DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}
