// TControl: bounds, look, mouse messages and the message path every control shares.
#include "framework/ClassBuilder.h"
#include "framework/Controls.h"
#include "framework/Forms.h"

QUIZ_CLASS_INFO(TControl) {
    c.message(WM_LBUTTONDOWN, &TControl::WMLButtonDown);
    c.message(WM_LBUTTONUP, &TControl::WMLButtonUp);
    c.message(WM_LBUTTONDBLCLK, &TControl::WMLButtonDblClk);
    c.message(WM_RBUTTONDOWN, &TControl::WMRButtonDown);
    c.message(WM_RBUTTONUP, &TControl::WMRButtonUp);
    c.message(WM_RBUTTONDBLCLK, &TControl::WMRButtonDblClk);
    c.message(WM_MBUTTONDOWN, &TControl::WMMButtonDown);
    c.message(WM_MBUTTONUP, &TControl::WMMButtonUp);
    c.message(WM_MBUTTONDBLCLK, &TControl::WMMButtonDblClk);
    c.message(WM_MOUSEMOVE, &TControl::WMMouseMove);
    c.message(WM_CANCELMODE, &TControl::WMCancelMode);
    c.message(CM_VISIBLECHANGED, &TControl::CMVisibleChanged);
    c.message(CM_ENABLEDCHANGED, &TControl::CMEnabledChanged);
    c.message(CM_FONTCHANGED, &TControl::CMFontChanged);
    c.message(CM_COLORCHANGED, &TControl::CMColorChanged);
    c.message(CM_PARENTFONTCHANGED, &TControl::CMParentFontChanged);
    c.message(CM_PARENTCOLORCHANGED, &TControl::CMParentColorChanged);
    c.message(CM_PARENTSHOWHINTCHANGED, &TControl::CMParentShowHintChanged);
    c.message(CM_PARENTBIDIMODECHANGED, &TControl::CMParentBiDiModeChanged);
    c.message(CM_HITTEST, &TControl::CMHitTest);
    c.message(CM_MOUSEENTER, &TControl::CMMouseEnter);
    c.message(CM_MOUSELEAVE, &TControl::CMMouseLeave);

    c.property("Left", &TControl::Left, &TControl::SetLeft);
    c.property("Top", &TControl::Top, &TControl::SetTop);
    c.property("Width", &TControl::Width, &TControl::SetWidth);
    c.property("Height", &TControl::Height, &TControl::SetHeight);
    c.property("Cursor", &TControl::Cursor, &TControl::SetCursor)
        .idents(CursorIdents())
        .typeName("TCursor")
        .defaultValue(crDefault);
    c.property("Hint", &TControl::Hint, &TControl::SetHint);
    c.property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).defaultValue(0);
}

const TIdentMap& CursorIdents() {
    static const TIdentMap map("TCursor", {{crDefault, "crDefault"},
                                           {crArrow, "crArrow"},
                                           {crCross, "crCross"},
                                           {crIBeam, "crIBeam"},
                                           {crSizeNESW, "crSizeNESW"},
                                           {crSizeNS, "crSizeNS"},
                                           {crSizeNWSE, "crSizeNWSE"},
                                           {crSizeWE, "crSizeWE"},
                                           {crUpArrow, "crUpArrow"},
                                           {crHourGlass, "crHourGlass"},
                                           {crDrag, "crDrag"},
                                           {crNoDrop, "crNoDrop"},
                                           {crHSplit, "crHSplit"},
                                           {crVSplit, "crVSplit"},
                                           {crMultiDrag, "crMultiDrag"},
                                           {crSQLWait, "crSQLWait"},
                                           {crNo, "crNo"},
                                           {crAppStart, "crAppStart"},
                                           {crHelp, "crHelp"},
                                           {crHandPoint, "crHandPoint"},
                                           {crSizeAll, "crSizeAll"},
                                           {crNone, "crNone"}});
    return map;
}

TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (keyData & KF_ALTDOWN_BIT) s.Include(ssAlt);
    return s;
}

TShiftState GetShiftState() {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    if (GetKeyState(VK_LBUTTON) < 0) s.Include(ssLeft);
    if (GetKeyState(VK_RBUTTON) < 0) s.Include(ssRight);
    if (GetKeyState(VK_MBUTTON) < 0) s.Include(ssMiddle);
    return s;
}

