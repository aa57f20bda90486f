/*
 * Plays a transition effect over a control. Prepare finds a shown window that holds the given
 * area, covers that window with a render window and captures the old picture. The application then
 * changes the control, and Execute paints the new picture and lets ExecuteFrames draw frames from
 * the old picture to the new one inside the render window, in one or two passes. Execute then
 * uncovers the control and UnPrepare frees the images and the window. TTransitionList keeps
 * effects as its streamed children, TFlickerFreeTransition is a cut that shows the new picture in
 * one frame, and RegisterTransition fills the list of transition classes.
 */
#include "transitions/TransEff.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "transitions/teRender.h"

// Set by a successful Prepare and cleared by UnPrepare. While it is set, PrepareRenderWindow
// refuses to start, so only one effect in the program can be prepared at a time.
bool TransitionRunning = false;

// Registers the published second-pass options with their default values.
QUIZ_CLASS_INFO(TTEPass2OptionsType) {
    c.property("DistributedTime", &TTEPass2OptionsType::DistributedTime, &TTEPass2OptionsType::DistributedTime)
        .defaultValue(false);
    c.property("Reversed", &TTEPass2OptionsType::Reversed, &TTEPass2OptionsType::Reversed).defaultValue(false);
    c.property("UseSolidColor", &TTEPass2OptionsType::UseSolidColor, &TTEPass2OptionsType::UseSolidColor)
        .defaultValue(true);
    c.color("SolidColor", &TTEPass2OptionsType::SolidColor, &TTEPass2OptionsType::SolidColor).defaultValue(clNone);
}

// Routes erase and paint messages to handlers that draw nothing, so the window keeps the pixels
// that were copied into it.
QUIZ_CLASS_INFO(TTERenderWindow) {
    c.message(WM_ERASEBKGND, &TTERenderWindow::WMEraseBkgnd);
    c.message(WM_PAINT, &TTERenderWindow::WMPaint);
}

QUIZ_CLASS_INFO(TTransitionEffect) {
    c.property("AbortOnClick", &TTransitionEffect::AbortOnClick, &TTransitionEffect::SetAbortOnClick)
        .defaultValue(false);
    c.property("AbortOnEscape", &TTransitionEffect::AbortOnEscape, &TTransitionEffect::SetAbortOnEscape)
        .defaultValue(false);
    c.property("Enabled", &TTransitionEffect::Enabled, &TTransitionEffect::SetEnabled).defaultValue(true);
    c.property("FlickerFreeWhenDisabled", &TTransitionEffect::FlickerFreeWhenDisabled,
               &TTransitionEffect::SetFlickerFreeWhenDisabled)
        .defaultValue(false);
    c.property("Pass2Options", &TTransitionEffect::Pass2Options, &TTransitionEffect::SetPass2Options);
    c.property("PassSetting", &TTransitionEffect::PassSetting, &TTransitionEffect::SetPassSetting)
        .defaultValue(teOnePass);
    // Version always reads kTEVersion, and stored(false) keeps it out of streamed data.
    c.property("Version", &TTransitionEffect::Version, &TTransitionEffect::SetVersion).stored(false);
    c.property("OnAbortQuery", &TTransitionEffect::OnAbortQuery, &TTransitionEffect::OnAbortQuery);
    c.property("OnAfterTransition", &TTransitionEffect::OnAfterTransition, &TTransitionEffect::OnAfterTransition);
    c.property("OnBeforeTransition", &TTransitionEffect::OnBeforeTransition, &TTransitionEffect::OnBeforeTransition);
    c.property("OnEndTransition", &TTransitionEffect::OnEndTransition, &TTransitionEffect::OnEndTransition);
    c.property("OnStartTransition", &TTransitionEffect::OnStartTransition, &TTransitionEffect::OnStartTransition);
}

QUIZ_CLASS_INFO(TTransitionList) {
    // Read-only: no setter is given.
    c.property("Version", &TTransitionList::Version, nullptr).stored(false);
}

// The cut publishes no properties beyond those of TTransitionEffect.
QUIZ_CLASS_INFO(TFlickerFreeTransition) {}

// ---- Pass options --------------------------------------------------------------------------------

void TTEPass2OptionsType::Assign(TPersistent* source) {
    // Copies field by field only from another pass-options object. Any other source goes to the
    // inherited Assign.
    if (auto* o = dynamic_cast<TTEPass2OptionsType*>(source)) {
        DistributedTime = o->DistributedTime;
        Reversed = o->Reversed;
        UseSolidColor = o->UseSolidColor;
        SolidColor = o->SolidColor;
        return;
    }
    inherited::Assign(source);
}

// ---- Render window -------------------------------------------------------------------------------

TTERenderWindow::TTERenderWindow(TComponent* owner) : TCustomControl(owner) {
    SetCaption("teRenderWindow");
    SetVisible(false);
    SetColor(clPurple);
}

void TTERenderWindow::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // WS_VISIBLE is removed so that the window appears only when PrepareRenderWindow shows it
    // without activating it.
    params.Style &= ~WS_VISIBLE;
    // With neither a parent control nor a parent window, it becomes a top-level popup owned by the
    // application window. This is the case when the covered window is itself top-level.
    if (!Parent() && !ParentWindow()) {
        params.Style = WS_POPUP;
        params.WndParent = Application->Handle();
    }
}

