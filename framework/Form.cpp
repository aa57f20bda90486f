// TCustomForm: the window's look and place, its life events, focus inside it, close and modal runs.
#include "framework/ClassBuilder.h"
#include "framework/Forms.h"

QUIZ_CLASS_INFO(TCustomForm) {
    c.message(WM_PAINT, &TCustomForm::WMPaint);
    c.message(WM_CLOSE, &TCustomForm::WMClose);
    c.message(WM_ACTIVATE, &TCustomForm::WMActivate);
    c.message(WM_SIZE, &TCustomForm::WMSize);
    c.message(WM_SYSCOMMAND, &TCustomForm::WMSysCommand);
    c.message(WM_GETMINMAXINFO, &TCustomForm::WMGetMinMaxInfo);
    c.message(CM_ACTIVATE, &TCustomForm::CMActivate);
    c.message(CM_DEACTIVATE, &TCustomForm::CMDeactivate);
    c.message(CM_SHOWINGCHANGED, &TCustomForm::CMShowingChanged);
    c.message(CM_DIALOGKEY, &TCustomForm::CMDialogKey);
    c.message(CM_RELEASE, &TCustomForm::CMRelease);
    c.message(WM_NEXTDLGCTL, &TCustomForm::WMNextDlgCtl);
}

QUIZ_CLASS_INFO(TForm) {
    c.property("Left", &TForm::Left, &TForm::SetLeft);
    c.property("Top", &TForm::Top, &TForm::SetTop);
    c.property("Width", &TForm::Width, &TForm::SetWidth);
    c.property("Height", &TForm::Height, &TForm::SetHeight);
    c.property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
    c.property("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll).defaultValue(true);
    c.property("BiDiMode", &TForm::BiDiMode, &TForm::SetBiDiMode).defaultValue(bdLeftToRight);
    c.property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
        .defaultValue(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    c.property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).defaultValue(bsSizeable);
    c.property("Caption", &TForm::Caption, &TForm::SetCaption);
    c.property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
    c.property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
    c.color("Color", &TForm::Color, &TForm::SetColor).defaultValue(clBtnFace);
    c.property("Cursor", &TForm::Cursor, &TForm::SetCursor).idents(CursorIdents()).defaultValue(crDefault);
    c.property("Enabled", &TForm::Enabled, &TForm::SetEnabled).defaultValue(true);
    c.property("Font", &TForm::Font, &TForm::SetFont);
    c.property("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).defaultValue(fsNormal);
    c.property("HelpContext", &TForm::HelpContext, &TForm::SetHelpContext).defaultValue(0);
    c.property("Hint", &TForm::Hint, &TForm::SetHint);
    c.property("HorzScrollBar", &TForm::HorzScrollBar, &TForm::SetHorzScrollBar);
    c.property("Icon", &TForm::Icon, &TForm::SetIcon);
    c.property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).defaultValue(false);
    c.property("ParentBiDiMode", &TForm::ParentBiDiMode, &TForm::SetParentBiDiMode).defaultValue(true);
    c.property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch);
    c.property("Position", &TForm::Position, &TForm::SetPosition).defaultValue(poDesigned);
    c.property("Scaled", &TForm::Scaled, &TForm::SetScaled).defaultValue(true);
    c.property("ShowHint", &TForm::ShowHint, &TForm::SetShowHint).defaultValue(false);
    c.property("VertScrollBar", &TForm::VertScrollBar, &TForm::SetVertScrollBar);
    c.property("Visible", &TForm::Visible, &TForm::SetVisible).defaultValue(false);
    c.property("WindowState", &TForm::WindowState, &TForm::SetWindowState).defaultValue(wsNormal);
    c.property("OnActivate", &TForm::OnActivate, &TForm::OnActivate);
    c.property("OnClick", &TForm::OnClick, &TForm::OnClick);
    c.property("OnClose", &TForm::OnClose, &TForm::OnClose);
    c.property("OnCloseQuery", &TForm::OnCloseQuery, &TForm::OnCloseQuery);
    c.property("OnCreate", &TForm::OnCreate, &TForm::OnCreate);
    c.property("OnDblClick", &TForm::OnDblClick, &TForm::OnDblClick);
    c.property("OnDeactivate", &TForm::OnDeactivate, &TForm::OnDeactivate);
    c.property("OnDestroy", &TForm::OnDestroy, &TForm::OnDestroy);
    c.property("OnHide", &TForm::OnHide, &TForm::OnHide);
    c.property("OnKeyDown", &TForm::OnKeyDown, &TForm::OnKeyDown);
    c.property("OnKeyPress", &TForm::OnKeyPress, &TForm::OnKeyPress);
    c.property("OnKeyUp", &TForm::OnKeyUp, &TForm::OnKeyUp);
    c.property("OnMouseDown", &TForm::OnMouseDown, &TForm::OnMouseDown);
    c.property("OnMouseMove", &TForm::OnMouseMove, &TForm::OnMouseMove);
    c.property("OnMouseUp", &TForm::OnMouseUp, &TForm::OnMouseUp);
    c.property("OnPaint", &TForm::OnPaint, &TForm::OnPaint);
    c.property("OnResize", &TForm::OnResize, &TForm::OnResize);
    c.property("OnShow", &TForm::OnShow, &TForm::OnShow);
}

