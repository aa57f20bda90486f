// TWinControl: a control with a window of its own, its children, the keyboard and the paint cycle.
#include <algorithm>
#include <unordered_map>

#include "framework/ClassBuilder.h"
#include "framework/Controls.h"
#include "framework/Forms.h"

QUIZ_CLASS_INFO(TWinControl) {
    c.message(WM_PAINT, &TWinControl::WMPaint);
    c.message(WM_ERASEBKGND, &TWinControl::WMEraseBkgnd);
    c.message(WM_PRINTCLIENT, &TWinControl::WMPrintClient);
    c.message(WM_NCPAINT, &TWinControl::WMNCPaint);
    c.message(WM_SIZE, &TWinControl::WMSize);
    c.message(WM_MOVE, &TWinControl::WMMove);
    c.message(WM_SETCURSOR, &TWinControl::WMSetCursor);
    c.message(WM_SETFOCUS, &TWinControl::WMSetFocus);
    c.message(WM_KILLFOCUS, &TWinControl::WMKillFocus);
    c.message(WM_KEYDOWN, &TWinControl::WMKeyDown);
    c.message(WM_KEYUP, &TWinControl::WMKeyUp);
    c.message(WM_CHAR, &TWinControl::WMChar);
    c.message(WM_SYSKEYDOWN, &TWinControl::WMSysKeyDown);
    c.message(WM_SYSCHAR, &TWinControl::WMSysChar);
    c.message(WM_NCDESTROY, &TWinControl::WMNCDestroy);
    c.message(WM_SETTEXT, &TWinControl::WMSetText);
    c.message(WM_MOUSELEAVE, &TWinControl::WMMouseLeave);
    c.message(CM_SHOWINGCHANGED, &TWinControl::CMShowingChanged);
    c.message(CM_VISIBLECHANGED, &TWinControl::CMVisibleChanged);
    c.message(CM_ENABLEDCHANGED, &TWinControl::CMEnabledChanged);
    c.message(CM_COLORCHANGED, &TWinControl::CMColorChanged);
    c.message(CM_FONTCHANGED, &TWinControl::CMFontChanged);
    c.message(CM_SHOWHINTCHANGED, &TWinControl::CMShowHintChanged);
    c.message(CM_BIDIMODECHANGED, &TWinControl::CMBiDiModeChanged);
    c.message(CM_ENTER, &TWinControl::CMEnter);
    c.message(CM_EXIT, &TWinControl::CMExit);
    c.message(CM_FOCUSCHANGED, &TWinControl::CMFocusChanged);
    c.message(CM_DIALOGKEY, &TWinControl::CMDialogKey);
    c.message(CM_DIALOGCHAR, &TWinControl::CMDialogChar);
    c.message(CM_RECREATEWND, &TWinControl::CMRecreateWnd);
    c.message(CM_CURSORCHANGED, &TWinControl::CMCursorChanged);
}

namespace {

std::unordered_map<uint64_t, TWinControl*>& windowMap() {
    static std::unordered_map<uint64_t, TWinControl*> map;
    return map;
}

// The control whose window is being created: its first message binds the two.
TWinControl* creationControl = nullptr;

void moveWindowOrg(HDC dc, int dx, int dy) {
    POINT org;
    GetWindowOrgEx(dc, &org);
    SetWindowOrgEx(dc, org.x - dx, org.y - dy, nullptr);
}

}  // namespace

TWinControl* FindControl(HWND window) {
    if (!window) return nullptr;
    auto& map = windowMap();
    const auto it = map.find(window.v);
    return it == map.end() ? nullptr : it->second;
}

LRESULT ControlWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    TWinControl* control = FindControl(h);
    if (!control && creationControl) {
        control = creationControl;
        creationControl = nullptr;
        control->handle_ = h;
        windowMap()[h.v] = control;
    }
    if (!control) return DefWindowProcA(h, msg, wp, lp);
    TMessage m{msg, wp, lp, 0};
    control->MainWndProc(m);
    return m.Result;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(new TBrush) {
    brush_->SetColor(Color());
}