void TTERenderWindow::WMEraseBkgnd(TMessage& m) {
    // A nonzero result tells Windows the background is already erased, so the covered pixels are
    // not cleared.
    m.Result = 1;
}

void TTERenderWindow::WMPaint(TMessage& m) {
    // The pixels under the window are what it shows: painting only validates.
    if (m.WParam == 0 && HandleAllocated()) {
        PAINTSTRUCT ps;
        BeginPaint(Handle(), &ps);
        EndPaint(Handle(), &ps);
    }
    m.Result = 0;
}

// ---- Effect --------------------------------------------------------------------------------------

TTransitionEffect::TTransitionEffect(TComponent* owner)
    : TComponent(owner), pass2Options_(new TTEPass2OptionsType), abortChrono_(new TTEChrono) {}

TTransitionEffect::~TTransitionEffect() {
    // Deleted without Free (a stack object): BeforeDestruction did not run.
    if (transitionList_) transitionList_->RemoveTransition(this);
    UnPrepare();
}

// Leaves its list first, then drops the images and the render window before the base class runs.
void TTransitionEffect::BeforeDestruction() {
    if (transitionList_) transitionList_->RemoveTransition(this);
    UnPrepare();
    inherited::BeforeDestruction();
}

// Copies settings only: prepared images, the render window and list membership stay as they are.
void TTransitionEffect::Assign(TPersistent* source) {
    auto* o = dynamic_cast<TTransitionEffect*>(source);
    if (!o) {
        inherited::Assign(source);
        return;
    }
    milliseconds_ = o->milliseconds_;
    pass2Options_->Assign(o->pass2Options_.get());
    passSetting_ = o->passSetting_;
    forceScreenCopy_ = o->forceScreenCopy_;
    clientCoordinates_ = o->clientCoordinates_;
    // Goes through SetEnabled, so disabling the copy also unprepares it.
    SetEnabled(o->enabled_);
    flickerFreeWhenDisabled_ = o->flickerFreeWhenDisabled_;
    // Goes through SetDirection, so a direction this effect does not allow leaves its own
    // direction unchanged.
    SetDirection(o->direction_);
    reversed_ = o->reversed_;
    abortOnClick_ = o->abortOnClick_;
    abortOnEscape_ = o->abortOnEscape_;
}

AnsiString TTransitionEffect::Version() const {
    return kTEVersion;
}

void TTransitionEffect::SetEnabled(bool v) {
    enabled_ = v;
    if (!v) UnPrepare();
}

void TTransitionEffect::SetDirection(TTEEffectDirection v) {
    // Accepts only values up to 15 that appear in allowedDirections_. For example, if tedIn is not
    // in the set, SetDirection(tedIn) keeps the previous direction.
    if (static_cast<int>(v) <= 15 && allowedDirections_.Contains(v)) direction_ = v;
}

// Each listed direction maps to its mirror. Any other value comes back unchanged.
TTEEffectDirection TTransitionEffect::OppositeDirection(TTEEffectDirection d) const {
    switch (d) {
        case tedRight:
            return tedLeft;
        case tedLeft:
            return tedRight;
        case tedDown:
            return tedUp;
        case tedUp:
            return tedDown;
        case tedDownRight:
            return tedUpLeft;
        case tedUpLeft:
            return tedDownRight;
        case tedDownLeft:
            return tedUpRight;
        case tedUpRight:
            return tedDownLeft;
        case tedIn:
            return tedOut;
        case tedOut:
            return tedIn;
        default:
            return d;
    }
}

TPixelFormat TTransitionEffect::GetPixelFormat() const {
    return TEScreenPixelFormat();
}

// teTwoPasses always gives 2, tePaletteDependent gives 2 only on a palette screen, and every other
// setting gives 1.
int TTransitionEffect::Passes() const {
    switch (passSetting_) {
        case teTwoPasses:
            return 2;
        case tePaletteDependent:
            return TEPaletteScreen() ? 2 : 1;
        default:
            return 1;
    }
}

bool TTransitionEffect::EffectiveReversed() const {
    // The direction flips only while the first pass of a two-pass run is playing, when
    // Pass2Options.Reversed is set and that pass is animated. For example, with reversed_ false
    // and Pass2Options.Reversed true, the first pass plays reversed and the second (secondPass_
    // true) plays normally.
    if (executing_ && !secondPass_ && Passes() == 2 && pass2Options_->Reversed && AnimateFirstPass()) return !reversed_;
    return reversed_;
}

TTEEffectDirection TTransitionEffect::EffectiveDirection() const {
    // For example, tedDownRight under an effective reverse gives tedUpLeft.
    return EffectiveReversed() ? OppositeDirection(direction_) : direction_;
}

// Takes ownership of the region and deletes any earlier one. Execute hands it to SetWindowRgn,
// after which the window owns it; RemoveRenderWindow deletes a region that was never used.
void TTransitionEffect::SetRenderWindowRegion(HRGN region) {
    if (renderWindowRegion_) DeleteObject(renderWindowRegion_);
    renderWindowRegion_ = region;
}

