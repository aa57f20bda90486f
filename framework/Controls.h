#pragma once
// Controls: components with a place on the screen.
//
// TControl has bounds in its parent's client coordinates, a parent (a TWinControl), visibility,
// colour, font, cursor, hint, caption, alignment, and mouse events. A control without a window of
// its own (TGraphicControl) lives inside its parent's window: the parent hands it the mouse
// messages that fall on it and has it paint itself during its own paint. A TWinControl has a real
// window, created on demand from its creation parameters (CreateParams) and made again when they
// change (RecreateWnd); it holds child controls, takes the keyboard focus and sees key messages.
//
// Every message a control receives - a window message from its window procedure, a Perform call,
// a notification between controls - goes through WindowProc (replaceable: subclassers save the old
// value and call it) to WndProc and then Dispatch, which calls the handler of the nearest class in
// the ancestry that handles the message, else DefaultHandler; a windowed control's DefaultHandler
// is the window's default procedure.
//
// Ownership and parenting are separate: the owner frees a control (TComponent), the parent shows it.
// A windowed control that is freed frees the child controls still on it, whoever owns them.
#include <vector>

#include "framework/Canvas.h"
#include "framework/Component.h"
#include "framework/ControlMessages.h"
#include "framework/Graphics.h"
#include "platform/ui/User.h"

class TWinControl;
class TCustomForm;

QUIZ_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom);
QUIZ_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter);
// Borders of forms; controls with a border take bsNone or bsSingle.
QUIZ_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin);
using TBorderStyle = TFormBorderStyle;
QUIZ_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly);
QUIZ_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle);
QUIZ_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble);
using TShiftState = TSet<TShiftStateItem>;

enum TControlStateItem {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking
};
using TControlState = TSet<TControlStateItem>;

enum TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

// Cursors by id: the framework's standard ones are negative; programs register their own with
// positive ids (Screen->SetCursors).
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSize = -22;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
const TIdentMap& CursorIdents();

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = IDOK;
inline constexpr TModalResult mrCancel = IDCANCEL;
inline constexpr TModalResult mrAbort = IDABORT;
inline constexpr TModalResult mrRetry = IDRETRY;
inline constexpr TModalResult mrIgnore = IDIGNORE;
inline constexpr TModalResult mrYes = IDYES;
inline constexpr TModalResult mrNo = IDNO;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TWndMethod = TEvent<void(TMessage& Message)>;

// The shift state of mouse message key flags (MK_*) and of key message data.
TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyDataToShiftState(LPARAM keyData);
// The current state of the modifier keys and mouse buttons.
TShiftState GetShiftState();

// What CM_HINTSHOW hands a control (its lParam): the control may change the hint before it is
// shown, or answer non-zero to show none.
struct THintInfo {
    class TControl* HintControl = nullptr;
    TPoint HintPos;  // screen coordinates
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect;  // while the cursor stays inside (control coordinates), the hint stays
    TPoint CursorPos;  // control coordinates
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    AnsiString HintStr;
};

class TControl : public TComponent {
    QUIZ_CLASS(TControl, TComponent);

public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    void BeforeDestruction() override;
    // A control whose caption is its name keeps the two together.
    void SetName(const AnsiString& name) override;