TWinControl::~TWinControl() {
    // Reached without Free: the window and the children still have to go.
    if (handle_) destroyWindowHandle();
    while (!winControls_.empty()) delete winControls_.back();
    while (!controls_.empty()) delete controls_.back();
}

void TWinControl::BeforeDestruction() {
    Destroying();
    if (parent_) RemoveFocus(true);
    if (handle_) DestroyHandle();
    // Children go with their parent, whoever owns them.
    while (ControlCount() > 0) {
        TControl* child = Controls(ControlCount() - 1);
        RemoveControl(child);
        child->Free();
    }
    TControl::BeforeDestruction();
}

// ---- Window -------------------------------------------------------------------------------------

bool TWinControl::HandleAllocated() const {
    return handle_ && IsWindow(handle_);
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded() {
    if (HandleAllocated()) return;
    if (handle_) {
        // The window went away behind our back (the window system was reset): forget it.
        windowMap().erase(handle_.v);
        handle_ = HWND();
        showing_ = false;
    }
    if (parent_) parent_->HandleNeeded();
    CreateHandle();
}

void TWinControl::SetParentWindow(HWND value) {
    if (parent_ || value == parentWindow_) return;
    if (HandleAllocated() && parentWindow_ && value)
        ::SetParent(handle_, value);
    else if (HandleAllocated())
        DestroyHandle();
    parentWindow_ = value;
    UpdateControlState();
}

void TWinControl::CreateParams(TCreateParams& p) {
    p = TCreateParams{};
    p.Caption = text_;
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle().Contains(csAcceptsControls)) {
        p.Style |= WS_CLIPCHILDREN;
        p.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (!Enabled()) p.Style |= WS_DISABLED;
    if (tabStop_) p.Style |= WS_TABSTOP;
    p.X = left_;
    p.Y = top_;
    p.Width = width_;
    p.Height = height_;
    // The parent's window as it is now; CreateWnd makes it first when there is none yet.
    p.WndParent = parent_ ? parent_->handle_ : parentWindow_;
    p.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    p.WindowClass.lpfnWndProc = DefWindowProcA;
    p.WindowClass.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    p.WinClassName = ClassName();
}

void TWinControl::CreateWindowHandle(const TCreateParams& p) {
    handle_ = CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                              p.Height, p.WndParent, HMENU(), HINSTANCE(), p.Param);
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    if (!p.WndParent && (p.Style & WS_CHILD)) {
        if (parent_) {
            p.WndParent = parent_->Handle();
        } else {
            throw EInvalidOperation("Control '%s' has no parent window", {Name()});
        }
    }
    defWndProc_ = p.WindowClass.lpfnWndProc;
    WNDCLASSA existing;
    const bool registered = GetClassInfoA(HINSTANCE(), p.WinClassName.c_str(), &existing) != 0;
    if (!registered || existing.lpfnWndProc != ControlWindowProc) {
        if (registered) UnregisterClassA(p.WinClassName.c_str(), HINSTANCE());
        WNDCLASSA wc = p.WindowClass;
        wc.lpfnWndProc = ControlWindowProc;
        wc.lpszClassName = p.WinClassName.c_str();
        if (!RegisterClassA(&wc)) throw EOutOfResources("Cannot register window class " + p.WinClassName);
    }
    creationControl = this;
    try {
        CreateWindowHandle(p);
    } catch (...) {
        creationControl = nullptr;
        throw;
    }
    creationControl = nullptr;
    if (!handle_ || !IsWindow(handle_)) {
        handle_ = HWND();
        throw EOutOfResources("Error creating window");
    }
    windowMap()[handle_.v] = this;
    UpdateBounds();
    Perform(WM_SETFONT, Font()->Handle().toParam(), 1);
}

