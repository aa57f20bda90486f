#pragma once
// Forms and the application.
//
// TScrollingWinControl is a windowed control whose children may reach beyond its client area; its
// scroll bars (AutoScroll) move them. TCustomForm is a top-level window (or, given a parent, a
// control embedded in another one) with a border, a caption, an active control that keeps the
// focus, and the events of its life: OnCreate, OnShow, OnActivate, OnCloseQuery, OnClose, OnHide,
// OnDestroy. ShowModal runs a message loop of its own, with the other windows disabled, until
// ModalResult is set; Close asks OnCloseQuery and then does what OnClose's action says (hide,
// free, minimise, nothing). Release frees the form once the message being handled is done.
//
// Forms are made with Application->CreateForm or TCustomForm::Create<T>, which run OnCreate once
// the whole object is built (an exception in OnCreate is reported and the form stays).
//
// TApplication runs the message loop (Run, HandleMessage, ProcessMessages), keeps the main form,
// shows hints, and reports errors: an exception that leaves a message handler or event ends that
// message and is shown in a message box with its text; EAbort is shown nowhere. TScreen knows the
// forms in the order they were last active, the active form and control, the cursors by id, the
// screen's size and work area.
#include <map>
#include <utility>
#include <vector>

#include "framework/Controls.h"
#include "framework/WindowScrollBars.h"

class TCustomForm;
class TForm;
class THintWindow;

QUIZ_ENUM(TScrollBarKind, sbHorizontal, sbVertical);
QUIZ_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp);
using TBorderIcons = TSet<TBorderIcon>;
QUIZ_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
          poMainFormCenter, poOwnerFormCenter);
QUIZ_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop);
QUIZ_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized);
QUIZ_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize);
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem>;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = TEvent<void(TObject* Sender, Exception* E)>;
using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;
using TShowHintEvent = TEvent<void(AnsiString& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class TScrollingWinControl;

// One scroll bar of a scrolling control: its range (the extent of the content), its position
// and how far a click on an arrow moves.
class TControlScrollBar : public TPersistent {
    QUIZ_CLASS(TControlScrollBar, TPersistent);

public:
    TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind);
    void Assign(TPersistent* source) override;

    TScrollBarKind Kind() const { return kind_; }
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = std::max(1, value); }
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int Position() const { return position_; }
    void SetPosition(int value);
    // The extent of the content; the bar shows when it exceeds the client area.
    int Range() const { return range_; }
    void SetRange(int value);
    bool Tracking() const { return tracking_; }
    void SetTracking(bool value) { tracking_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Whether the bar is on screen now.
    bool IsScrollBarVisible() const;
    // The client extent along the bar (width for horizontal, height for vertical).
    int ControlSize() const;
    int ScrollPos() const { return IsScrollBarVisible() ? position_ : 0; }

private:
    friend class TScrollingWinControl;
    void scrollMessage(WORD code, int pos);
    void update(bool controlHasWindow);
    int maxPosition() const;

    TScrollingWinControl* control_;
    TScrollBarKind kind_;
    int increment_ = 8;
    int margin_ = 0;
    int position_ = 0;
    int range_ = 0;
    int calcRange_ = 0;
    bool tracking_ = false;
    bool visible_ = true;
};

class TScrollingWinControl : public TWinControl {
    QUIZ_CLASS(TScrollingWinControl, TWinControl);

public:
    explicit TScrollingWinControl(TComponent* owner);
    ~TScrollingWinControl() override;

    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    TControlScrollBar* HorzScrollBar() const { return horz_.get(); }
    TControlScrollBar* VertScrollBar() const { return vert_.get(); }
    void SetHorzScrollBar(TControlScrollBar* value) { horz_->Assign(value); }
    void SetVertScrollBar(TControlScrollBar* value) { vert_->Assign(value); }
    // Scrolls so that the control is inside the client area.
    void ScrollInView(TControl* control);
    // Recomputes the ranges from the children (AutoScroll) and shows or hides the bars.
    void UpdateScrollBars();
    void DisableAutoRange() { ++autoRangeCount_; }
    void EnableAutoRange();

protected:
    void AlignControls(TControl* control, TRect& rect) override;
    void CreateWnd() override;
    void CalcAutoRange();
    TWindowScrollBars& WindowScrollBars() { return bars_; }

private:
    friend class TControlScrollBar;
    void WMHScroll(TMessage& m);
    void WMVScroll(TMessage& m);
    void WMNonClient(TMessage& m);
    static void nextHandler(void* self, TMessage& m);

    TOwned<TControlScrollBar> horz_;
    TOwned<TControlScrollBar> vert_;
    TWindowScrollBars bars_;
    bool autoScroll_ = false;
    int autoRangeCount_ = 0;
    bool updatingScrollBars_ = false;
};