TControl::TControl(TComponent* owner) : TComponent(owner), font_(new TFont) {
    WindowProc = TWndMethod(this, &TControl::WndProc);
    font_->OnChange = TNotifyEvent(this, &TControl::FontChanged);
    controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

TControl::~TControl() {
    // Reached without Free (a plain delete): leave the parent at least.
    if (parent_) parent_->RemoveControl(this);
}

void TControl::BeforeDestruction() {
    Destroying();
    ControlDestroyed(this);
    SetParent(nullptr);
    TComponent::BeforeDestruction();
}

// ---- Parent and place ---------------------------------------------------------------------------

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

void TControl::SetParentComponent(TComponent* value) {
    if (auto* w = dynamic_cast<TWinControl*>(value))
        SetParent(w);
    else if (!value)
        SetParent(nullptr);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (!CanResize(width, height)) return;
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    InvalidateControl(visible_, false);
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    RequestAlign();
    if (resized && !ComponentState().Contains(csLoading)) Resize();
}

void TControl::UpdateBoundsRect(const TRect& r) {
    left_ = r.left;
    top_ = r.top;
    width_ = r.width();
    height_ = r.height();
}

TRect TControl::ClientRect() const {
    return {0, 0, width_, height_};
}

void TControl::SetClientSize(int width, int height) {
    const TRect client = ClientRect();
    SetBounds(left_, top_, width_ - client.width() + width, height_ - client.height() + height);
}

TPoint TControl::ClientOrigin() const {
    const TPoint own{left_, top_};
    return parent_ ? parent_->ClientOrigin() + own : own;
}

TPoint TControl::ClientToScreen(TPoint p) const {
    return p + ClientOrigin();
}

TPoint TControl::ScreenToClient(TPoint p) const {
    return p - ClientOrigin();
}

TPoint TControl::ClientToParent(TPoint p, const TWinControl* parent) const {
    if (!parent) parent = parent_;
    if (!parent) throw EInvalidOperation("Control '%s' has no parent window", {Name()});
    return p + ClientOrigin() - parent->ClientOrigin();
}

TPoint TControl::ParentToClient(TPoint p, const TWinControl* parent) const {
    if (!parent) parent = parent_;
    if (!parent) throw EInvalidOperation("Control '%s' has no parent window", {Name()});
    return p - ClientOrigin() + parent->ClientOrigin();
}

void TControl::SetAlign(TAlign value) {
    if (value == align_) return;
    const TAlign old = align_;
    align_ = value;
    // A control that stops being aligned keeps the size it had; one that starts is laid out.
    if (old != alNone || value != alNone) RequestAlign();
}

void TControl::RequestAlign() {
    if (parent_) parent_->AlignControl(this);
}

// ---- Look ---------------------------------------------------------------------------------------

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    VisibleChanging();
    visible_ = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
    RequestAlign();
}

void TControl::Show() {
    SetVisible(true);
}

void TControl::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    parentColor_ = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == parentColor_) return;
    parentColor_ = value;
    if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontChanged(TObject*) {
    parentFont_ = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == parentFont_) return;
    parentFont_ = value;
    if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCursor(TCursor value) {
    if (value == cursor_) return;
    cursor_ = value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool value) {
    if (value == showHint_) return;
    showHint_ = value;
    parentShowHint_ = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == parentShowHint_) return;
    parentShowHint_ = value;
    if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value) {
    if (value == biDiMode_) return;
    biDiMode_ = value;
    parentBiDiMode_ = false;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value) {
    if (value == parentBiDiMode_) return;
    parentBiDiMode_ = value;
    if (parent_ && !ComponentState().Contains(csReading)) Perform(CM_PARENTBIDIMODECHANGED);
}

void TControl::SetText(const AnsiString& value) {
    if (value == GetText()) return;
    text_ = value;
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
        SetWindowTextA(w->handle_, value.c_str());
    Perform(CM_TEXTCHANGED);
}

void TControl::SetName(const AnsiString& name) {
    const bool followName =
        controlStyle_.Contains(csSetCaption) && !ComponentState().Contains(csLoading) && Name() == GetText() &&
        !(Owner() && dynamic_cast<TControl*>(Owner()) && Owner()->ComponentState().Contains(csLoading));
    TComponent::SetName(name);
    if (followName) SetText(name);
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (parent_) {
        if (parentColor_) Perform(CM_PARENTCOLORCHANGED);
        if (parentFont_) Perform(CM_PARENTFONTCHANGED);
        if (parentShowHint_) Perform(CM_PARENTSHOWHINTCHANGED);
    }
    RequestAlign();
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    if (WindowProc) WindowProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& m) {
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL) {
        if (!controlStyle_.Contains(csDoubleClicks)) {
            // A control that does not take double clicks sees a second press instead.
            if (m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK)
                m.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        }
        switch (m.Msg) {
            case WM_MOUSEMOVE:
                if (Application) Application->HintMouseMessage(this, m);
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                controlState_.Include(csLButtonDown);
                break;
            case WM_LBUTTONUP:
                controlState_.Exclude(csLButtonDown);
                break;
            default:
                break;
        }
    }
    Dispatch(m);
}

void TControl::DefaultHandler(TMessage&) {}

HWND TControl::WindowHandleOrParent() const {
    if (auto* w = dynamic_cast<const TWinControl*>(this)) return w->HandleAllocated() ? w->handle_ : HWND();
    return parent_ && parent_->HandleAllocated() ? parent_->handle_ : HWND();
}