    // ---- Parent and place ------------------------------------------------------------------------
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The parent when component data stores the control inside another one.
    bool HasParent() const { return parent_ != nullptr; }
    TComponent* GetParentComponent() const;
    void SetParentComponent(TComponent* value);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.left, r.top, r.width(), r.height()); }
    // The client area in the control's own coordinates (the whole control for most).
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().width(); }
    int ClientHeight() const { return ClientRect().height(); }
    void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
    void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
    virtual void SetClientSize(int width, int height);
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // From the control's coordinates to those of `parent` (default: its own parent) and back.
    TPoint ClientToParent(TPoint p, const TWinControl* parent = nullptr) const;
    TPoint ParentToClient(TPoint p, const TWinControl* parent = nullptr) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);

    // ---- Look ------------------------------------------------------------------------------------
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    void Show();
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* value) { font_->Assign(value); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& value) { hint_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void SetParentBiDiMode(bool value);
    bool UseRightToLeftAlignment() const { return false; }
    bool UseRightToLeftReading() const { return false; }
    // Caption and Text are the same string.
    AnsiString Caption() const { return GetText(); }
    void SetCaption(const AnsiString& value) { SetText(value); }
    AnsiString Text() const { return GetText(); }
    void SetText(const AnsiString& value);
    int GetTextLen() const { return static_cast<int>(GetText().size()); }

    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState value) { controlState_ = value; }
    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle value) { controlStyle_ = value; }

    // ---- Messages --------------------------------------------------------------------------------
    // Sends a message through WindowProc and returns its result.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Where every message arrives; WndProc unless replaced.
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& message);
    void DefaultHandler(TMessage& message) override;

    // ---- Painting --------------------------------------------------------------------------------
    virtual void Invalidate();
    // Paints what is invalid now (the parent's window, for a windowless control).
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront() { SetZOrder(true); }
    void SendToBack() { SetZOrder(false); }
    // Windowed controls are shown once they and all their parents are visible and have windows.
    virtual bool Showing() const;

    // ---- Mouse -----------------------------------------------------------------------------------
    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    virtual void Click();
    virtual void DblClick();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

protected:
    virtual AnsiString GetText() const { return text_; }
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Resize();
    virtual bool CanResize(int& newWidth, int& newHeight) { return true; }
    virtual void SetZOrder(bool topMost);
    virtual void VisibleChanging() {}
    // Asks the parent to lay its aligned children out again.
    virtual void RequestAlign();
    // Marks the control's area of the parent for repainting; an opaque control leaves the parent's
    // background unerased.
    void InvalidateControl(bool isVisible, bool isOpaque);
    // The bounds changed from outside (the window moved): no message back to the window.
    virtual void UpdateBoundsRect(const TRect& r);
    virtual void ChangeScale(int m, int d) {}
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The control's window, or its parent's for a windowless control; null without one.
    HWND WindowHandleOrParent() const;
    // Colour and font changes while reading component data wait until it is loaded.
    void FontChanged(TObject* sender);

    // Set by constructors of descendants.
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;