void TTransitionEffect::SetName(const AnsiString& name) {
    inherited::SetName(name);
    // A list editor window that still exists is told by a posted message that the name changed.
    if (transitionList_ && transitionList_->EditorWindow && IsWindow(transitionList_->EditorWindow))
        PostMessageA(transitionList_->EditorWindow, CM_TENAMECHANGED, 0, 0);
}

void TTransitionEffect::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == renderWindow_) {
        // Freed with the control it covered.
        renderWindow_ = nullptr;
        renderCanvas_.reset();
        renderDc_ = HDC();
    }
    // Once the covered control is freed, control_ is null, and Execute then only unprepares and
    // fires its events.
    if (component == control_) control_ = nullptr;
}

namespace {

// Window coordinates of the client area's top-left corner.
TPoint clientOffset(HWND h) {
    // For example, a window at screen (100,100) whose client area starts at screen (104,130) gives
    // (4,30).
    RECT wr;
    GetWindowRect(h, &wr);
    POINT co{0, 0};
    ::ClientToScreen(h, &co);
    return {co.x - wr.left, co.y - wr.top};
}

bool windowShown(TWinControl* w) {
    // IsWindowVisible is false when any ancestor is hidden, so this means actually on the screen.
    return w->HandleAllocated() && IsWindowVisible(w->Handle());
}

}  // namespace