void TWinControl::CreateHandle() {
    if (HandleAllocated()) return;
    CreateWnd();
    if (parent_) {
        // Stack the window in its place among the siblings that already have windows.
        HWND after = HWND_TOP;
        auto it = std::find(parent_->winControls_.begin(), parent_->winControls_.end(), this);
        if (it != parent_->winControls_.end())
            for (++it; it != parent_->winControls_.end(); ++it)
                if ((*it)->HandleAllocated()) {
                    after = (*it)->handle_;
                    break;
                }
        SetWindowPos(handle_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWinControl::DestroyWnd() {
    FreeDeviceContext(handle_);
    destroyWindowHandle();
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    for (TWinControl* w : std::vector<TWinControl*>(winControls_)) w->DestroyHandle();
    DestroyWnd();
}

void TWinControl::destroyWindowHandle() {
    const HWND h = handle_;
    SetControlState(ControlState() + TControlState{csDestroyingHandle});
    if (IsWindow(h)) DestroyWindow(h);
    SetControlState(ControlState() - TControlState{csDestroyingHandle});
    windowMap().erase(h.v);
    handle_ = HWND();
    showing_ = false;
}

void TWinControl::RecreateWnd() {
    if (HandleAllocated()) Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&) {
    const bool wasFocused = Focused();
    DestroyHandle();
    UpdateControlState();
    if (wasFocused && HandleAllocated()) ::SetFocus(handle_);
}

void TWinControl::MainWndProc(TMessage& m) {
    try {
        WindowProc(m);
    } catch (...) {
        if (Application) Application->HandleException(this);
    }
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
        case WM_SETFOCUS: {
            TCustomForm* form = GetParentForm(this);
            if (form && !form->SetFocusedControl(this)) return;
            break;
        }
        case WM_KILLFOCUS:
            if (ControlState().Contains(csFocusing)) return;
            break;
        case WM_NCHITTEST: {
            TControl::WndProc(m);
            if (m.Result == HTTRANSPARENT && HandleAllocated()) {
                const TPoint p = ScreenToClient({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
                if (ControlAtPos(p, false)) m.Result = HTCLIENT;
            }
            return;
        }
        case WM_CANCELMODE: {
            TControl* capture = GetCaptureControl();
            if (capture && capture->parent_ == this && GetCapture() == handle_) capture->Perform(WM_CANCELMODE);
            break;
        }
        default:
            if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL) {
                if (m.Msg == WM_MOUSEMOVE && HandleAllocated()) {
                    // Hear when the mouse leaves the window, and who is under it now.
                    TRACKMOUSEEVENT tme;
                    tme.dwFlags = TME_LEAVE;
                    tme.hwndTrack = handle_;
                    TrackMouseEvent(&tme);
                    UpdateMouseControl();
                }
                if (IsControlMouseMsg(m)) {
                    if (m.Result == 0 && HandleAllocated()) DefWindowProcA(handle_, m.Msg, m.WParam, m.LParam);
                    return;
                }
            }
            break;
    }
    TControl::WndProc(m);
}

bool TWinControl::IsControlMouseMsg(TMessage& m) {
    TControl* control = nullptr;
    if (HandleAllocated() && GetCapture() == handle_) {
        TControl* capture = GetCaptureControl();
        if (capture && capture != this && capture->parent_ == this) control = capture;
    } else {
        control = ControlAtPos({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}, false);
    }
    if (!control) return false;
    const int x = GET_X_LPARAM(m.LParam) - control->left_;
    const int y = GET_Y_LPARAM(m.LParam) - control->top_;
    m.Result = control->Perform(m.Msg, m.WParam, MAKELPARAM(x, y));
    return true;
}

void TWinControl::DefaultHandler(TMessage& m) {
    if (handle_ && defWndProc_) {
        m.Result = CallWindowProcA(defWndProc_, handle_, m.Msg, m.WParam, m.LParam);
        return;
    }
    TControl::DefaultHandler(m);
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent && parent != parent_) parentWindow_ = HWND();
    TControl::SetParent(parent);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (!CanResize(width, height)) return;
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    if (HandleAllocated() && !IsIconic(handle_)) {
        // The window reports its new place back (UpdateBounds) and lays its children out.
        SetWindowPos(handle_, HWND(), left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const bool resized = width != width_ || height != height_;
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        if (HandleAllocated()) {
            WINDOWPLACEMENT wp;
            GetWindowPlacement(handle_, &wp);
            wp.rcNormalPosition = BoundsRect();
            SetWindowPlacement(handle_, &wp);
        }
        if (resized) Realign();
    }
    RequestAlign();
}

void TWinControl::UpdateBounds() {
    if (!HandleAllocated()) return;
    RECT r;
    if (IsIconic(handle_)) {
        WINDOWPLACEMENT wp;
        GetWindowPlacement(handle_, &wp);
        r = wp.rcNormalPosition;
    } else {
        GetWindowRect(handle_, &r);
        if (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD) {
            POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            MapWindowPoints(HWND(), ::GetParent(handle_), corners, 2);
            r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        }
    }
    UpdateBoundsRect(r);
}

void TWinControl::UpdateBoundsRect(const TRect& r) {
    TControl::UpdateBoundsRect(r);
}

TPoint TWinControl::clientInset() const {
    TCreateParams p;
    const_cast<TWinControl*>(this)->CreateParams(p);
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
    return {-r.left, -r.top};
}

TRect TWinControl::ClientRect() const {
    if (HandleAllocated()) {
        RECT r;
        GetClientRect(handle_, &r);
        return r;
    }
    // No window yet: the frame the creation parameters ask for, taken off the bounds.
    TCreateParams p;
    const_cast<TWinControl*>(this)->CreateParams(p);
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
    return {0, 0, std::max(0, width_ - r.width()), std::max(0, height_ - r.height())};
}

TPoint TWinControl::ClientOrigin() const {
    if (HandleAllocated()) {
        POINT p{0, 0};
        ::ClientToScreen(handle_, &p);
        return p;
    }
    const TPoint own = TPoint{left_, top_} + clientInset();
    if (parent_) return parent_->ClientOrigin() + own;
    if (parentWindow_) {
        POINT p{0, 0};
        ::ClientToScreen(parentWindow_, &p);
        return p + own;
    }
    return own;
}

// ---- Showing ------------------------------------------------------------------------------------

void TWinControl::UpdateControlState() {
    const TWinControl* root = this;
    while (root->parent_) {
        root = root->parent_;
        if (!root->Showing()) return;
    }
    if (dynamic_cast<const TCustomForm*>(root) || root->parentWindow_) UpdateShowing();
}

void TWinControl::UpdateShowing() {
    const bool show = Visible() && !ControlState().Contains(csReadingState);
    if (show) {
        if (!HandleAllocated()) CreateHandle();
        for (TWinControl* w : std::vector<TWinControl*>(winControls_)) w->UpdateShowing();
    }
    if (HandleAllocated() && showing_ != show) {
        showing_ = show;
        try {
            Perform(CM_SHOWINGCHANGED);
        } catch (...) {
            showing_ = !show;
            throw;
        }
    }
}

void TWinControl::CMShowingChanged(TMessage&) {
    SetWindowPos(
        handle_, HWND(), 0, 0, 0, 0,
        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (showing_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage&) {
    if (!Visible() && parent_) RemoveFocus(false);
    UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage&) {
    if (!Enabled() && parent_) RemoveFocus(false);
    if (HandleAllocated()) {
        EnableWindow(handle_, Enabled() ? TRUE : FALSE);
        InvalidateRect(handle_, nullptr, TRUE);
    }
}

void TWinControl::CMColorChanged(TMessage& m) {
    InheritedMessage(m);
    brush_->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& m) {
    InheritedMessage(m);
    if (HandleAllocated()) Perform(WM_SETFONT, Font()->Handle().toParam(), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) {
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMBiDiModeChanged(TMessage&) {
    NotifyControls(CM_PARENTBIDIMODECHANGED);
}

void TWinControl::CMCursorChanged(TMessage&) {
    // A cursor change shows at once when the mouse is over the control.
    if (MouseControl() == this && HandleAllocated() && !GetCapture())
        SendMessageA(handle_, WM_SETCURSOR, handle_.toParam(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// ---- Children -----------------------------------------------------------------------------------

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) throw EListError("List index out of bounds (%d)", {index});
    const auto i = static_cast<size_t>(index);
    return i < controls_.size() ? controls_[i] : winControls_[i - controls_.size()];
}

void TWinControl::InsertControl(TControl* control) {
    if (!control || control->parent_ == this) return;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
    control->parent_ = this;
    auto* w = dynamic_cast<TWinControl*>(control);
    if (w) {
        winControls_.push_back(w);
        tabList_.push_back(w);
        // A window living elsewhere cannot be used here: it is made again under this one.
        if (w->HandleAllocated() && (!HandleAllocated() || ::GetParent(w->handle_) != handle_)) w->DestroyHandle();
    } else {
        controls_.push_back(control);
    }
    if (!control->ComponentState().Contains(csReading)) {
        control->Perform(CM_PARENTCOLORCHANGED);
        control->Perform(CM_PARENTFONTCHANGED);
        control->Perform(CM_PARENTSHOWHINTCHANGED);
        control->Perform(CM_PARENTBIDIMODECHANGED);
        if (w)
            w->UpdateControlState();
        else if (HandleAllocated())
            control->Invalidate();
        AlignControl(control);
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
    if (!control || control->parent_ != this) return;
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        w->RemoveFocus(true);
        w->DestroyHandle();
        winControls_.erase(std::remove(winControls_.begin(), winControls_.end(), w), winControls_.end());
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
    } else {
        if (HandleAllocated()) control->InvalidateControl(control->Visible(), false);
        controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    }
    control->parent_ = nullptr;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (!ComponentState().Contains(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    while (control && control != this) control = control->parent_;
    return control != nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    const auto hit = [&](TControl* c) {
        const TPoint p{pos.x - c->left_, pos.y - c->top_};
        return c->ClientRect().contains(p) && c->Visible() && (c->Enabled() || allowDisabled) &&
               c->Perform(CM_HITTEST, 0, MAKELPARAM(p.x, p.y)) != 0;
    };
    if (allowWinControls)
        for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
            if (hit(*it)) return *it;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& m) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->WindowProc) c->WindowProc(m);
        if (m.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage m{msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::DisableAlign() {
    ++alignLevel_;
}

void TWinControl::EnableAlign() {
    if (alignLevel_ > 0) --alignLevel_;
    if (alignLevel_ == 0 && ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* control) {
    if (ComponentState().Contains(csDestroying)) return;
    if (alignLevel_ != 0) {
        SetControlState(ControlState() + TControlState{csAlignmentNeeded});
        return;
    }
    DisableAlign();
    try {
        TRect r = ClientRect();
        AlignControls(control, r);
    } catch (...) {
        SetControlState(ControlState() - TControlState{csAlignmentNeeded});
        --alignLevel_;
        throw;
    }
    SetControlState(ControlState() - TControlState{csAlignmentNeeded});
    --alignLevel_;
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
    AdjustClientRect(rect);
    // Whether c1 goes before c2 when both take the same side.
    const auto before = [](const TControl* c1, const TControl* c2, TAlign a) {
        switch (a) {
            case alTop:
                return c1->Top() < c2->Top();
            case alBottom:
                return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
            case alLeft:
                return c1->Left() < c2->Left();
            case alRight:
                return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
            default:
                return false;
        }
    };
    std::vector<TControl*> list;
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        list.clear();
        // The control being placed keeps the position it was just given among its neighbours.
        if (control && control->Align() == a && control->Visible()) list.push_back(control);
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c == control || c->Align() != a || !c->Visible()) continue;
            size_t j = 0;
            while (j < list.size() && !before(c, list[j], a)) ++j;
            list.insert(list.begin() + static_cast<ptrdiff_t>(j), c);
        }
        for (TControl* c : list) {
            int w = rect.width(), h = rect.height();
            if (w < 0 || a == alLeft || a == alRight) w = c->Width();
            if (h < 0 || a == alTop || a == alBottom) h = c->Height();
            int x = rect.left, y = rect.top;
            switch (a) {
                case alTop:
                    rect.top += h;
                    break;
                case alBottom:
                    rect.bottom -= h;
                    y = rect.bottom;
                    break;
                case alLeft:
                    rect.left += w;
                    break;
                case alRight:
                    rect.right -= w;
                    x = rect.right;
                    break;
                default:
                    break;
            }
            c->SetBounds(x, y, w, h);
        }
    }
}

void TWinControl::ScrollBy(int dx, int dy) {
    const bool visible = HandleAllocated() && IsWindowVisible(handle_);
    if (visible) ScrollWindow(handle_, dx, dy, nullptr, nullptr);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->HandleAllocated()) {
            c->left_ += dx;
            c->top_ += dy;
        } else if (!visible) {
            SetWindowPos(w->handle_, HWND(), w->left_ + dx, w->top_ + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            // The window system moved the window with the pixels; take its new place.
            w->UpdateBounds();
        }
    }
    Realign();
}

void TWinControl::SetZOrder(bool topMost) {
    if (parent_) {
        auto& list = parent_->winControls_;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) {
            list.erase(it);
            if (topMost)
                list.push_back(this);
            else
                list.insert(list.begin(), this);
        }
    }
    if (HandleAllocated())
        SetWindowPos(handle_, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::Resize() {
    TControl::Resize();
}

// ---- Focus and tab order ------------------------------------------------------------------------

void TWinControl::SetTabStop(bool value) {
    if (value == tabStop_) return;
    tabStop_ = value;
    if (HandleAllocated()) {
        const LONG style = GetWindowLongA(handle_, GWL_STYLE);
        SetWindowLongA(handle_, GWL_STYLE,
                       value ? (style | static_cast<LONG>(WS_TABSTOP)) : (style & ~static_cast<LONG>(WS_TABSTOP)));
    }
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const {
    if (!parent_) return -1;
    const auto& list = parent_->tabList_;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    if (!parent_) return;
    auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    const int count = static_cast<int>(list.size());
    const int at = value < 0 || value > count ? count : value;
    list.insert(list.begin() + at, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), current);
    int start = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    int i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[static_cast<size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->parent_ == this)) return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    for (const TControl* c = this; c && c != form; c = c->parent_)
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    return HandleAllocated() && GetFocus() == handle_;
}

void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(this);
    else if (parentWindow_)
        ::SetFocus(Handle());
    else
        ValidParentForm(this);
}

void TWinControl::RemoveFocus(bool removing) {
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, removing);
}

void TWinControl::WMSetFocus(TMessage& m) {
    DefaultHandler(m);
}

void TWinControl::WMKillFocus(TMessage& m) {
    DefaultHandler(m);
}

void TWinControl::CMEnter(TMessage&) {
    DoEnter();
}

void TWinControl::CMExit(TMessage&) {
    DoExit();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::CMFocusChanged(TMessage& m) {
    Broadcast(m);
}

void TWinControl::CMDialogKey(TMessage& m) {
    Broadcast(m);
}

void TWinControl::CMDialogChar(TMessage& m) {
    Broadcast(m);
}

// ---- Keyboard -----------------------------------------------------------------------------------

bool TWinControl::DialogKey(TMessage& m) {
    const auto key = static_cast<int>(m.WParam);
    LRESULT mask = 0;
    switch (key) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
            mask = DLGC_WANTALLKEYS;
            break;
        default:
            return false;
    }
    if (Perform(CM_WANTSPECIALKEY, m.WParam, 0) != 0) return false;
    if (Perform(WM_GETDLGCODE, 0, 0) & mask) return false;
    TCustomForm* form = GetParentForm(this);
    return form && form->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0;
}

bool TWinControl::DialogChar(TMessage& m) {
    if (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) return false;
    TCustomForm* form = GetParentForm(this);
    return form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0;
}

bool TWinControl::DoKeyDown(TMessage& m) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyDown(m)) return true;
    if (!ControlStyle().Contains(csNoStdEvents)) {
        auto key = static_cast<WORD>(m.WParam);
        KeyDown(key, KeyDataToShiftState(m.LParam));
        m.WParam = key;
        if (key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& m) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyUp(m)) return true;
    if (!ControlStyle().Contains(csNoStdEvents)) {
        auto key = static_cast<WORD>(m.WParam);
        KeyUp(key, KeyDataToShiftState(m.LParam));
        m.WParam = key;
        if (key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& m) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyPress(m)) return true;
    if (!ControlStyle().Contains(csNoStdEvents)) {
        auto ch = static_cast<char>(m.WParam);
        KeyPress(ch);
        m.WParam = static_cast<uint8_t>(ch);
        if (ch == 0) return true;
    }
    return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::WMKeyDown(TMessage& m) {
    if (DialogKey(m)) return;
    if (!DoKeyDown(m)) DefaultHandler(m);
}

void TWinControl::WMSysKeyDown(TMessage& m) {
    if (!DoKeyDown(m)) DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
    if (!DoKeyUp(m)) DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
    if (DialogChar(m)) return;
    if (!DoKeyPress(m)) DefaultHandler(m);
}

void TWinControl::WMSysChar(TMessage& m) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) return;
    DefaultHandler(m);
}

// ---- Window messages ----------------------------------------------------------------------------

void TWinControl::WMSize(TMessage& m) {
    UpdateBounds();
    DefaultHandler(m);
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& m) {
    DefaultHandler(m);
    UpdateBounds();
}

void TWinControl::WMSetCursor(TMessage& m) {
    if (HWND::fromParam(m.WParam) == handle_ &&
        static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(m.LParam))) == HTCLIENT) {
        TCursor cursor = Screen->Cursor();
        if (cursor == crDefault) {
            POINT p;
            GetCursorPos(&p);
            if (TControl* c = ControlAtPos(ScreenToClient(p), false)) cursor = c->Cursor();
            if (cursor == crDefault) cursor = Cursor();
        }
        if (cursor != crDefault) {
            ::SetCursor(Screen->Cursors(cursor));
            m.Result = TRUE;
            return;
        }
    }
    DefaultHandler(m);
}

void TWinControl::WMNCDestroy(TMessage& m) {
    DefaultHandler(m);
    FreeDeviceContext(handle_);
    windowMap().erase(handle_.v);
    handle_ = HWND();
    showing_ = false;
}

void TWinControl::WMNCPaint(TMessage& m) {
    DefaultHandler(m);
}

void TWinControl::WMSetText(TMessage& m) {
    DefaultHandler(m);
    if (const char* text = reinterpret_cast<const char*>(m.LParam)) text_ = text;
}

void TWinControl::WMMouseLeave(TMessage& m) {
    DefaultHandler(m);
    UpdateMouseControl();
}

// ---- Painting -----------------------------------------------------------------------------------

void TWinControl::WMPaint(TMessage& m) {
    if (!doubleBuffered_ || m.WParam != 0) {
        PaintHandler(m);
        return;
    }
    // Compose the whole client area off screen, then show it in one copy.
    const TRect client = ClientRect();
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(handle_, &ps);
    const HDC memDc = CreateCompatibleDC(dc);
    const HBITMAP memBitmap = CreateCompatibleBitmap(dc, std::max(1, client.right), std::max(1, client.bottom));
    const HGDIOBJ old = SelectObject(memDc, memBitmap);
    try {
        Perform(WM_ERASEBKGND, memDc.toParam(), static_cast<LPARAM>(memDc.toParam()));
        TMessage inner{WM_PAINT, memDc.toParam(), 0, 0};
        PaintHandler(inner);
        BitBlt(dc, 0, 0, client.right, client.bottom, memDc, 0, 0, SRCCOPY);
    } catch (...) {
        SelectObject(memDc, old);
        DeleteDC(memDc);
        DeleteObject(memBitmap);
        EndPaint(handle_, &ps);
        throw;
    }
    SelectObject(memDc, old);
    DeleteDC(memDc);
    DeleteObject(memBitmap);
    EndPaint(handle_, &ps);
}

void TWinControl::PaintHandler(TMessage& m) {
    HDC dc = HDC::fromParam(m.WParam);
    PAINTSTRUCT ps;
    if (!dc) dc = BeginPaint(handle_, &ps);
    try {
        if (controls_.empty()) {
            PaintWindow(dc);
        } else {
            // Opaque windowless children cover their area: the control need not paint under them.
            const int saved = SaveDC(dc);
            int clip = SIMPLEREGION;
            for (TControl* c : controls_) {
                if (!c->Visible() || !c->ControlStyle().Contains(csOpaque)) continue;
                clip = ExcludeClipRect(dc, c->left_, c->top_, c->left_ + c->width_, c->top_ + c->height_);
                if (clip == NULLREGION) break;
            }
            if (clip != NULLREGION) PaintWindow(dc);
            RestoreDC(dc, saved);
        }
        PaintControls(dc, nullptr);
    } catch (...) {
        if (!m.WParam) EndPaint(handle_, &ps);
        throw;
    }
    if (!m.WParam) EndPaint(handle_, &ps);
}

void TWinControl::PaintWindow(HDC dc) {
    // A window of the framework's own classes has nothing to paint by default; a window class that
    // paints itself gets the context.
    if (defWndProc_ == DefWindowProcA) return;
    TMessage m{WM_PAINT, dc.toParam(), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    size_t i = 0;
    if (first) {
        const auto it = std::find(controls_.begin(), controls_.end(), first);
        i = it == controls_.end() ? controls_.size() : static_cast<size_t>(it - controls_.begin());
    }
    // The list may change while a child paints (a paint handler may hide a control).
    const std::vector<TControl*> list(controls_.begin() + static_cast<ptrdiff_t>(i), controls_.end());
    for (TControl* c : list) {
        if (std::find(controls_.begin(), controls_.end(), c) == controls_.end() || !c->Visible()) continue;
        const RECT bounds = c->BoundsRect();
        if (!RectVisible(dc, &bounds)) continue;
        if (ControlState().Contains(csPaintCopy)) c->SetControlState(c->ControlState() + TControlState{csPaintCopy});
        const int saved = SaveDC(dc);
        moveWindowOrg(dc, c->left_, c->top_);
        IntersectClipRect(dc, 0, 0, c->width_, c->height_);
        c->Perform(WM_PAINT, dc.toParam(), 0);
        RestoreDC(dc, saved);
        c->SetControlState(c->ControlState() - TControlState{csPaintCopy});
    }
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
    // Double-buffered controls erase into their off-screen image only (wParam == lParam there).
    if (!doubleBuffered_ || m.WParam == static_cast<WPARAM>(m.LParam)) {
        const RECT r = ClientRect();
        FillRect(HDC::fromParam(m.WParam), &r, brush_->Handle());
    }
    m.Result = 1;
}

void TWinControl::WMPrintClient(TMessage& m) {
    if ((m.LParam & PRF_CHECKVISIBLE) && !Visible()) {
        DefaultHandler(m);
        return;
    }
    const HDC dc = HDC::fromParam(m.WParam);
    const int saved = SaveDC(dc);
    TMessage paint{WM_PAINT, m.WParam, 0, 0};
    PaintHandler(paint);
    RestoreDC(dc, saved);
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    SetControlState(ControlState() + TControlState{csPaintCopy});
    const int saved = SaveDC(dc);
    moveWindowOrg(dc, x, y);
    IntersectClipRect(dc, 0, 0, width_, height_);
    if (HandleAllocated()) {
        RECT window, client;
        GetWindowRect(handle_, &window);
        GetClientRect(handle_, &client);
        if (window.width() != client.width() || window.height() != client.height()) {
            // The frame first, then the client area moved to its place within it.
            SendMessageA(handle_, WM_PRINT, dc.toParam(), PRF_NONCLIENT);
            POINT origin{0, 0};
            ::ClientToScreen(handle_, &origin);
            moveWindowOrg(dc, origin.x - window.left, origin.y - window.top);
            IntersectClipRect(dc, 0, 0, client.width(), client.height());
        }
    }
    Perform(WM_ERASEBKGND, dc.toParam(), 0);
    Perform(WM_PAINT, dc.toParam(), 0);
    for (TWinControl* w : std::vector<TWinControl*>(winControls_))
        if (w->Visible()) w->PaintTo(dc, w->left_, w->top_);
    RestoreDC(dc, saved);
    SetControlState(ControlState() - TControlState{csPaintCopy});
}

void TWinControl::Invalidate() {
    if (HandleAllocated()) InvalidateRect(handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update() {
    if (HandleAllocated()) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}