private:
    void WMLButtonDown(TMessage& m);
    void WMLButtonUp(TMessage& m);
    void WMLButtonDblClk(TMessage& m);
    void WMRButtonDown(TMessage& m);
    void WMRButtonUp(TMessage& m);
    void WMRButtonDblClk(TMessage& m);
    void WMMButtonDown(TMessage& m);
    void WMMButtonUp(TMessage& m);
    void WMMButtonDblClk(TMessage& m);
    void WMMouseMove(TMessage& m);
    void WMCancelMode(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMParentFontChanged(TMessage& m);
    void CMParentColorChanged(TMessage& m);
    void CMParentShowHintChanged(TMessage& m);
    void CMParentBiDiModeChanged(TMessage& m);
    void CMHitTest(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void mouseDownMessage(TMessage& m, TMouseButton button, TShiftState extra);
    void mouseUpMessage(TMessage& m, TMouseButton button);

    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    TOwned<TFont> font_;
    bool parentFont_ = true;
    TCursor cursor_ = crDefault;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    int helpContext_ = 0;
    TBiDiMode biDiMode_ = bdLeftToRight;
    bool parentBiDiMode_ = true;
    AnsiString text_;
    TControlState controlState_;
    TControlStyle controlStyle_;
};

// The creation parameters of a control's window.
struct TCreateParams {
    AnsiString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent;
    void* Param = nullptr;
    WNDCLASSA WindowClass;
    AnsiString WinClassName;
};

class TWinControl : public TControl {
    QUIZ_CLASS(TWinControl, TControl);

public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    void BeforeDestruction() override;

    // ---- Window ----------------------------------------------------------------------------------
    // The window, created on demand. EInvalidOperation "Control '<name>' has no parent window"
    // for a child control with nowhere to live.
    HWND Handle();
    bool HandleAllocated() const;
    void HandleNeeded();
    // A window of another kind the control lives in, when it has no parent control.
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND value);
    // Destroys the window; the next use makes it again from the (possibly changed) parameters.
    void RecreateWnd();
    // Every message of the window arrives here first and goes to WindowProc; an exception that
    // leaves it is the application's to report.
    void MainWndProc(TMessage& message);
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    bool Showing() const override { return showing_; }
    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;

    // ---- Children --------------------------------------------------------------------------------
    int ControlCount() const { return static_cast<int>(controls_.size() + winControls_.size()); }
    // Windowless children first, then windowed ones, each in stacking order (bottom first).
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The child at a point of the client area (topmost first); windowed children only when asked.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
    // Sends the message to every child (stopping at the first that answers non-zero).
    void Broadcast(TMessage& message);
    void NotifyControls(UINT msg);
    void DisableAlign();
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return alignLevel_ != 0; }
    // Moves the children (and the window's pixels) by (dx, dy).
    void ScrollBy(int dx, int dy);

    // ---- Focus and tab order ---------------------------------------------------------------------
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    int TabOrder() const;
    void SetTabOrder(int value);
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();

    // ---- Painting --------------------------------------------------------------------------------
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
    // The brush the background is erased with (the control's colour).
    TBrush* Brush() const { return brush_.get(); }
    // Paints the control and its children into a context at (x, y), as they look on screen.
    void PaintTo(HDC dc, int x, int y);
    void Repaint() override;
    void Invalidate() override;
    void Update() override;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void CreateWnd();
    virtual void CreateHandle();
    virtual void DestroyWnd();
    virtual void DestroyHandle();
    // Shows or hides the window as the control's and its parents' visibility say.
    void UpdateControlState();
    virtual void UpdateShowing();
    // The window's bounds were changed from outside: take them.
    void UpdateBounds();
    void UpdateBoundsRect(const TRect& r) override;

    virtual void AlignControls(TControl* control, TRect& rect);
    virtual void AdjustClientRect(TRect& rect) const {}
    // Lays out one control (or all, for null) if alignment is enabled.
    void AlignControl(TControl* control);

    // The paint cycle: WM_PAINT with a context in wParam paints into it, without one it paints
    // the window's invalid area; windowless children are painted after the control itself.
    void PaintHandler(TMessage& message);
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc, TControl* first);

    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();
    // KeyPreview of the form first, then the control's own events; true when the key was eaten.
    bool DoKeyDown(TMessage& message);
    bool DoKeyUp(TMessage& message);
    bool DoKeyPress(TMessage& message);

    void SetZOrder(bool topMost) override;
    void Resize() override;

    // The window procedure the control's window class had before the framework's (what
    // DefaultHandler calls).
    WNDPROC DefWndProc() const { return defWndProc_; }