TCustomForm::TCustomForm(TComponent* owner)
    : TScrollingWinControl(owner), icon_(new TIcon), canvas_(new TControlCanvas) {
    static_cast<TControlCanvas*>(canvas_.get())->SetControl(this);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    formState_.Include(fsCreating);
    left_ = 0;
    top_ = 0;
    width_ = 320;
    height_ = 240;
    // A form is hidden until shown, has no parent to take colour and font from, and scrolls.
    SetVisible(false);
    SetParentColor(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetAutoScroll(true);
    if (Screen) Screen->addForm(this);
}

TCustomForm::~TCustomForm() {
    if (Screen) Screen->removeForm(this);
    if (Application) Application->FormDestroyed(this);
}

void TCustomForm::AfterConstruction() {
    if (created_) return;
    created_ = true;
    formState_.Exclude(fsCreating);
    DoCreate();
}

TCustomForm* TCustomForm::CreateFromClass(TClass cls, TComponent* owner, HWND parentWindow) {
    if (!cls || !cls->InheritsFrom(&TCustomForm::StaticClass()))
        throw EInvalidOperation("%s is not a form class", {cls ? cls->Name : AnsiString("nil")});
    auto* form = dynamic_cast<TCustomForm*>(cls->Create(owner));
    if (!form) throw EInvalidOperation("Cannot create a form of class %s", {cls->Name});
    if (parentWindow) form->SetParentWindow(parentWindow);
    form->AfterConstruction();
    return form;
}

void TCustomForm::BeforeDestruction() {
    Destroying();
    if (Screen) {
        auto& saved = Screen->savedFocusedForms_;
        saved.erase(std::remove(saved.begin(), saved.end(), this), saved.end());
    }
    if (formStyle_ != fsMDIChild && Visible() && HandleAllocated()) {
        try {
            SetVisible(false);
        } catch (...) {
            if (Application) Application->HandleException(this);
        }
    }
    DoDestroy();
    if (Application) Application->FormDestroyed(this);
    TScrollingWinControl::BeforeDestruction();
    if (Screen) Screen->removeForm(this);
}

void TCustomForm::DoCreate() {
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (...) {
        // A failure while the form is made is reported; the form stays as far as it got.
        if (Application) Application->HandleException(this);
    }
}

void TCustomForm::DoDestroy() {
    if (!OnDestroy) return;
    try {
        OnDestroy(this);
    } catch (...) {
        if (Application) Application->HandleException(this);
    }
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

// ---- Window -------------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& p) {
    TScrollingWinControl::CreateParams(p);
    const bool topLevel = !Parent() && !ParentWindow();
    if (topLevel) {
        p.WndParent = Application ? Application->Handle() : HWND();
        p.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
    }
    p.WindowClass.style = CS_DBLCLKS;
    if (position_ == poDefault || position_ == poDefaultPosOnly) p.X = p.Y = CW_USEDEFAULT;
    TBorderIcons icons = borderIcons_;
    TFormBorderStyle style = borderStyle_;
    switch (style) {
        case bsNone:
            if (topLevel) p.Style |= WS_POPUP;
            icons = {};
            break;
        case bsSingle:
        case bsToolWindow:
            p.Style |= WS_CAPTION | WS_BORDER;
            break;
        case bsSizeable:
        case bsSizeToolWin:
            p.Style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case bsDialog:
            p.Style |= WS_POPUP | WS_CAPTION;
            p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            icons = icons * TBorderIcons{biSystemMenu, biHelp};
            p.WindowClass.style |= CS_SAVEBITS;
            break;
    }
    if (style == bsToolWindow || style == bsSizeToolWin) p.ExStyle |= WS_EX_TOOLWINDOW;
    if (style == bsSingle || style == bsSizeable || style == bsNone) {
        // On a child window these bits mean tab stop and group: only top-level forms get boxes.
        if (topLevel) {
            if (icons.Contains(biMinimize)) p.Style |= WS_MINIMIZEBOX;
            if (icons.Contains(biMaximize)) p.Style |= WS_MAXIMIZEBOX;
        }
        if (windowState_ == wsMinimized)
            p.Style |= WS_MINIMIZE;
        else if (windowState_ == wsMaximized)
            p.Style |= WS_MAXIMIZE;
    }
    if (icons.Contains(biSystemMenu) && topLevel) p.Style |= WS_SYSMENU;
    if (icons.Contains(biHelp)) p.ExStyle |= WS_EX_CONTEXTHELP;
    if (formStyle_ == fsStayOnTop && topLevel) p.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    if (formStyle_ == fsStayOnTop && !Parent())
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == borderStyle_) return;
    // The client size stays what it was; the window grows or shrinks by the frame.
    const TRect client = ClientRect();
    borderStyle_ = value;
    RecreateWnd();
    SetClientSize(client.width(), client.height());
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
    if (value == borderIcons_) return;
    borderIcons_ = value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (value == formStyle_) return;
    formStyle_ = value;
    RecreateWnd();
}