class TCustomForm : public TScrollingWinControl {
    QUIZ_CLASS(TCustomForm, TScrollingWinControl);

public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    void BeforeDestruction() override;
    // Runs OnCreate; the framework's ways of making forms call it once the object is whole.
    virtual void AfterConstruction();

    // A form of class T (constructed from the owner and any further arguments) with its OnCreate run.
    template <class T, class... Args>
    static T* Create(TComponent* owner, Args&&... args) {
        T* form = new T(owner, std::forward<Args>(args)...);
        form->AfterConstruction();
        return form;
    }
    // A form of a class found by name or record (component data names classes), OnCreate run.
    static TCustomForm* CreateFromClass(TClass cls, TComponent* owner, HWND parentWindow = HWND());

    // ---- Showing ---------------------------------------------------------------------------------
    void Show();
    // Shows the form and runs messages until ModalResult is set; returns it. EInvalidOperation
    // "Cannot make a visible window modal" for a form already shown.
    virtual int ShowModal();
    void Close();
    virtual bool CloseQuery();
    // Frees the form after the message being handled now.
    void Release();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }
    TFormState FormState() const { return formState_; }
    bool Active() const { return active_; }

    // ---- Focus -----------------------------------------------------------------------------------
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control);
    void DefocusControl(TWinControl* control, bool removing);
    // The window system moved the focus to `control`: enter and exit the controls on the way.
    // False when a handler moved the focus elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* control);
    TWinControl* FocusedControl() const { return focusedControl_; }
    void SetFocus() override;
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }

    // ---- Look ------------------------------------------------------------------------------------
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle value);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);
    bool Scaled() const { return scaled_; }
    void SetScaled(bool value) { scaled_ = value; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value > 0 ? value : 96; }
    TIcon* Icon() const { return icon_.get(); }
    void SetIcon(TIcon* value) { icon_->Assign(value); }
    TCanvas* Canvas() const { return canvas_.get(); }
    void SetClientWidth(int v) { TControl::SetClientWidth(v); }
    void SetClientHeight(int v) { TControl::SetClientHeight(v); }
    // Centres the form on the screen (or its work area).
    void CenterOnScreen();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void PaintWindow(HDC dc) override;
    virtual void Paint();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();
    void CloseModal();
    void SetWindowFocus();
    void SetActive(bool value);

private:
    void WMPaint(TMessage& m);
    void WMClose(TMessage& m);
    void WMActivate(TMessage& m);
    void WMSize(TMessage& m);
    void WMSysCommand(TMessage& m);
    void WMGetMinMaxInfo(TMessage& m);
    void CMActivate(TMessage& m);
    void CMDeactivate(TMessage& m);
    void CMShowingChanged(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CMRelease(TMessage& m);
    void WMNextDlgCtl(TMessage& m);
    void centerOn(const TRect& area);

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool scaled_ = true;
    int pixelsPerInch_ = 96;
    bool active_ = false;
    bool created_ = false;
    TModalResult modalResult_ = mrNone;
    TFormState formState_;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    int focusCount_ = 0;
    TOwned<TIcon> icon_;
    TOwned<TCanvas> canvas_;
};

class TForm : public TCustomForm {
    QUIZ_CLASS(TForm, TCustomForm);

public:
    explicit TForm(TComponent* owner);
};

// The small window that shows a hint next to the mouse.
class THintWindow : public TCustomControl {
    QUIZ_CLASS(THintWindow, TCustomControl);

public:
    explicit THintWindow(TComponent* owner);
    // Shows the text in `rect` (screen coordinates) without taking the focus.
    virtual void ActivateHint(TRect rect, const AnsiString& hint);
    void ReleaseHandle() { DestroyHandle(); }
    // The rectangle the text needs, at most maxWidth wide, at (0, 0).
    virtual TRect CalcHintRect(int maxWidth, const AnsiString& hint);
    bool Shown() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    void WMNCHitTest(TMessage& m);
};

class TApplication : public TComponent {
    QUIZ_CLASS(TApplication, TComponent);

public:
    explicit TApplication(TComponent* owner = nullptr);
    ~TApplication() override;