// ---- Painting -----------------------------------------------------------------------------------

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
    if (!isVisible || !parent_ || !parent_->HandleAllocated()) return;
    const RECT r = BoundsRect();
    InvalidateRect(parent_->handle_, &r, !(isOpaque || parent_->controlStyle_.Contains(csOpaque)));
}

void TControl::Invalidate() {
    InvalidateControl(visible_, controlStyle_.Contains(csOpaque));
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    if (!visible_ || !parent_ || !parent_->HandleAllocated()) return;
    if (controlStyle_.Contains(csOpaque)) {
        // Opaque: paint straight over the parent, nothing under it needs erasing.
        const HDC dc = GetDC(parent_->handle_);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, left_, top_, left_ + width_, top_ + height_);
        parent_->PaintControls(dc, this);
        RestoreDC(dc, saved);
        ReleaseDC(parent_->handle_, dc);
    } else {
        Invalidate();
        Update();
    }
}

bool TControl::Showing() const {
    return visible_ && parent_ && parent_->Showing();
}

void TControl::SetZOrder(bool topMost) {
    if (!parent_) return;
    auto& list = parent_->controls_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    if (topMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    Invalidate();
}

// ---- Mouse --------------------------------------------------------------------------------------

bool TControl::MouseCapture() const {
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool value) {
    if (value == MouseCapture()) return;
    SetCaptureControl(value ? this : nullptr);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::mouseDownMessage(TMessage& m, TMouseButton button, TShiftState extra) {
    if (controlStyle_.Contains(csNoStdEvents)) return;
    MouseDown(button, KeysToShiftState(m.WParam) + extra, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::mouseUpMessage(TMessage& m, TMouseButton button) {
    if (controlStyle_.Contains(csNoStdEvents)) return;
    MouseUp(button, KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WMLButtonDown(TMessage& m) {
    DefaultHandler(m);
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
    mouseDownMessage(m, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& m) {
    DefaultHandler(m);
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (controlStyle_.Contains(csClickEvents)) DblClick();
    mouseDownMessage(m, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& m) {
    DefaultHandler(m);
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (controlState_.Contains(csClicked)) {
        controlState_.Exclude(csClicked);
        // A press that ends outside the control is no click.
        if (ClientRect().contains(TPoint{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)})) Click();
    }
    mouseUpMessage(m, mbLeft);
}

void TControl::WMRButtonDown(TMessage& m) {
    DefaultHandler(m);
    mouseDownMessage(m, mbRight, {});
}

void TControl::WMRButtonDblClk(TMessage& m) {
    DefaultHandler(m);
    mouseDownMessage(m, mbRight, {ssDouble});
}

void TControl::WMRButtonUp(TMessage& m) {
    DefaultHandler(m);
    mouseUpMessage(m, mbRight);
}

void TControl::WMMButtonDown(TMessage& m) {
    DefaultHandler(m);
    mouseDownMessage(m, mbMiddle, {});
}

void TControl::WMMButtonDblClk(TMessage& m) {
    DefaultHandler(m);
    mouseDownMessage(m, mbMiddle, {ssDouble});
}

void TControl::WMMButtonUp(TMessage& m) {
    DefaultHandler(m);
    mouseUpMessage(m, mbMiddle);
}

void TControl::WMMouseMove(TMessage& m) {
    DefaultHandler(m);
    if (!controlStyle_.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WMCancelMode(TMessage& m) {
    DefaultHandler(m);
    if (MouseCapture()) {
        SetMouseCapture(false);
        // End the press where no click can happen.
        if (controlState_.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, MAKELPARAM(-1, -1));
    } else {
        controlState_.Exclude(csLButtonDown);
    }
}

// ---- Notifications ------------------------------------------------------------------------------

void TControl::CMVisibleChanged(TMessage&) {
    InvalidateControl(true, visible_ && controlStyle_.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}

void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage& m) {
    if (!parentFont_) return;
    if (m.WParam)
        font_->Assign(reinterpret_cast<TFont*>(m.LParam));
    else if (parent_)
        font_->Assign(parent_->font_.get());
    parentFont_ = true;
}

void TControl::CMParentColorChanged(TMessage& m) {
    if (!parentColor_) return;
    if (m.WParam)
        SetColor(static_cast<TColor>(m.LParam));
    else if (parent_)
        SetColor(parent_->color_);
    parentColor_ = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!parentShowHint_ || !parent_) return;
    SetShowHint(parent_->showHint_);
    parentShowHint_ = true;
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
    if (!parentBiDiMode_ || !parent_) return;
    SetBiDiMode(parent_->biDiMode_);
    parentBiDiMode_ = true;
}

void TControl::CMHitTest(TMessage& m) {
    m.Result = HTCLIENT;
}

void TControl::CMMouseEnter(TMessage& m) {
    if (parent_) parent_->Perform(CM_MOUSEENTER, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& m) {
    if (parent_) parent_->Perform(CM_MOUSELEAVE, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
}