TWindowState TCustomForm::WindowState() const {
    return windowState_;
}

void TCustomForm::SetWindowState(TWindowState value) {
    if (value == windowState_) return;
    windowState_ = value;
    if (HandleAllocated() && Showing()) {
        static constexpr int kCommands[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
        ShowWindow(Handle(), kCommands[value]);
    }
}

void TCustomForm::centerOn(const TRect& area) {
    int x = area.left + (area.width() - Width()) / 2;
    int y = area.top + (area.height() - Height()) / 2;
    x = std::max(x, Screen ? Screen->DesktopLeft() : 0);
    y = std::max(y, Screen ? Screen->DesktopTop() : 0);
    SetBounds(x, y, Width(), Height());
}

void TCustomForm::CenterOnScreen() {
    centerOn({0, 0, Screen->Width(), Screen->Height()});
}

void TCustomForm::CMShowingChanged(TMessage& m) {
    if (formState_.Contains(fsShowing)) throw EInvalidOperation("Cannot change Visible in OnShow or OnHide");
    formState_.Include(fsShowing);
    try {
        if (Showing()) {
            if (!created_) AfterConstruction();
            try {
                DoShow();
            } catch (...) {
                if (Application) Application->HandleException(this);
            }
            if (!Parent()) {
                if (position_ == poScreenCenter) {
                    CenterOnScreen();
                } else if (position_ == poDesktopCenter) {
                    centerOn({Screen->DesktopLeft(), Screen->DesktopTop(),
                              Screen->DesktopLeft() + Screen->DesktopWidth(),
                              Screen->DesktopTop() + Screen->DesktopHeight()});
                } else if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
                    TCustomForm* center = Application ? Application->MainForm() : nullptr;
                    if (position_ == poOwnerFormCenter)
                        if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) center = owner;
                    if (center && center != this)
                        centerOn(center->BoundsRect());
                    else
                        CenterOnScreen();
                }
                static constexpr int kCommands[] = {SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
                ShowWindow(Handle(), kCommands[windowState_]);
            } else {
                InheritedMessage(m);
            }
        } else {
            try {
                DoHide();
            } catch (...) {
                if (Application) Application->HandleException(this);
            }
            if (!Parent())
                ShowWindow(Handle(), SW_HIDE);
            else
                InheritedMessage(m);
        }
    } catch (...) {
        formState_.Exclude(fsShowing);
        throw;
    }
    formState_.Exclude(fsShowing);
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
}