private:
    void WMPaint(TMessage& m);
    void WMEraseBkgnd(TMessage& m);
    void WMPrintClient(TMessage& m);
    void WMSize(TMessage& m);
    void WMMove(TMessage& m);
    void WMSetCursor(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMKeyDown(TMessage& m);
    void WMKeyUp(TMessage& m);
    void WMChar(TMessage& m);
    void WMSysKeyDown(TMessage& m);
    void WMSysChar(TMessage& m);
    void WMNCDestroy(TMessage& m);
    void WMNCPaint(TMessage& m);
    void WMSetText(TMessage& m);
    void WMMouseLeave(TMessage& m);
    void CMShowingChanged(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMShowHintChanged(TMessage& m);
    void CMBiDiModeChanged(TMessage& m);
    void CMEnter(TMessage& m);
    void CMExit(TMessage& m);
    void CMFocusChanged(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMRecreateWnd(TMessage& m);
    void CMCursorChanged(TMessage& m);
    // Mouse messages that fall on a windowless child go to it; true when one did.
    bool IsControlMouseMsg(TMessage& m);
    // Tab, Enter, Escape and the arrows are the dialog's unless the control wants them.
    bool DialogKey(TMessage& m);
    bool DialogChar(TMessage& m);
    void destroyWindowHandle();
    void RemoveFocus(bool removing);
    TPoint clientInset() const;

    friend class TControl;
    friend LRESULT ControlWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    HWND handle_;
    HWND parentWindow_;
    WNDPROC defWndProc_ = nullptr;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> winControls_;
    std::vector<TWinControl*> tabList_;
    bool showing_ = false;
    bool tabStop_ = false;
    bool doubleBuffered_ = false;
    int alignLevel_ = 0;
    TOwned<TBrush> brush_;
};

// A control drawn on its canvas (Paint) inside its parent's window.
class TGraphicControl : public TControl {
    QUIZ_CLASS(TGraphicControl, TControl);

public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return canvas_.get(); }

protected:
    virtual void Paint() {}

private:
    void WMPaint(TMessage& m);
    TOwned<TCanvas> canvas_;
};

// A windowed control drawn on its canvas (Paint).
class TCustomControl : public TWinControl {
    QUIZ_CLASS(TCustomControl, TWinControl);

public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return canvas_.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    void WMPaint(TMessage& m);
    TOwned<TCanvas> canvas_;
};

// Marks a control as painting itself (csCustomPaint) for the life of the scope.
class TCustomPaintScope {
public:
    explicit TCustomPaintScope(TControl* control) : control_(control) {
        control_->SetControlState(control_->ControlState() + TControlState{csCustomPaint});
    }
    ~TCustomPaintScope() { control_->SetControlState(control_->ControlState() - TControlState{csCustomPaint}); }
    TCustomPaintScope(const TCustomPaintScope&) = delete;
    TCustomPaintScope& operator=(const TCustomPaintScope&) = delete;

private:
    TControl* control_;
};

// A canvas on a control: during a paint it draws into the paint context; otherwise it takes a
// context of the control's window (its parent's, moved and clipped to the control, for a
// windowless control) and gives it back when the application goes idle or the window goes.
class TControlCanvas : public TCanvas {
    QUIZ_CLASS(TControlCanvas, TCanvas);

public:
    TControlCanvas() = default;
    ~TControlCanvas() override;
    TControl* Control() const { return control_; }
    void SetControl(TControl* control);
    // Gives back a context taken from the window.
    void FreeHandle();
    // The window whose context the canvas holds, or null.
    HWND ContextWindow() const { return dcWindow_; }
    // Runs `paint` with the canvas drawing into `dc` (a paint message's context), locked meanwhile;
    // afterwards, also when `paint` raises, the canvas lets the context go.
    template <class F>
    void PaintInto(HDC dc, F&& paint) {
        FreeHandle();
        Lock();
        SetHandle(dc);
        struct Release {
            TControlCanvas* canvas;
            ~Release() {
                canvas->SetHandle(HDC());
                canvas->Unlock();
            }
        } release{this};
        paint();
    }
    // Cuts the parent's windowed children out of the clip of a windowless control's canvas.
    void UpdateTextFlags() {}

protected:
    void CreateHandle() override;

private:
    TControl* control_ = nullptr;
    HDC windowDc_;
    HWND dcWindow_;
};

// Gives back every context control canvases took outside a paint (the application does it when
// idle, a control when its window goes).
void FreeDeviceContexts();
void FreeDeviceContext(HWND window);

// The framework control of a window, or null.
TWinControl* FindControl(HWND window);
// The control (windowed or not) under a screen point, or null.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled);
// The form a control sits on (the topmost form among its parents), or null.
TCustomForm* GetParentForm(const TControl* control);
// The form that directly holds a control (an embedded form counts), or null.
TCustomForm* ValidParentForm(const TControl* control);

// The control under the mouse. Whenever it changes (a mouse message arrived, the application went
// idle) the control left gets CM_MOUSELEAVE and the one entered CM_MOUSEENTER, both with lParam 0;
// each passes the message on to its parent with lParam = itself, so a container hears its children
// come and go and tells them from its own by lParam.
TControl* MouseControl();
void UpdateMouseControl();

// Forgets a control that is going away wherever the framework keeps track of one (the mouse
// control, the capture, the hint).
void ControlDestroyed(TControl* control);

// The windowless control that has the mouse captured, or null.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

// The windows of controls that are being created, for the class window procedure.
LRESULT ControlWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