    void Initialize() {}
    // The application's hidden window: owner of the top-level forms, target of its timers.
    HWND Handle();
    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& value);
    // The program's icon: what a window without one of its own shows, and what the desktop shows
    // for the program's windows (taskbar, window switcher). Empty until the program loads one.
    TIcon* Icon() const { return icon_.get(); }
    void SetIcon(TIcon* value) { icon_->Assign(value); }

    // Creates a form owned by the application and runs its OnCreate; the first form made this
    // way becomes the main form.
    template <class T, class... Args>
    void CreateForm(T*& reference, Args&&... args) {
        reference = nullptr;
        T* form = new T(this, std::forward<Args>(args)...);
        reference = form;
        formCreated(form);
    }
    TCustomForm* MainForm() const { return mainForm_; }
    bool ShowMainForm = true;

    // Shows the main form and handles messages until Terminate.
    void Run();
    // Handles one message, or waits for one when there is none (after idle processing).
    void HandleMessage();
    // Handles every message that is waiting, then returns.
    void ProcessMessages();
    // Handles the next waiting message; false when there was none.
    bool ProcessMessage(MSG& msg);
    void Terminate();
    // Set once the loop has seen the quit message, until Run starts again (or ClearTerminated,
    // for a process that runs more than one loop, such as a test).
    bool Terminated() const { return terminated_; }
    void ClearTerminated() { terminated_ = false; }
    void Minimize();
    void Restore();

    // The error report: call it in a catch block. EAbort is silent; any other exception goes to
    // OnException, else ShowException.
    void HandleException(TObject* sender);
    void ShowException(const Exception& e);
    // A modal message box (the window system's); returns IDOK, IDYES, ...
    int MessageBox(const AnsiString& text, const AnsiString& caption, UINT flags = MB_OK);

    // ---- Hints -----------------------------------------------------------------------------------
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& value);
    int HintPause = 500;
    int HintShortPause = 50;
    int HintHidePause = 2500;
    TColor HintColor = clInfoBk;
    THintWindow* HintWindow() const { return hintWindow_; }
    TControl* HintControl() const { return hintControl_; }
    void ActivateHint(TPoint cursorPos);
    void CancelHint();
    void HideHint();
    // Mouse moves over controls start, move or cancel the hint.
    void HintMouseMessage(TControl* control, TMessage& message);

    void ControlDestroyed(TControl* control);
    void FormDestroyed(TCustomForm* form);

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TNotifyEvent OnHint;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    TMessageEvent OnMessage;
    TShowHintEvent OnShowHint;

    // The window procedure of the application's window.
    void WndProc(TMessage& m);

private:
    friend LRESULT ApplicationWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    void formCreated(TCustomForm* form);
    void idle(const MSG& msg);
    void startHintTimer(int ms, int kind);
    void stopHintTimer();
    void hintTimerExpired();
    bool isHintMsg(const MSG& msg);

    HWND handle_;
    AnsiString title_;
    TOwned<TIcon> icon_;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool active_ = false;
    bool showHint_ = true;
    AnsiString hint_;
    THintWindow* hintWindow_ = nullptr;
    TControl* hintControl_ = nullptr;
    TRect hintCursorRect_;
    int hintTimerKind_ = 0;
    bool hintActive_ = false;
};

class TScreen : public TComponent {
    QUIZ_CLASS(TScreen, TComponent);

public:
    explicit TScreen(TComponent* owner = nullptr);

    // The cursor registered under an id; an id nobody registered gives the default arrow.
    HCURSOR Cursors(TCursor id) const;
    // Registers a cursor under an id; a null handle leaves the id unregistered.
    void SetCursors(TCursor id, HCURSOR cursor);
    // A cursor shown everywhere in the application while it is not crDefault.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);

    int FormCount() const;
    TForm* Forms(int index) const;
    // Forms in screen order: the one active last first.
    int CustomFormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* CustomForms(int index) const;
    TForm* ActiveForm() const;
    TCustomForm* ActiveCustomForm() const { return activeCustomForm_; }
    TWinControl* ActiveControl() const { return activeControl_; }
    TCustomForm* FocusedForm() const { return focusedForm_; }

    int Width() const;
    int Height() const;
    int PixelsPerInch() const { return 96; }
    TRect WorkAreaRect() const;
    int WorkAreaLeft() const { return WorkAreaRect().left; }
    int WorkAreaTop() const { return WorkAreaRect().top; }
    int WorkAreaWidth() const { return WorkAreaRect().width(); }
    int WorkAreaHeight() const { return WorkAreaRect().height(); }
    int DesktopLeft() const { return 0; }
    int DesktopTop() const { return 0; }
    int DesktopWidth() const { return Width(); }
    int DesktopHeight() const { return Height(); }
    TFont* HintFont() const { return hintFont_.get(); }

    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;

private:
    friend class TCustomForm;
    friend class TApplication;
    void addForm(TCustomForm* form);
    void removeForm(TCustomForm* form);
    void setActive(TCustomForm* form, TWinControl* control);

    std::map<TCursor, HCURSOR> cursors_;
    TCursor cursor_ = crDefault;
    std::vector<TCustomForm*> forms_;
    TCustomForm* activeCustomForm_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    TCustomForm* focusedForm_ = nullptr;
    std::vector<TCustomForm*> savedFocusedForms_;
    TOwned<TFont> hintFont_;
};

// The window procedure of the application's window.
LRESULT ApplicationWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// The application and the screen; they live as long as the process.
extern TApplication* Application;
extern TScreen* Screen;

// The part of a hint before '|' (shown over the control) and after it (the application's Hint).
AnsiString GetShortHint(const AnsiString& hint);
AnsiString GetLongHint(const AnsiString& hint);

void ShowMessage(const AnsiString& text);