// ---- Messages -----------------------------------------------------------------------------------

void TCustomForm::WMPaint(TMessage& m) {
    if (HandleAllocated() && IsIconic(Handle())) {
        DefaultHandler(m);
        return;
    }
    TCustomPaintScope painting(this);
    InheritedMessage(m);
}

void TCustomForm::PaintWindow(HDC dc) {
    static_cast<TControlCanvas*>(canvas_.get())->PaintInto(dc, [this] { Paint(); });
}

void TCustomForm::WMClose(TMessage&) {
    Close();
}

void TCustomForm::WMActivate(TMessage& m) {
    SetActive(LOWORD(m.WParam) != WA_INACTIVE);
}

void TCustomForm::WMSize(TMessage& m) {
    InheritedMessage(m);
    if (!HandleAllocated()) return;
    if (m.WParam == SIZE_MINIMIZED)
        windowState_ = wsMinimized;
    else if (m.WParam == SIZE_MAXIMIZED)
        windowState_ = wsMaximized;
    else if (m.WParam == SIZE_RESTORED)
        windowState_ = wsNormal;
}

void TCustomForm::WMSysCommand(TMessage& m) {
    // Minimising the main form minimises the application.
    if ((m.WParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
        Application->Minimize();
        return;
    }
    DefaultHandler(m);
}

void TCustomForm::WMGetMinMaxInfo(TMessage& m) {
    DefaultHandler(m);
}

void TCustomForm::CMActivate(TMessage&) {
    Activate();
}

void TCustomForm::CMDeactivate(TMessage&) {
    Deactivate();
}

void TCustomForm::CMRelease(TMessage&) {
    Free();
}

void TCustomForm::WMNextDlgCtl(TMessage& m) {
    // lParam set: wParam is the window to focus; otherwise the next (wParam 0) or previous tab stop.
    if (LOWORD(static_cast<uintptr_t>(m.LParam))) {
        if (const HWND target = HWND::fromParam(m.WParam); IsWindow(target)) ::SetFocus(target);
    } else {
        SelectNext(activeControl_, m.WParam == 0, true);
    }
}

void TCustomForm::CMDialogKey(TMessage& m) {
    if (GetKeyState(VK_MENU) >= 0) {
        switch (static_cast<int>(m.WParam)) {
            case VK_TAB:
                if (GetKeyState(VK_CONTROL) >= 0) {
                    SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
                    m.Result = 1;
                    return;
                }
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                if (activeControl_ && activeControl_->Parent()) {
                    activeControl_->Parent()->SelectNext(activeControl_, m.WParam == VK_RIGHT || m.WParam == VK_DOWN,
                                                         false);
                    m.Result = 1;
                }
                return;
            default:
                break;
        }
    }
    InheritedMessage(m);
}

// ---- Focus --------------------------------------------------------------------------------------

void TCustomForm::SetActive(bool value) {
    active_ = value;
    if (!value) return;
    if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    HWND focus;
    if (activeControl_ && activeControl_->CanFocus())
        focus = activeControl_->Handle();
    else
        focus = Handle();
    if (focus && !IsIconic(Handle())) ::SetFocus(focus);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_) return;
    if (control && (control == this || GetParentForm(control) != this ||
                    (!ComponentState().Contains(csLoading) && !control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    if (!ComponentState().Contains(csLoading) && active_) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    const bool wasActive = active_;
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

void TCustomForm::SetFocus() {
    if (active_) return;
    if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    SetWindowFocus();
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    if (removing && control->ContainsControl(focusedControl_)) focusedControl_ = control->Parent();
    if (control->ContainsControl(activeControl_)) activeControl_ = nullptr;
    // The screen's active control may sit in a form embedded in another one, which names it too:
    // a control going away must not stay behind there either.
    if (removing && Screen && control->ContainsControl(Screen->activeControl_)) Screen->activeControl_ = nullptr;
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    ++focusCount_;
    activeControl_ = control != this ? control : nullptr;
    if (Screen) Screen->setActive(this, control);
    if (control->ControlState().Contains(csFocusing)) return false;
    control->SetControlState(control->ControlState() + TControlState{csFocusing});
    // Each notification may move the focus again; then the rest of this round is void.
    const auto sendFocus = [this](TWinControl* target, UINT msg) {
        const int count = focusCount_;
        if (target->HandleAllocated()) SendMessageA(target->Handle(), msg, 0, 0);
        return focusCount_ == count;
    };
    bool ok = true;
    try {
        if (Screen && Screen->focusedForm_ != this) {
            if (TCustomForm* old = Screen->focusedForm_) {
                Screen->focusedForm_ = nullptr;
                ok = sendFocus(old, CM_DEACTIVATE);
            }
            if (ok) {
                Screen->focusedForm_ = this;
                ok = sendFocus(this, CM_ACTIVATE);
            }
        }
        if (ok) {
            if (!focusedControl_) focusedControl_ = this;
            if (focusedControl_ != control) {
                while (ok && focusedControl_ && !focusedControl_->ContainsControl(control)) {
                    TWinControl* leaving = focusedControl_;
                    focusedControl_ = focusedControl_->Parent();
                    ok = sendFocus(leaving, CM_EXIT);
                }
                while (ok && focusedControl_ != control) {
                    TWinControl* entering = control;
                    while (entering->Parent() != focusedControl_) entering = entering->Parent();
                    focusedControl_ = entering;
                    ok = sendFocus(entering, CM_ENTER);
                }
                if (ok) {
                    for (TWinControl* p = control->Parent(); p; p = p->Parent())
                        if (auto* s = dynamic_cast<TScrollingWinControl*>(p); s && s->AutoScroll())
                            s->ScrollInView(control);
                    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
                }
            }
        }
    } catch (...) {
        control->SetControlState(control->ControlState() - TControlState{csFocusing});
        throw;
    }
    control->SetControlState(control->ControlState() - TControlState{csFocusing});
    return ok;
}

// ---- Closing ------------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (formState_.Contains(fsModal)) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        SetVisible(false);
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release() {
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CloseModal() {
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            modalResult_ = mrNone;
        else if (action == caFree)
            Release();
    } catch (...) {
        modalResult_ = mrNone;
        if (Application) Application->HandleException(this);
    }
}

namespace {

// The top-level windows a modal form disables while it runs, given back afterwards.
std::vector<HWND> disableTaskWindows(HWND except) {
    std::vector<HWND> all, disabled;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    for (HWND h : all) {
        if (h == except || !IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
        EnableWindow(h, FALSE);
        disabled.push_back(h);
    }
    return disabled;
}

void enableTaskWindows(const std::vector<HWND>& windows) {
    for (HWND h : windows)
        if (IsWindow(h)) EnableWindow(h, TRUE);
}

}  // namespace

int TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || formState_.Contains(fsModal) || formStyle_ == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (const HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    formState_.Include(fsModal);
    const HWND activeWindow = GetActiveWindow();
    TCustomForm* savedFocus = Screen->focusedForm_;
    Screen->savedFocusedForms_.insert(Screen->savedFocusedForms_.begin(), savedFocus);
    Screen->focusedForm_ = this;
    const TCursor savedCursor = Screen->Cursor();
    Screen->SetCursor(crDefault);
    const std::vector<HWND> disabled = disableTaskWindows(Handle());
    int result = mrNone;
    const auto restore = [&] {
        enableTaskWindows(disabled);
        auto& saved = Screen->savedFocusedForms_;
        TCustomForm* back = nullptr;
        if (!saved.empty()) {
            back = saved.front();
            saved.erase(saved.begin());
        }
        if (Screen->focusedForm_ == this || !Screen->focusedForm_) Screen->focusedForm_ = back;
        if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
        Screen->SetCursor(savedCursor);
        formState_.Exclude(fsModal);
    };
    try {
        Show();
        try {
            SendMessageA(Handle(), CM_ACTIVATE, 0, 0);
            modalResult_ = mrNone;
            do {
                Application->HandleMessage();
                if (Application->Terminated())
                    modalResult_ = mrCancel;
                else if (modalResult_ != mrNone)
                    CloseModal();
            } while (modalResult_ == mrNone);
            result = modalResult_;
            if (HandleAllocated()) SendMessageA(Handle(), CM_DEACTIVATE, 0, 0);
        } catch (...) {
            SetVisible(false);
            throw;
        }
        SetVisible(false);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}