// Maps r, given in the control's coordinates, to the nearest shown window and covers that area
// with a render window. Returns false when nothing can be covered. The outcome is screenRect_,
// controlRect_, control_ and runClientCoordinates_.
bool TTransitionEffect::PrepareRenderWindow(TControl* control, const TRect& r) {
    // A render window left placed by an earlier call is removed first.
    if (renderWindowPlaced_) RemoveRenderWindow();
    // Fails without a control, when the effect cannot run, or while any effect is prepared.
    if (!control || !CanRun() || TransitionRunning) return false;
    runClientCoordinates_ = clientCoordinates_;
    try {
        TRect area = r;
        TWinControl* w = dynamic_cast<TWinControl*>(control);
        if (!w) {
            w = control->Parent();
            if (!w) return false;
            // A windowless control is covered through its parent in client coordinates. For
            // example, a label at (10,20) with r (0,0,50,30) becomes (10,20,60,50) in the parent's
            // client area.
            area = area.offset(control->Left(), control->Top());
            runClientCoordinates_ = true;
        }
        // Up to a window that is on the screen, keeping the area in place.
        while (!windowShown(w) && w->Parent()) {
            // Client coordinates lie inside the control's frame; its window's corner is at (Left, Top).
            if (runClientCoordinates_ && w->HandleAllocated()) {
                const TPoint co = clientOffset(w->Handle());
                area = area.offset(co.x, co.y);
            }
            // For example, the area (5,5,...) inside a hidden panel at (30,40) whose client offset
            // is (2,2) becomes (7,7) and then (37,47) in the parent's client area.
            area = area.offset(w->Left(), w->Top());
            runClientCoordinates_ = true;
            w = w->Parent();
        }
        // If even the topmost window reached is not shown, nothing is covered.
        if (!windowShown(w)) return false;
        const HWND h = w->Handle();
        // A window-coordinate area that lies wholly inside the client area is switched to client
        // coordinates, so the render window can be a child of w itself. For example, with client
        // offset (4,30) and a 200x100 client, (10,40,50,80) lies inside (4,30,204,130) and becomes
        // (6,10,46,50).
        if (!runClientCoordinates_) {
            const TPoint co = clientOffset(h);
            const TRect client = Bounds(co.x, co.y, w->ClientWidth(), w->ClientHeight());
            if (client.intersect(area) == area) {
                runClientCoordinates_ = true;
                area = area.offset(-co.x, -co.y);
            }
        }
        if (runClientCoordinates_) {
            screenRect_ = area.offset(w->ClientOrigin());
        } else {
            RECT wr;
            GetWindowRect(h, &wr);
            screenRect_ = area.offset(wr.topLeft());
        }
        // controlRect_ keeps the area in w's coordinates for painting and capturing.
        // FreeNotification makes Notification clear control_ if w is freed.
        controlRect_ = area;
        control_ = w;
        w->FreeNotification(this);
        // Pending paints of w are done now, so the captures see its current pixels.
        w->Update();

        // A client-area render window is a child of w. One that covers w's frame must be a sibling
        // inside w's parent, or a popup when w is top-level and has no parent.
        TWinControl* parent = runClientCoordinates_ ? w : w->Parent();
        renderWindow_ = new TTERenderWindow(nullptr);
        renderWindow_->FreeNotification(this);
        renderWindowPlaced_ = true;
        if (parent) {
            renderWindow_->SetParent(parent);
            const HWND ph = parent->Handle();
            const LONG style = GetWindowLongA(ph, GWL_STYLE);
            if (!(style & WS_CLIPCHILDREN)) {
                // The control's own painting must not draw over the render window.
                styledParent_ = ph;
                savedParentStyle_ = style;
                SetWindowLongA(ph, GWL_STYLE, style | WS_CLIPCHILDREN);
            }
            // Bounds in the parent's client coordinates: the area itself when the parent is w,
            // otherwise derived from screenRect_.
            const TRect inParent =
                parent == w ? area : screenRect_.offset(-parent->ClientOrigin().x, -parent->ClientOrigin().y);
            renderWindow_->SetBoundsRect(inParent);
            const HWND rh = renderWindow_->Handle();
            HWND after = HWND_TOP;
            if (parent != w) {
                // Just above the control among its siblings.
                const HWND above = GetWindow(h, GW_HWNDPREV);
                if (above) after = above;
            }
            // Changes only the z-order, with no move, resize or activation. SW_SHOWNA shows the
            // window without taking focus, and validating it stops a first WM_PAINT.
            SetWindowPos(rh, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ShowWindow(rh, SW_SHOWNA);
            ValidateRect(rh, nullptr);
        } else {
            // A window of its own on the screen starts blank: give it the pixels it covers.
            TOwned<TBitmap> under = CaptureScreen(screenRect_, pf32bit);
            renderWindow_->SetBoundsRect(screenRect_);
            const HWND rh = renderWindow_->Handle();
            // Inserted behind the window that lies above the covered window's top-level ancestor,
            // which puts it just above that ancestor.
            const HWND above = GetWindow(GetAncestor(h, GA_ROOT), GW_HWNDPREV);
            SetWindowPos(rh, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ShowWindow(rh, SW_SHOWNA);
            ValidateRect(rh, nullptr);
            // The capture was taken before the popup appeared, so it holds the screen as it was.
            CopyToRenderWindow(under.get());
        }
        return true;
    } catch (...) {
        // Any failure removes the partly placed window and rethrows.
        RemoveRenderWindow();
        throw;
    }
}

bool TTransitionEffect::MustPaintOldImage() {
    // Controls whether the old picture is painted instead of copied from the screen: only when
    // something obscures the control's screen area.
    return control_ && IsObscured(control_, screenRect_);
}

// Call before changing the control. Returns false when no render window could be placed. After
// success, TransitionRunning is set, and Execute or UnPrepare must follow to clear it.
bool TTransitionEffect::Prepare(TControl* control, const TRect& r) {
    if (prepared_) UnPrepare();
    if (!PrepareRenderWindow(control, r)) return false;
    prepared_ = true;
    TransitionRunning = true;
    postponedScreenCopy_ = false;
    try {
        // A disabled effect, or one that needs no old picture, captures nothing. The bitmap width
        // comes from GetBitmapsWidth and need not equal the control's width.
        if (!IsDisabled() && NeedOldImage()) {
            const TPixelFormat format = GetPixelFormat();
            const TRect area = Bounds(controlRect_.left, controlRect_.top, GetBitmapsWidth(controlRect_.width()),
                                      controlRect_.height());
            // There are three ways to get the old picture: paint the control when it is obscured
            // and the effect allows painting; wait until the frames start on an 8-bit single-pass
            // run; otherwise copy the screen.
            if (!forceScreenCopy_ && AllowPaintedOldImage() && MustPaintOldImage())
                oldImage_ = PaintControl(control_, area, runClientCoordinates_, format);
            else if (PixelFormatBits(format) == 8 && Passes() == 1)
                postponedScreenCopy_ = true;  // taken when the frames start, with the palette then in use
            else
                oldImage_ =
                    CaptureScreen(Bounds(screenRect_.left, screenRect_.top, area.width(), area.height()), format);
        }
    } catch (...) {
        // A failure unprepares, which clears TransitionRunning, and rethrows.
        UnPrepare();
        throw;
    }
    return prepared_;
}

// Builds the picture the first pass ends on and the second starts from. It is either a solid image
// in SolidColor that shares the old image's palette, or the control painted as it is at the time
// of the call.
void TTransitionEffect::Prepare2ndPass() {
    if (!prepared_ || IsDisabled() || Passes() != 2 || !control_) return;
    const TPixelFormat format = GetPixelFormat();
    const int width = GetBitmapsWidth(controlRect_.width());
    if (pass2Options_->UseSolidColor)
        pass2Image_ = SolidImage(control_, width, controlRect_.height(), format,
                                 oldImage_ ? oldImage_->Palette() : HPALETTE(), pass2Options_->SolidColor);
    else
        pass2Image_ = PaintControl(control_, Bounds(controlRect_.left, controlRect_.top, width, controlRect_.height()),
                                   runClientCoordinates_, format);
}

// The render DC is taken once and reused by every drawing step until endRenderCanvas. Calls made
// while it is held change nothing.
void TTransitionEffect::beginRenderCanvas() {
    if (!renderWindow_) return;
    if (!renderCanvas_) renderCanvas_.reset(new TCanvas);
    if (!renderDc_) {
        renderDc_ = GetDC(renderWindow_->Handle());
        renderCanvas_->SetHandle(renderDc_);
    }
}

void TTransitionEffect::endRenderCanvas() {
    // The canvas lets go of the handle before the DC is released, so it never draws through a
    // released DC.
    if (renderCanvas_) renderCanvas_->SetHandle(HDC());
    if (renderDc_ && renderWindow_) ReleaseDC(renderWindow_->Handle(), renderDc_);
    renderDc_ = HDC();
}

void TTransitionEffect::FlushFrame() {
    // Letting go of a window's context shows what was drawn through it.
    if (!renderDc_) return;
    endRenderCanvas();
    beginRenderCanvas();
}

void TTransitionEffect::CopyToRenderWindow(TBitmap* image) {
    if (!image || !renderWindow_) return;
    // Without a held DC, the copy takes one and releases it. With a held DC, it flushes and keeps
    // it for the frames still to come.
    const bool own = !renderDc_;
    beginRenderCanvas();
    if (renderWindow_->RealizedPalette()) SelectPalette(renderDc_, renderWindow_->RealizedPalette(), TRUE);
    BitBlt(renderDc_, 0, 0, renderWindow_->Width(), renderWindow_->Height(), image->Canvas()->Handle(), 0, 0, SRCCOPY);
    if (own)
        endRenderCanvas();
    else
        FlushFrame();
}

void TTransitionEffect::realizeInRenderWindow(TBitmap* image) {
    // Only a palette screen maps the indices of the images through the window's palette.
    if (!image || !renderWindow_ || !TEPaletteScreen()) return;
    const HPALETTE palette = image->Palette();
    if (!palette) return;
    const bool own = !renderDc_;
    beginRenderCanvas();
    // Selected as a foreground palette and recorded on the window. Later copies select the
    // recorded palette in the background.
    SelectPalette(renderDc_, palette, FALSE);
    RealizePalette(renderDc_);
    renderWindow_->SetRealizedPalette(palette);
    if (own) endRenderCanvas();
}

// Copies the frame image to the render window, either whole or only the parts that changed: each
// dirty rectangle when there are several, otherwise updateRect_ (the whole window when it is
// empty), always minus exclusionRect_.
void TTransitionEffect::PaintFrame(bool wholeImage) {
    if (frameImage_ && renderWindow_) {
        beginRenderCanvas();
        const HDC dc = renderDc_;
        const HDC src = frameImage_->Canvas()->Handle();
        const int width = renderWindow_->Width(), height = renderWindow_->Height();
        // SaveDC and RestoreDC keep the palette and the clip exclusion off the DC, which stays
        // held across frames.
        const int saved = SaveDC(dc);
        if (renderWindow_->RealizedPalette()) SelectPalette(dc, renderWindow_->RealizedPalette(), TRUE);
        if (wholeImage) {
            BitBlt(dc, 0, 0, width, height, src, 0, 0, SRCCOPY);
        } else {
            if (!exclusionRect_.empty())
                ExcludeClipRect(dc, exclusionRect_.left, exclusionRect_.top, exclusionRect_.right,
                                exclusionRect_.bottom);
            if (dirtyRects_ && dirtyRects_->Count() > 1) {
                for (int i = 0; i < dirtyRects_->Count(); ++i) {
                    const TRect d = dirtyRects_->Rect(i);
                    BitBlt(dc, d.left, d.top, d.width(), d.height(), src, d.left, d.top, SRCCOPY);
                }
            } else {
                const TRect u = updateRect_.empty() ? Rect(0, 0, width, height) : updateRect_;
                BitBlt(dc, u.left, u.top, u.width(), u.height(), src, u.left, u.top, SRCCOPY);
            }
        }
        RestoreDC(dc, saved);
    }
    // This frame's rectangles stay available as prev* values, and the current ones are cleared for
    // the next frame.
    prevUpdateRect_ = updateRect_;
    prevExclusionRect_ = exclusionRect_;
    updateRect_ = exclusionRect_ = TRect{};
    if (dirtyRects_ && dirtyRects_->AutoClear) dirtyRects_->Clear();
    FlushFrame();
}

// Sets aborted_ on a click on the render window, on Escape, or when OnAbortQuery says so. It
// returns at once when already aborted or when nothing can abort. With throttled set, it polls
// only after abortPollInterval_ has passed on abortChrono_ since the last poll.
void TTransitionEffect::CheckAbort(bool throttled) {
    if (aborted_ || (!abortOnClick_ && !abortOnEscape_ && !OnAbortQuery)) return;
    if (throttled && abortChrono_->Elapsed() <= abortPollInterval_) return;
    MSG msg;
    // Only clicks aimed at the render window count, and each one found is removed from the queue.
    if (abortOnClick_ && renderWindow_ && renderWindow_->HandleAllocated() &&
        PeekMessageA(&msg, renderWindow_->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
        aborted_ = true;
    if (!aborted_ && abortOnEscape_) {
        // Other key presses met on the way are dropped: the player is not typing into a transition.
        while (PeekMessageA(&msg, HWND(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            if (msg.wParam == static_cast<WPARAM>(VK_ESCAPE)) {
                aborted_ = true;
                break;
            }
    }
    // The handler receives aborted_ as false and may set it to true.
    if (!aborted_ && OnAbortQuery) OnAbortQuery(this, this, aborted_);
    // Restarting the chrono begins the next poll interval.
    abortChrono_->Stop();
    abortChrono_->Start();
}

// Makes sure oldImage_ exists, capturing the screen now when Prepare postponed or skipped it. It
// then sets work to null when the effect needs no work bitmap, to the old image when the effect
// may draw into it, or to a new bitmap owned through own.
void TTransitionEffect::provideWorkImage(TOwned<TBitmap>& own, TBitmap*& work) {
    const TRect area =
        Bounds(controlRect_.left, controlRect_.top, GetBitmapsWidth(controlRect_.width()), controlRect_.height());
    if (!oldImage_ && NeedOldImage())
        oldImage_ =
            CaptureScreen(Bounds(screenRect_.left, screenRect_.top, area.width(), area.height()), GetPixelFormat());
    work = nullptr;
    if (!NeedWorkBitmap()) return;
    if (NeedOldImage() && OldImageIsWorkBitmap()) {
        work = oldImage_.get();
    } else {
        TOwned<TBitmap> image(new TBitmap);
        image->SetPixelFormat(GetPixelFormat());
        // Uses the render window's height when there is one.
        image->SetSize(area.width(), renderWindow_ ? renderWindow_->Height() : area.height());
        // Frames copy pixel indices between the images: on a palette screen they share one table.
        if (TEPaletteScreen()) {
            image->SetPixelFormat(pf8bit);
            if (TBitmap* model = newImage_ ? newImage_.get() : pass2Image_.get()) image->SetPalette(model->Palette());
        }
        own = std::move(image);
        work = own.get();
    }
}

// Gathers the images, the render canvas (taken here and kept held), the render window's size, the
// pixel format, and whether the screen is not palette-based.
TTETransitionData TTransitionEffect::makeData(TBitmap* work, TBitmap* oldImage, TBitmap* newImage) {
    TTETransitionData d;
    d.WorkBitmap = work;
    d.OldBitmap = oldImage;
    d.NewBitmap = newImage;
    beginRenderCanvas();
    d.Canvas = renderCanvas_.get();
    d.Width = renderWindow_ ? renderWindow_->Width() : 0;
    d.Height = renderWindow_ ? renderWindow_->Height() : 0;
    d.PixelFormat = GetPixelFormat();
    d.HighColor = !TEPaletteScreen();
    return d;
}

void TTransitionEffect::playPass(TTETransitionData& data) {
    // The chrono runs during the frames for throttled abort checks, and the final flush shows the
    // last frame.
    abortChrono_->Start();
    ExecuteFrames(data);
    abortChrono_->Stop();
    FlushFrame();
}

// Call after Prepare and after changing the control. OnBeforeTransition and OnAfterTransition fire
// on every path, including when nothing is played.
void TTransitionEffect::Execute() {
    if (renderWindowRegion_ && renderWindow_) {
        // The window owns the region from here on, so it is cleared to keep RemoveRenderWindow
        // from deleting it.
        SetWindowRgn(renderWindow_->Handle(), renderWindowRegion_, FALSE);
        renderWindowRegion_ = HRGN();
    }
    if (OnBeforeTransition) OnBeforeTransition(this);
    // An effect that cannot run only fires its events and leaves any preparation in place.
    if (!CanRun()) {
        if (OnAfterTransition) OnAfterTransition(this);
        return;
    }
    if (!prepared_ || !renderWindow_ || !control_) {
        // Not prepared, or the control went away since: nothing to play.
        UnPrepare();
        if (OnAfterTransition) OnAfterTransition(this);
        return;
    }
    // Windows the application created inside the control since Prepare lie above the render window
    // and would hide the frames: cover them again.
    if (TWinControl* parent = renderWindow_->Parent()) {
        const HWND rh = renderWindow_->Handle();
        if (parent == control_) {
            SetWindowPos(rh, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else if (control_->HandleAllocated()) {
            // Just above the control again, unless it is there already.
            const HWND above = GetWindow(control_->Handle(), GW_HWNDPREV);
            if (above != rh)
                SetWindowPos(rh, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    // EffectiveReversed reads executing_ and secondPass_, so they are reset before any pass.
    aborted_ = false;
    executing_ = true;
    secondPass_ = false;
    updateRect_ = exclusionRect_ = TRect{};
    HWND caretWindow;
    if (TWinControl* active = Screen->ActiveControl(); active && active->HandleAllocated()) {
        caretWindow = active->Handle();
        HideCaret(caretWindow);
    }
    const HWND rh = renderWindow_->Handle();
    // A child render window that is no longer visible, for example because its parent was hidden,
    // plays nothing and only cleans up.
    const bool skip = renderWindow_->Parent() && !IsWindowVisible(rh);
    const int savedMilliseconds = milliseconds_;
    TOwned<TBitmap> ownWork;
    const TRect area =
        Bounds(controlRect_.left, controlRect_.top, GetBitmapsWidth(controlRect_.width()), controlRect_.height());

    // Releases the DC and dispatches due paints while the render window still covers the control.
    // It then hides the window without a redraw and refreshes the control's windows.
    auto uncover = [&] {
        endRenderCanvas();
        // Paints that are due now would otherwise reach the control after the render window is gone.
        bool renderWindowPainted = false;
        MSG msg;
        // At most 10000 paint messages are dispatched, so the loop ends even if paints keep
        // arriving.
        for (int guard = 0; guard < 10000 && PeekMessageA(&msg, HWND(), WM_PAINT, WM_PAINT, PM_REMOVE); ++guard) {
            if (msg.hwnd == rh) renderWindowPainted = true;
            DispatchMessageA(&msg);
        }
        // If the render window itself was repainted, the new picture is put back, so no stale
        // pixels show before it hides.
        if (renderWindowPainted && renderWindow_) CopyToRenderWindow(newImage_.get());
        if (renderWindow_)
            SetWindowPos(rh, HWND(), 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        if (control_ && control_->HandleAllocated()) RefreshWindows(control_->Handle());
    };
    // Runs on both success and failure: restores the duration, clears the run state, unprepares
    // (clearing TransitionRunning), shows the caret again and fires OnAfterTransition.
    auto finish = [&] {
        milliseconds_ = savedMilliseconds;
        executing_ = false;
        secondPass_ = false;
        frameImage_ = nullptr;
        UnPrepare();
        if (caretWindow) ShowCaret(caretWindow);
        if (OnAfterTransition) OnAfterTransition(this);
    };

    try {
        if (!skip) {
            // A disabled effect shows the new picture in one copy, without frames.
            if (IsDisabled()) {
                RealizePalettes(control_, false);
                newImage_ = PaintControl(control_, area, runClientCoordinates_, GetPixelFormat());
                realizeInRenderWindow(newImage_.get());
                CopyToRenderWindow(newImage_.get());
            } else if (Passes() == 2) {
                // For example, 1000 ms with DistributedTime gives each pass 500 ms; finish
                // restores the 1000.
                if (pass2Options_->DistributedTime) milliseconds_ /= 2;
                if (!pass2Image_) Prepare2ndPass();
                TBitmap* work = nullptr;
                provideWorkImage(ownWork, work);
                {
                    TTETransitionData first = makeData(work, oldImage_.get(), pass2Image_.get());
                    realizeInRenderWindow(pass2Image_.get());
                    // When the first pass is not animated, it only puts pass2Image_ whole into the
                    // target.
                    if (AnimateFirstPass()) {
                        if (OnStartTransition) OnStartTransition(this);
                        playPass(first);
                    }
                    // The first pass always ends with pass2Image_ whole in the target, even after
                    // an abort.
                    TCanvas* target = first.TargetCanvas();
                    BitBlt(target->Handle(), 0, 0, area.width(), area.height(), pass2Image_->Canvas()->Handle(), 0, 0,
                           SRCCOPY);
                    FlushFrame();
                }
                // The work pointer is dropped when it points at the old image, because oldImage_
                // is freed on the next step.
                if (work == oldImage_.get()) work = nullptr;
                oldImage_.reset();
                secondPass_ = true;
                // The control now shows its changed state, which is painted as the new picture.
                RealizePalettes(control_, false);
                if (NeedNewImage()) newImage_ = PaintControl(control_, area, runClientCoordinates_, GetPixelFormat());
                // Without an owned work bitmap, pass2Image_ becomes the work bitmap of the second
                // pass.
                if (!ownWork && NeedWorkBitmap()) work = pass2Image_.get();
                // The images keep their own colour tables between the passes: each carries one and
                // copies between them map colours, so a new table would change what is already drawn.
                TTETransitionData second = makeData(work, pass2Image_.get(), newImage_.get());
                realizeInRenderWindow(pass2Image_.get());
                // OnStartTransition fires once per run: before the first pass when it is animated,
                // otherwise here.
                if (!AnimateFirstPass() && OnStartTransition) OnStartTransition(this);
                playPass(second);
                // An abort leaves a partial frame, so the new picture is copied whole.
                if (aborted_ && newImage_) CopyToRenderWindow(newImage_.get());
                if (OnEndTransition) OnEndTransition(this);
            } else {
                RealizePalettes(control_, false);
                if (NeedNewImage()) newImage_ = PaintControl(control_, area, runClientCoordinates_, GetPixelFormat());
                // The palette is taken from the new image, or from the old one when there is no
                // new image.
                realizeInRenderWindow(newImage_ ? newImage_.get() : oldImage_.get());
                TBitmap* work = nullptr;
                provideWorkImage(ownWork, work);
                TTETransitionData data = makeData(work, oldImage_.get(), newImage_.get());
                if (OnStartTransition) OnStartTransition(this);
                playPass(data);
                // An abort before the frames began leaves the old pixels: the change is shown whole.
                if (aborted_ && newImage_) CopyToRenderWindow(newImage_.get());
                if (OnEndTransition) OnEndTransition(this);
            }
            uncover();
        }
    } catch (...) {
        // On failure, uncovering is attempted with its own errors swallowed, then finish runs and
        // the original exception is rethrown.
        try {
            if (!skip) uncover();
        } catch (...) {
        }
        finish();
        throw;
    }
    finish();
}

void TTransitionEffect::UnPrepare() {
    // Images are dropped and TransitionRunning is cleared only when prepared. The render window is
    // removed in every case.
    if (prepared_) {
        oldImage_.reset();
        pass2Image_.reset();
        newImage_.reset();
        prepared_ = false;
        TransitionRunning = false;
    }
    RemoveRenderWindow();
}

// Tears down the render window: deletes an unused region, releases the DC and canvas, restores the
// parent's style if WS_CLIPCHILDREN was added, frees the window and stops watching the control.
// Each step checks its own state, so the call does nothing harmful when nothing is placed.
void TTransitionEffect::RemoveRenderWindow() {
    if (renderWindowRegion_) {
        DeleteObject(renderWindowRegion_);
        renderWindowRegion_ = HRGN();
    }
    endRenderCanvas();
    renderCanvas_.reset();
    TWinControl* parent = renderWindow_ ? renderWindow_->Parent() : nullptr;
    // Alignment in the parent is held off while its child window is removed.
    if (parent) parent->DisableAlign();
    if (styledParent_ && IsWindow(styledParent_)) SetWindowLongA(styledParent_, GWL_STYLE, savedParentStyle_);
    styledParent_ = HWND();
    savedParentStyle_ = 0;
    if (TTERenderWindow* rw = renderWindow_) {
        // The member is cleared and the free notification removed before Free, so Notification
        // does not handle this window's removal.
        renderWindow_ = nullptr;
        rw->RemoveFreeNotification(this);
        rw->Free();
    }
    if (parent) parent->EnableAlign();
    renderWindowPlaced_ = false;
    if (control_) control_->RemoveFreeNotification(this);
    control_ = nullptr;
}

TComponent* TTransitionEffect::GetParentComponent() const {
    // The list acts as the parent component for streaming, so effects are stored as its children.
    return transitionList_;
}

void TTransitionEffect::SetParentComponent(TComponent* value) {
    // A list value joins that list. Any other value leaves the current list.
    if (auto* list = dynamic_cast<TTransitionList*>(value))
        list->AddTransition(this);
    else if (transitionList_)
        transitionList_->RemoveTransition(this);
}

// ---- Transition list -----------------------------------------------------------------------------

TTransitionList::TTransitionList(TComponent* owner) : TComponent(owner) {}

TTransitionList::~TTransitionList() {
    // Each effect leaves the list and is freed, last one first.
    while (!effects_.empty()) {
        TTransitionEffect* e = effects_.back();
        RemoveTransition(e);
        e->Free();
    }
}

void TTransitionList::BeforeDestruction() {
    while (!effects_.empty()) {
        TTransitionEffect* e = effects_.back();
        RemoveTransition(e);
        e->Free();
    }
    inherited::BeforeDestruction();
}

AnsiString TTransitionList::Version() const {
    return kTEVersion;
}

void TTransitionList::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
    // Walks a copy of effects_, so proc may change the list. Only effects owned by root are passed
    // on.
    for (TTransitionEffect* e : std::vector<TTransitionEffect*>(effects_))
        if (e->Owner() == root) proc(e);
}

void TTransitionList::AddTransition(TTransitionEffect* effect) {
    // Adding an effect to its own list does nothing. An effect in another list leaves that list
    // first, and FreeNotification removes a freed effect through Notification.
    if (!effect || effect->transitionList_ == this) return;
    if (effect->transitionList_) effect->transitionList_->RemoveTransition(effect);
    effects_.push_back(effect);
    effect->transitionList_ = this;
    effect->FreeNotification(this);
}

void TTransitionList::RemoveTransition(TTransitionEffect* effect) {
    auto it = std::find(effects_.begin(), effects_.end(), effect);
    if (it == effects_.end()) return;
    effects_.erase(it);
    effect->transitionList_ = nullptr;
}

void TTransitionList::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove)
        if (auto* e = dynamic_cast<TTransitionEffect*>(component)) RemoveTransition(e);
}

// ---- Flicker-free cut ----------------------------------------------------------------------------

TFlickerFreeTransition::TFlickerFreeTransition(TComponent* owner) : TTransitionEffect(owner) {}

void TFlickerFreeTransition::ExecuteFrames(TTETransitionData& data) {
    // The cut copies the new picture over the whole target in one frame. Without a new picture it
    // draws nothing.
    if (!data.NewBitmap) return;
    BitBlt(data.TargetCanvas()->Handle(), 0, 0, data.Width, data.Height, data.NewBitmap->Canvas()->Handle(), 0, 0,
           SRCCOPY);
}

TFlickerFreeTransition* FlickerFreeCut() {
    // One shared instance is made on first use, set to play even when disabled, and owned by no
    // component.
    static TOwned<TFlickerFreeTransition> instance = [] {
        TOwned<TFlickerFreeTransition> t(new TFlickerFreeTransition(nullptr));
        t->SetFlickerFreeWhenDisabled(true);
        return t;
    }();
    return instance.get();
}

// ---- Transition classes --------------------------------------------------------------------------

namespace {
std::vector<TClass>& transitionClasses() {
    // A function-local static exists before the registration that runs during static
    // initialization.
    static std::vector<TClass> classes;
    return classes;
}
// Registers the cut at load time.
const bool flickerFreeRegistered = (RegisterTransition(&TFlickerFreeTransition::StaticClass()), true);
}  // namespace

const std::vector<TClass>& TransitionClasses() {
    return transitionClasses();
}

void RegisterTransition(TClass cls) {
    auto& classes = transitionClasses();
    // A class is listed once, but RegisterClass runs on every call.
    if (std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
    RegisterClass(cls);
}
