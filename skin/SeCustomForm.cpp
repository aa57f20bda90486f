/*
 * Replaces a form's window frame with a plain drawn one: a raised border, a caption band, caption
 * boxes and the title. TSeCustomForm hooks its owner form's window and answers the non-client
 * messages itself. ZoneAt turns a window point into a frame zone, which feeds both hit testing and
 * the press, move and release tracking in downZone_, downPoint_, downBounds_ and pressed_. DragTo
 * and EndDrag then move or size the window or run a caption-box action. The Skin* methods change
 * windowState_ and keep restoreBounds_ and stateBefore_, so a later restore returns to the earlier
 * state and bounds. Painting needs LayoutFrame to have recorded the window size first (laidOut_,
 * width_, height_); UpdateFrame and WM_SIZE keep that size current.
 */
#include "skin/SeCustomForm.h"

#include <algorithm>
#include <cstdlib>

#include "framework/ClassBuilder.h"
#include "framework/ControlMessages.h"
#include "framework/Graphics.h"
#include "platform/gfx/Cp1251.h"
#include "platform/ui/User.h"
#include "skin/SeSystemMenu.h"

// Registers the dragging options as streamable properties; the defaults are the values left out
// when stored.
QUIZ_CLASS_INFO(TSeFormDragging) {
    c.property("Moveable", &TSeFormDragging::Moveable, &TSeFormDragging::SetMoveable).defaultValue(true);
    c.property("Sizeable", &TSeFormDragging::Sizeable, &TSeFormDragging::SetSizeable).defaultValue(true);
    c.property("DragMode", &TSeFormDragging::DragMode, &TSeFormDragging::SetDragMode).defaultValue(se::kfdmFullDrag);
}

QUIZ_CLASS_INFO(TSeFormGravitation) {
    c.property("Enabled", &TSeFormGravitation::Enabled, &TSeFormGravitation::SetEnabled).defaultValue(true);
    c.property("Size", &TSeFormGravitation::Size, &TSeFormGravitation::SetSize).defaultValue(20);
}

// EffectKind has no default; its stored predicate decides whether it is written at all.
QUIZ_CLASS_INFO(TSeAnimation) {
    c.property("Direction", &TSeAnimation::Direction, &TSeAnimation::SetDirection).defaultValue(se::kdNone);
    c.property("EffectKind", &TSeAnimation::EffectKind, &TSeAnimation::SetEffectKind)
        .stored(&TSeAnimation::EffectKindStored);
    c.property("Enabled", &TSeAnimation::Enabled, &TSeAnimation::SetEnabled).defaultValue(false);
    c.property("Resolution", &TSeAnimation::Resolution, &TSeAnimation::SetResolution).defaultValue(1);
    c.property("TileCount", &TSeAnimation::TileCount, &TSeAnimation::SetTileCount).defaultValue(1);
    c.property("Time", &TSeAnimation::Time, &TSeAnimation::SetTime).defaultValue(400);
}

// Registers the form component's properties. Animation is reached through AnimationOptions, the
// wrapper around the shared animation record.
QUIZ_CLASS_INFO(TSeCustomForm) {
    c.property("Active", &TSeCustomForm::Active, &TSeCustomForm::SetActive).defaultValue(true);
    c.property("BorderIcons", &TSeCustomForm::BorderIcons, &TSeCustomForm::SetBorderIcons);
    c.property("BorderStyle", &TSeCustomForm::BorderStyle, &TSeCustomForm::SetBorderStyle)
        .defaultValue(se::kbsStandard);
    c.property("Caption", &TSeCustomForm::Caption, &TSeCustomForm::SetCaption);
    c.property("Dragging", &TSeCustomForm::Dragging, &TSeCustomForm::SetDragging);
    c.property("Gravitation", &TSeCustomForm::Gravitation, &TSeCustomForm::SetGravitation);
    c.property("Animation", &TSeCustomForm::AnimationOptions, &TSeCustomForm::SetAnimationOptions);
    c.property("Performance", &TSeCustomForm::Performance, &TSeCustomForm::SetPerformance)
        .defaultValue(se::ksfpNoBuffer);
    c.property("StayOnTop", &TSeCustomForm::StayOnTop, &TSeCustomForm::SetStayOnTop).defaultValue(false);
    c.property("MinimizeApplication", &TSeCustomForm::MinimizeApplication, &TSeCustomForm::SetMinimizeApplication)
        .defaultValue(true);
    c.property("WindowState", &TSeCustomForm::WindowState, &TSeCustomForm::SetWindowState).defaultValue(se::kwsNormal);
}

// Copies all three options from another dragging object; any other source goes to the base class's
// Assign.
void TSeFormDragging::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TSeFormDragging*>(source)) {
        moveable_ = s->moveable_;
        sizeable_ = s->sizeable_;
        dragMode_ = s->dragMode_;
        return;
    }
    TPersistent::Assign(source);
}

// Reads the rotation stored in the animation record and maps it to the skin direction. Without a
// record, the direction is kdNone.
se::TSeDirection TSeAnimation::Direction() const {
    switch (rec_ ? rec_->Rotation() : krNone) {
        case krRotate90:
            return se::kdRotate90;
        case krRotate180:
            return se::kdRotate180;
        case krRotate270:
            return se::kdRotate270;
        default:
            return se::kdNone;
    }
}

// Without a record the call does nothing; any direction other than the three rotations is stored
// as krNone.
void TSeAnimation::SetDirection(se::TSeDirection v) {
    if (!rec_) return;
    rec_->SetRotation(v == se::kdRotate90    ? krRotate90
                      : v == se::kdRotate180 ? krRotate180
                      : v == se::kdRotate270 ? krRotate270
                                             : krNone);
}

// Copies the record only when both sides have one. A TSeAnimation source without a record leaves
// this one unchanged and does not fall through to the base class.
void TSeAnimation::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TSeAnimation*>(source)) {
        if (rec_ && s->rec_) rec_->Assign(s->rec_);
        return;
    }
    TPersistent::Assign(source);
}

// Copies the enabled flag and the snap distance from another gravitation object.
void TSeFormGravitation::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TSeFormGravitation*>(source)) {
        enabled_ = s->enabled_;
        size_ = s->size_;
        return;
    }
    TPersistent::Assign(source);
}

namespace {

constexpr UINT_PTR kHoverTimer = 0x5E17;
constexpr UINT kMsgPlayAnimation = 1390;    // the window is shown: play its animation
constexpr UINT kMsgCaptionBack = 1389;      // after a caption change: the caption style comes back
constexpr LONG kCaptionStyle = 0x00C00000;  // WS_CAPTION
// Plain frame geometry: a 4-pixel border, a 20-pixel caption band under the top border, and
// 16-pixel caption boxes. FrameInsets, ZoneAt and DrawFrame all measure with these constants.
constexpr int kPlainBorder = 4;
constexpr int kPlainCaption = 20;
constexpr int kPlainBox = 16;

// Reads the two coordinates as signed shorts, so positions left of or above the origin (on a
// second monitor, say) stay negative instead of wrapping to large numbers.
TPoint lparamPoint(LPARAM lp) {
    return {static_cast<short>(LOWORD(static_cast<uintptr_t>(lp))),
            static_cast<short>(HIWORD(static_cast<uintptr_t>(lp)))};
}

TRect windowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

}  // namespace

// The options object and the form share one animation record, so changes through the Animation
// property reach what the form plays.
TSeCustomForm::TSeCustomForm(TComponent* owner)
    : TSeHook(owner),
      dragging_(new TSeFormDragging),
      gravitation_(new TSeFormGravitation),
      animation_(new TseAnimationRec(this)),
      animationOptions_(new TSeAnimation(animation_)) {
    // Only a form owner is skinned; with any other owner, form_ stays null and every later method
    // returns early.
    form_ = dynamic_cast<TCustomForm*>(owner);
    if (!form_) return;
    caption_ = gfx::ansiToUtf16(form_->Caption());
    // Maps the form's own border style onto the skin one. Both tool-window styles become
    // kbsToolWindow; other styles keep the default.
    if (form_->BorderStyle() == bsNone)
        borderStyle_ = se::kbsNone;
    else if (form_->BorderStyle() == bsToolWindow || form_->BorderStyle() == bsSizeToolWin)
        borderStyle_ = se::kbsToolWindow;
    // Removes the skin icons the form does not show and adds Help when the form has it.
    const TBorderIcons icons = form_->BorderIcons();
    if (!icons.Contains(biSystemMenu)) borderIcons_.Exclude(se::kbiSystemMenu);
    if (!icons.Contains(biMinimize)) borderIcons_.Exclude(se::kbiMinimize);
    if (!icons.Contains(biMaximize)) borderIcons_.Exclude(se::kbiMaximize);
    if (icons.Contains(biHelp)) borderIcons_.Include(se::kbiHelp);
    // The frame is ours: the form's own border only keeps the window sizeable.
    form_->SetBorderStyle(bsSizeable);
    // Auto-scrolling is turned off, and the form's own border style set just above is sizeable.
    form_->SetAutoScroll(false);
    // Only the main form minimises the whole application by default; SkinMinimize checks this
    // flag.
    minimizeApplication_ = Application && Application->MainForm() == form_;
}

TSeCustomForm::~TSeCustomForm() {
    StopHoverTimer();
}

// The hook is detached while the form is still complete, so the frame and region are reset on a
// live window.
void TSeCustomForm::BeforeDestruction() {
    StopHoverTimer();
    SetActive(false);
    TSeHook::BeforeDestruction();
}

// Runs once the streamed properties are in, so the frame is laid out with the loaded border style
// and icons.
void TSeCustomForm::Loaded() {
    TSeHook::Loaded();
    UpdateFrame();
}

// A repeated value is ignored. Turning on attaches the hook; turning off detaches it and restores
// the window's own frame.
void TSeCustomForm::SetActive(bool value) {
    if (value == active_ || !form_) return;
    active_ = value;
    if (active_) {
        Attach();
    } else {
        StopHoverTimer();
        Detach();
        // Clearing the layout makes PaintFrame refuse to draw until a new LayoutFrame runs.
        laidOut_ = false;
        width_ = height_ = 0;
        // A window that is being destroyed is left alone; there is no frame to bring back for it.
        if (form_->HandleAllocated() && !form_->ComponentState().Contains(csDestroying)) {
            // Removes any window region, then asks the platform to recompute the non-client area
            // without the hook, and repaints frame and children.
            SetWindowRgn(form_->Handle(), HRGN(), TRUE);
            SetWindowPos(form_->Handle(), HWND(), 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            RedrawWindow(form_->Handle(), nullptr, HRGN(), RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
}

// Order: the hook goes on first, so the frame change that UpdateFrame triggers reaches the hook's
// WM_NCCALCSIZE and WM_NCPAINT handling.
void TSeCustomForm::Attach() {
    AttachTo(form_);
    StartHoverTimer();
    UpdateFrame();
}

// Does nothing until the hook is active and the window exists; Loaded and WM_CREATE call it again
// once those hold.
void TSeCustomForm::UpdateFrame() {
    if (!active_ || !form_ || !form_->HandleAllocated()) return;
    const TRect r = windowRect(form_->Handle());
    width_ = height_ = 0;  // lay out afresh
    // Lays the frame out at the current window size. The frame-changed position call then makes
    // the platform re-run WM_NCCALCSIZE with the new insets.
    LayoutFrame(r.width(), r.height());
    SetWindowPos(form_->Handle(), HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(form_->Handle(), nullptr, HRGN(), RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
}

// The icons are assigned and repainted even when unchanged, with no early return.
void TSeCustomForm::SetBorderIcons(se::TSeBorderIcons value) {
    borderIcons_ = value;
    FrameStateChanged();
    PaintFrame();
}

void TSeCustomForm::SetBorderStyle(se::TSeFormBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    UpdateFrame();
}

// The flag is always recorded and applied at once when the window exists.
void TSeCustomForm::SetStayOnTop(bool v) {
    stayOnTop_ = v;
    if (form_ && form_->HandleAllocated())
        SetWindowPos(form_->Handle(), v ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// While loading, or with no window yet, only the value is stored. Otherwise each state goes
// through the matching Skin* method, which sets windowState_ itself and may refuse, as
// SkinMinimize does when OnMinimize vetoes.
void TSeCustomForm::SetWindowState(se::TSeWindowState value) {
    if (value == windowState_) return;
    if (!form_ || !form_->HandleAllocated() || ComponentState().Contains(csLoading)) {
        windowState_ = value;
        return;
    }
    switch (value) {
        case se::kwsNormal:
            SkinRestore();
            break;
        case se::kwsMaximized:
            SkinMaximize();
            break;
        case se::kwsMinimized:
            SkinMinimize();
            break;
        case se::kwsRollup:
            SkinRollup();
            break;
        case se::kwsTray:
            SkinMinToTray();
            break;
    }
}

// ---- Geometry -----------------------------------------------------------------------------------

TRect TSeCustomForm::FrameInsets() const {
    // The rect holds four inset widths (left, top, right, bottom) rather than a rectangle.
    // Example: {4, 24, 4, 4}, the top one being the border plus the caption band. Without a border
    // all four are zero.
    if (borderStyle_ == se::kbsNone) return TRect();
    return {kPlainBorder, kPlainBorder + kPlainCaption, kPlainBorder, kPlainBorder};
}

// p is in window coordinates, so (0,0) is the window's top-left corner. Points outside the
// laid-out size, and every point of a frameless window, count as client.
se::TSeFrameZone TSeCustomForm::ZoneAt(TPoint p) {
    using namespace se;
    const int w = width_, h = height_;
    if (borderStyle_ == kbsNone || p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return kfzClient;
    const int b = kPlainBorder;
    // The caption band spans the top row inside the border. Example: a 300x200 window gives
    // (4,4,296,24).
    const TRect band(b, b, w - b, b + kPlainCaption);
    if (band.contains(p)) {
        int right = band.right - 2;
        // Caption boxes are taken from the right, 16 pixels each with 2-pixel gaps, and only for
        // icons that are present. Example on a 300-pixel window: Close at x 278..294; the next
        // present icon at 260..276.
        const auto box = [&](TSeBorderIcon icon, TSeFrameZone zone) -> bool {
            if (!borderIcons_.Contains(icon)) return false;
            const TRect r(right - kPlainBox, band.top + 2, right, band.top + 2 + kPlainBox);
            right -= kPlainBox + 2;
            return r.contains(p);
        };
        // The boxes are tested in this order: close, maximize, minimize, rollup, tray, help. Each
        // present icon moves the next one left, whether or not it was hit.
        if (box(kbiClose, kfzClose)) return kfzClose;
        if (box(kbiMaximize, kfzMaximize)) return kfzMaximize;
        if (box(kbiMinimize, kfzMinimize)) return kfzMinimize;
        if (box(kbiRollup, kfzRollup)) return kfzRollup;
        if (box(kbiTray, kfzTray)) return kfzTray;
        if (box(kbiHelp, kfzHelp)) return kfzHelp;
        // The system-menu box sits at the band's left end, 2 pixels in.
        if (borderIcons_.Contains(kbiSystemMenu) &&
            TRect(band.left + 2, band.top + 2, band.left + 2 + kPlainBox, band.top + 2 + kPlainBox).contains(p))
            return kfzSysMenu;
        return kfzCaption;
    }
    // Outside the normal state there is no sizing: the border and the row beside the caption band
    // count as plain border, and the rest is client.
    if (windowState_ != kwsNormal)
        return p.y < b + kPlainCaption || p.x < b || p.x >= w - b || p.y >= h - b ? kfzBorder : kfzClient;
    // Corner grips reach 20 pixels along each edge. Example on 300x200: (2,10) is the left edge
    // with y under 20, so it is kfzTopLeft; (150,198) is kfzBottom.
    const int c = 20;
    const bool left = p.x < b, right = p.x >= w - b, top = p.y < b, bottom = p.y >= h - b;
    if (!(left || right || top || bottom)) return kfzClient;
    if ((left && p.y < c) || (top && p.x < c)) return kfzTopLeft;
    if ((right && p.y < c) || (top && p.x >= w - c)) return kfzTopRight;
    if ((left && p.y >= h - c) || (bottom && p.x < c)) return kfzBottomLeft;
    if ((right && p.y >= h - c) || (bottom && p.x >= w - c)) return kfzBottomRight;
    if (left) return kfzLeft;
    if (right) return kfzRight;
    if (top) return kfzTop;
    return kfzBottom;
}

// Zones that can move or size the window report the platform's move or size codes only when the
// options allow it. Otherwise they report client, so the pointer shape and the platform's handling
// treat them as the inside of the window.
LRESULT TSeCustomForm::ZoneToHitTest(se::TSeFrameZone zone) const {
    using namespace se;
    // A maximised window cannot be sized, even when Sizeable is set.
    const bool sizeable = dragging_->Sizeable() && windowState_ != kwsMaximized;
    switch (zone) {
        case kfzCaption:
            return dragging_->Moveable() ? HTCAPTION : HTCLIENT;
        case kfzLeft:
            return sizeable ? HTLEFT : HTCLIENT;
        case kfzTop:
            return sizeable ? HTTOP : HTCLIENT;
        case kfzRight:
            return sizeable ? HTRIGHT : HTCLIENT;
        case kfzBottom:
            return sizeable ? HTBOTTOM : HTCLIENT;
        case kfzTopLeft:
            return sizeable ? HTTOPLEFT : HTCLIENT;
        case kfzTopRight:
            return sizeable ? HTTOPRIGHT : HTCLIENT;
        case kfzBottomLeft:
            return sizeable ? HTBOTTOMLEFT : HTCLIENT;
        case kfzBottomRight:
            return sizeable ? HTBOTTOMRIGHT : HTCLIENT;
        // These zones report border, which the platform does not move, size or treat as one of its
        // own buttons; the frame handles their presses itself.
        case kfzBorder:
        case kfzRollup:
        case kfzTray:
        case kfzSysMenu:
        case kfzButton:
            return HTBORDER;
        case kfzClose:
            return HTCLOSE;
        case kfzHelp:
            return HTHELP;
        case kfzMinimize:
            return HTMINBUTTON;
        case kfzMaximize:
            return HTMAXBUTTON;
        default:
            return HTCLIENT;
    }
}

// Returns screen coordinates. A parented form gets its parent's client area; a top-level form gets
// the desktop work area, which the platform gives without the task bar.
TRect TSeCustomForm::WorkArea() const {
    if (form_ && form_->Parent()) {
        TWinControl* parent = form_->Parent();
        const TPoint o = parent->ClientToScreen({0, 0});
        return TRect(o.x, o.y, o.x + parent->ClientWidth(), o.y + parent->ClientHeight());
    }
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

// The smallest window the frame fits in: at least the platform's minimum tracking size, and at
// least the insets. Example: 8 wide and 28 high when that metric is smaller.
TPoint TSeCustomForm::MinSize() const {
    const TRect ins = FrameInsets();
    return {std::max<int>(GetSystemMetrics(SM_CXMINTRACK), ins.left + ins.right),
            std::max<int>(GetSystemMetrics(SM_CYMINTRACK), ins.top + ins.bottom)};
}

// Returns the work area in the coordinates SetBounds expects, so a parented form's screen area is
// shifted into the parent's client space.
TRect TSeCustomForm::MaximizedBounds() const {
    const TRect area = WorkArea();
    if (!form_ || !form_->Parent()) return area;
    const TPoint o = form_->Parent()->ClientToScreen({0, 0});
    return area.offset(-o.x, -o.y);
}

// One process-wide bitmap that every form using ksfpSharedBuffer composes on. It is made on first
// use and never freed.
TseBitmap& TSeCustomControlSharedFrameBuffer() {
    static TseBitmap* buffer = new TseBitmap();  // lives as long as the program
    return *buffer;
}

// ---- Layout and painting ------------------------------------------------------------------------

void TSeCustomForm::LayoutFrame(int width, int height) {
    // Only the size is recorded. laidOut_ lets PaintFrame run, and the stored size is what ZoneAt
    // and the size checks compare against.
    width_ = width;
    height_ = height;
    laidOut_ = true;
}

void TSeCustomForm::FrameStateChanged() {}

// Paints only the frame into the window context. The client area is clipped out, so child windows
// and form content are not overdrawn.
void TSeCustomForm::PaintFrame() {
    if (!active_ || !form_ || !form_->HandleAllocated() || !laidOut_) return;
    const HWND h = form_->Handle();
    const TRect wr = windowRect(h);
    // Lays the frame out again when the window changed size since the last layout, so the stored
    // size always matches what is drawn.
    if (wr.width() != width_ || wr.height() != height_) LayoutFrame(wr.width(), wr.height());
    if (width_ <= 0 || height_ <= 0) return;
    const TRect ins = FrameInsets();
    const HDC dc = GetWindowDC(h);
    // Clip out the client rectangle, from the insets, so every drawing below touches the frame
    // only.
    ExcludeClipRect(dc, ins.left, ins.top, width_ - ins.right, height_ - ins.bottom);
    if (performance_ == se::ksfpNoBuffer) {
        // Straight onto the window, except the caption band: it is composed in a bitmap of its
        // own and copied in one piece, so the title never flickers.
        if (ins.top > 0) {
            // The band bitmap is only as high as the top inset. DrawFrame paints the whole frame
            // into it, and only the caption rows are kept.
            TseBitmap band;
            band.SetSize(width_, ins.top);
            DrawFrame(band.DC(), width_, height_);
            BitBlt(dc, 0, 0, width_, ins.top, band.DC(), 0, 0, SRCCOPY);
            // The band already on screen is clipped out, so the second, direct DrawFrame cannot
            // paint over it.
            ExcludeClipRect(dc, 0, 0, width_, ins.top);
        }
        DrawFrame(dc, width_, height_);
        ReleaseDC(h, dc);
        return;
    }
    // Composed off-screen and copied in one piece.
    TseBitmap local;
    // Persistent keeps a bitmap per form, shared reuses the process-wide one, and any other mode
    // composes in a bitmap made for this paint alone.
    TseBitmap& buffer = performance_ == se::ksfpPersistentBuffer ? persistent_
                        : performance_ == se::ksfpSharedBuffer   ? TSeCustomControlSharedFrameBuffer()
                                                                 : local;
    // The form's own bitmap follows the window's size; the shared one only ever grows.
    if (&buffer == &persistent_ && (buffer.Width() != width_ || buffer.Height() != height_))
        buffer.SetSize(width_, height_);
    else if (buffer.Width() < width_ || buffer.Height() < height_)
        buffer.SetSize(std::max(width_, buffer.Width()), std::max(height_, buffer.Height()));
    // A shared bitmap may be larger than the window; only the top-left width_ x height_ part is
    // drawn and copied.
    DrawFrame(buffer.DC(), width_, height_);
    BitBlt(dc, 0, 0, width_, height_, buffer.DC(), 0, 0, SRCCOPY);
    ReleaseDC(h, dc);
}

// Draws the whole frame, in window coordinates, for a window of the given size. The client part it
// covers is clipped away by the caller.
void TSeCustomForm::DrawFrame(HDC dc, int width, int height) {
    using namespace se;
    if (borderStyle_ == kbsNone) return;
    const int b = kPlainBorder;
    RECT all{0, 0, width, height};
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &all, face);
    DeleteObject(face);
    // Fills everything with the button-face colour, then draws a raised edge around the outside.
    DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
    RECT band{b, b, width - b, b + kPlainCaption};
    // The caption band's colour follows windowActive_, which WM_NCACTIVATE keeps current.
    const HBRUSH caption = CreateSolidBrush(GetSysColor(windowActive_ ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    FillRect(dc, &band, caption);
    DeleteObject(caption);
    int right = band.right - 2;
    // Caption boxes are laid out right to left like ZoneAt's; a missing icon leaves no gap.
    // Maximize shows as Restore while maximised.
    const auto box = [&](TSeBorderIcon icon, UINT kind) {
        if (!borderIcons_.Contains(icon)) return;
        RECT r{right - kPlainBox, band.top + 2, right, band.top + 2 + kPlainBox};
        right -= kPlainBox + 2;
        DrawFrameControl(dc, &r, DFC_CAPTION, kind);
    };
    box(kbiClose, DFCS_CAPTIONCLOSE);
    box(kbiMaximize, windowState_ == kwsMaximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX);
    box(kbiMinimize, DFCS_CAPTIONMIN);
    box(kbiHelp, DFCS_CAPTIONHELP);
    // Text is drawn over the band without filling its background.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(windowActive_ ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // The title starts after room for the system-menu box (22 pixels in) or 4 pixels in, and stops
    // 2 pixels left of the last box. Example: 300 wide with Close and Maximize ends at x 256.
    gfx::Rect text{band.left + (borderIcons_.Contains(kbiSystemMenu) ? kPlainBox + 6 : 4), band.top, right - 2,
                   band.bottom};
    // Single line, vertically centred, cut with an ellipsis when too long. Ampersands are shown as
    // they are.
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// Fills the client area with the form's colour. It is used for WM_ERASEBKGND when no OnPaint
// handler is set.
void TSeCustomForm::DrawClientBackground(HDC dc, int width, int height) {
    RECT r{0, 0, width, height};
    const HBRUSH brush = CreateSolidBrush(ColorToRGB(form_->Color()));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// ---- Window operations --------------------------------------------------------------------------

void TSeCustomForm::SkinClose() {
    if (!form_) return;
    bool can = true;
    // OnClose can veto by clearing the flag; then nothing happens.
    if (OnClose) OnClose(this, can);
    if (!can) return;
    // A modal form is ended by setting its modal result to cancel instead of closing it directly.
    if (form_->FormState().Contains(fsModal)) {
        form_->SetModalResult(mrCancel);
        return;
    }
    form_->Close();
}

// Context help is not one of the system commands HookMessage intercepts, so this message reaches
// the form's default handling.
void TSeCustomForm::SkinHelp() {
    if (form_ && form_->HandleAllocated()) SendMessageA(form_->Handle(), WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
}

void TSeCustomForm::SkinMinimize() {
    if (!form_ || !form_->HandleAllocated()) return;
    bool allow = true;
    // OnMinimize can veto before anything changes.
    if (OnMinimize) OnMinimize(this, allow);
    if (!allow) return;
    // Minimising an already minimised window restores it instead.
    if (windowState_ == se::kwsMinimized) {
        SkinRestore();
        return;
    }
    const HWND h = form_->Handle();
    // Bounds are saved only from the normal state. A maximised or rolled-up window keeps its
    // earlier normal bounds for the restore.
    if (windowState_ == se::kwsNormal) restoreBounds_ = form_->BoundsRect();
    stateBefore_ = windowState_;
    windowState_ = se::kwsMinimized;
    FrameStateChanged();
    // An unowned window, or one not set to minimise the application, is minimised alone; otherwise
    // the whole application is minimised.
    if (!GetWindow(h, GW_OWNER) || !minimizeApplication_)
        ShowWindow(h, SW_MINIMIZE);
    else
        Application->Minimize();
}

void TSeCustomForm::SkinMaximize() {
    if (!form_ || !form_->HandleAllocated()) return;
    // Maximising acts as a toggle: an already maximised window is restored.
    if (windowState_ == se::kwsMaximized) {
        SkinRestore();
        return;
    }
    if (windowState_ == se::kwsNormal) restoreBounds_ = form_->BoundsRect();
    stateBefore_ = windowState_;
    windowState_ = se::kwsMaximized;
    FrameStateChanged();
    // Sizes the window to the work area, in the coordinates SetBounds expects. OnMaximize then
    // runs after the new bounds are set.
    const TRect area = MaximizedBounds();
    form_->SetBounds(area.left, area.top, area.width(), area.height());
    if (OnMaximize) OnMaximize(this);
    PaintFrame();
}

// Returns to the normal state, or, from minimised, to the state before. It does nothing for a
// window already normal or not yet created.
void TSeCustomForm::SkinRestore() {
    if (!form_ || !form_->HandleAllocated()) return;
    const HWND h = form_->Handle();
    const se::TSeWindowState from = windowState_;
    if (from == se::kwsNormal) return;
    if (from == se::kwsMinimized) {
        // From minimised, the state goes back to what it was before. A recorded minimised state
        // maps to normal, so the restore never lands on minimised again.
        windowState_ = stateBefore_ == se::kwsMinimized ? se::kwsNormal : stateBefore_;
        FrameStateChanged();
        ShowWindow(h, SW_RESTORE);
        PaintFrame();
        return;
    }
    // Any other state ends as normal: a tray window is shown again, and maximised or rolled-up
    // windows get their saved bounds back.
    windowState_ = se::kwsNormal;
    FrameStateChanged();
    if (from == se::kwsTray) ShowWindow(h, SW_SHOW);
    if (from == se::kwsMaximized || from == se::kwsRollup)
        form_->SetBounds(restoreBounds_.left, restoreBounds_.top, restoreBounds_.width(), restoreBounds_.height());
    PaintFrame();
}

void TSeCustomForm::SkinRollup() {
    if (!form_ || !form_->HandleAllocated()) return;
    // Rolling up also acts as a toggle.
    if (windowState_ == se::kwsRollup) {
        SkinRestore();
        return;
    }
    if (windowState_ == se::kwsNormal) restoreBounds_ = form_->BoundsRect();
    stateBefore_ = windowState_;
    windowState_ = se::kwsRollup;
    FrameStateChanged();
    const TRect b = form_->BoundsRect();
    // Keeps the position and width and shrinks the height to the top inset, so only the caption
    // band stays. Example: 24 pixels with a border.
    form_->SetBounds(b.left, b.top, b.width(), FrameInsets().top);
    if (OnRollup) OnRollup(this);
    PaintFrame();
}

// Hides the window; unlike the other states, there is no toggle back here. The saved state and
// bounds serve the later restore.
void TSeCustomForm::SkinMinToTray() {
    if (!form_ || !form_->HandleAllocated()) return;
    if (windowState_ == se::kwsNormal) restoreBounds_ = form_->BoundsRect();
    stateBefore_ = windowState_;
    windowState_ = se::kwsTray;
    FrameStateChanged();
    ShowWindow(form_->Handle(), SW_HIDE);
}

// Lists only the actions that make sense from the current state and that have an icon. Restore
// appears in every state but normal.
std::vector<TSeSystemMenuItem> TSeCustomForm::SystemMenuItems() const {
    using namespace se;
    std::vector<TSeSystemMenuItem> items;
    const TSeWindowState s = windowState_;
    if (s != kwsNormal) items.push_back({"&Restore", "", 3, sbaRestore});
    if (borderIcons_.Contains(kbiMinimize) && (s == kwsNormal || s == kwsMaximized || s == kwsRollup))
        items.push_back({"Mi&nimize", "", 1, sbaMinimize});
    if (borderIcons_.Contains(kbiMaximize) && (s == kwsNormal || s == kwsRollup))
        items.push_back({"Ma&ximize", "", 2, sbaMaximize});
    if (borderIcons_.Contains(kbiRollup) && (s == kwsNormal || s == kwsMaximized))
        items.push_back({"Ro&llup", "", 4, sbaRollUp});
    if (borderIcons_.Contains(kbiTray) && (s == kwsNormal || s == kwsMaximized || s == kwsRollup))
        items.push_back({"Minimize to &Tray", "", 5, sbaTray});
    if (borderIcons_.Contains(kbiClose)) {
        // Close is always last, behind a separator line when other items come before it.
        if (!items.empty()) items.push_back({"-", "", -1, sbaNone});
        items.push_back({"&Close", "Alt+F4", 0, sbaClose});
    }
    return items;
}

namespace {

// `image` (32-bit, straight alpha in the fourth byte) at `size` x `size`: each pixel the average
// of the source pixels whose centres fall in it, weighted by their alpha, so a large icon shrinks
// without dropping lines or darkening its soft edges; enlarging repeats the nearest pixel.
gfx::Surface iconAtSize(const gfx::Surface& image, int size) {
    // The acc array holds five counters per target pixel: three alpha-weighted channels, the alpha
    // sum, and the number of source pixels.
    const int sw = image.width(), sh = image.height();
    gfx::Surface out(size, size, gfx::PixelFormat::Rgb32);
    std::vector<uint32_t> acc(static_cast<size_t>(size) * static_cast<size_t>(size) * 5, 0);
    for (int y = 0; y < sh; ++y) {
        // Each source pixel goes to the target cell under its centre. Example: 32 to 16 maps x 0
        // and 1 to 0 and x 2 and 3 to 1, so every target cell sums a 2x2 block.
        const int dy = static_cast<int>((2LL * y + 1) * size / (2LL * sh));
        const uint8_t* row = image.scanLine(y);
        for (int x = 0; x < sw; ++x) {
            const int dx = static_cast<int>((2LL * x + 1) * size / (2LL * sw));
            const uint8_t* px = row + x * 4;
            uint32_t* a = &acc[(static_cast<size_t>(dy) * static_cast<size_t>(size) + static_cast<size_t>(dx)) * 5];
            // Colour is weighted by alpha, so fully transparent pixels add nothing to the colour.
            for (int c = 0; c < 3; ++c) a[c] += px[c] * px[3];
            a[3] += px[3];
            a[4] += 1;
        }
    }
    for (int y = 0; y < size; ++y) {
        uint8_t* row = out.scanLine(y);
        for (int x = 0; x < size; ++x) {
            const uint32_t* a = &acc[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 5];
            uint8_t* d = row + x * 4;
            // Empty cells occur only when enlarging. Example: 16 to 32 fills only odd cells, and
            // the even ones copy their nearest source pixel as it stands.
            if (a[4] == 0) {
                const uint8_t* s = image.scanLine(y * sh / size) + (x * sw / size) * 4;
                std::copy_n(s, 4, d);
                continue;
            }
            // Rounded weighted average colour. A cell whose sources were all transparent gets
            // black.
            for (int c = 0; c < 3; ++c) d[c] = a[3] ? static_cast<uint8_t>((a[c] + a[3] / 2) / a[3]) : 0;
            // Alpha is the rounded mean of the source alphas, so a soft edge keeps its partial
            // transparency.
            d[3] = static_cast<uint8_t>((a[3] + a[4] / 2) / a[4]);
        }
    }
    return out;
}

}  // namespace

// Draws the form's icon at its top-left point, at the small-icon size. The rect's size plays no
// part.
void TSeCustomForm::SkinDrawIcon(HDC dc, const gfx::Rect& rect) {
    if (!dc) return;
    // Uses the small-icon size, or the caption-button size when that metric is not positive. With
    // neither, nothing is drawn.
    int size = GetSystemMetrics(SM_CXSMICON);
    if (size <= 0) size = GetSystemMetrics(SM_CXSIZE);
    if (size <= 0) return;
    const gfx::Surface* image = nullptr;
    // Takes the form's icon, then the application's, then the platform's default image.
    if (form_ && form_->Icon() && !form_->Icon()->Empty())
        image = form_->Icon()->ImageFor(size);
    else if (Application && Application->Icon() && !Application->Icon()->Empty())
        image = Application->Icon()->ImageFor(size);
    // At its final size the icon draws one pixel per pixel, blended over what the frame drew there.
    TIcon icon;
    icon.LoadFromSurface(image ? iconAtSize(*image, size) : ui::DefaultApplicationIconImage(size));
    TCanvas canvas;
    // The canvas only borrows the frame's context and is detached before it goes away.
    canvas.SetHandle(dc);
    canvas.Draw(rect.left, rect.top, &icon);
    canvas.SetHandle(HDC());
}

void TSeCustomForm::SkinShowSystemMenu() {
    // A system menu already open blocks a second one.
    if (!form_ || !form_->HandleAllocated() || TSeSystemMenu::Shown()) return;
    se::TSeAction action;
    {
        // The menu lives only in this block, so it is gone before the chosen action runs. That
        // matters because an action such as close can end the form.
        TOwned<TSeSystemMenu> menu(new TSeSystemMenu(nullptr));
        menu->SetItems(SystemMenuItems());
        const TRect wr = windowRect(form_->Handle());
        const TRect ins = FrameInsets();
        // Pops up at the top-left corner of the client area, in screen coordinates.
        action = menu->Popup({wr.left + ins.left, wr.top + ins.top});
    }
    switch (action) {
        case se::sbaRestore:
            SkinRestore();
            break;
        case se::sbaMinimize:
            SkinMinimize();
            break;
        case se::sbaMaximize:
            SkinMaximize();
            break;
        case se::sbaRollUp:
            SkinRollup();
            break;
        case se::sbaTray:
            SkinMinToTray();
            break;
        case se::sbaClose:
            SkinClose();
            break;
        default:
            break;
    }
}

// Passes a skin object's custom action to OnCustomAction; without a handler, the action is
// dropped.
void TSeCustomForm::SkinCustomAction(TSeSkinObject* button) {
    if (OnCustomAction) OnCustomAction(this, button);
}

// ---- Messages -----------------------------------------------------------------------------------

void TSeCustomForm::StartHoverTimer() {
    // A 100 ms timer on the form's window drives HoverCheck. There is no timer at design time or
    // before the window exists, and timerOn_ is set only if the timer was really made.
    if (timerOn_ || !form_ || !form_->HandleAllocated() || ComponentState().Contains(csDesigning)) return;
    timerOn_ = SetTimer(form_->Handle(), kHoverTimer, 100, nullptr) != 0;
}

void TSeCustomForm::StopHoverTimer() {
    if (!timerOn_) return;
    timerOn_ = false;
    // A window being destroyed takes its timers with it, so KillTimer is skipped then.
    if (form_ && form_->HandleAllocated() && !form_->ComponentState().Contains(csDestroying))
        KillTimer(form_->Handle(), kHoverTimer);
}

// Called for every position change; acts only on the first one that shows the window.
void TSeCustomForm::CheckShowAnimation(const WINDOWPOS& pos) {
    if (!(pos.flags & SWP_SHOWWINDOW) || animated_) return;
    // The latch is set even when the animation is off or the size is empty, so showing the window
    // again later never animates.
    animated_ = true;
    if (!animation_->Enabled() || pos.cx <= 0 || pos.cy <= 0) return;
    // What lies under the window before it appears is the animation's background.
    TPoint at{pos.x, pos.y};
    // Position messages of a child window are in parent client coordinates, so they are turned
    // into screen coordinates for the screen copy.
    if (form_->Parent()) at = form_->Parent()->ClientToScreen(at);
    showBackground_.SetSize(pos.cx, pos.cy);
    const HDC screen = GetDC(HWND());
    BitBlt(showBackground_.DC(), 0, 0, pos.cx, pos.cy, screen, at.x, at.y, SRCCOPY);
    ReleaseDC(HWND(), screen);
    // Posted rather than played here, so the window finishes appearing before PlayShowAnimation
    // captures it.
    PostMessageA(form_->Handle(), kMsgPlayAnimation, 0, 0);
}

// Called during a frame drag with the pointer's screen position. The window follows the offset
// from the press point, applied to the bounds at the press.
void TSeCustomForm::DragTo(TPoint screen) {
    using namespace se;
    const int dx = screen.x - downPoint_.x, dy = screen.y - downPoint_.y;
    TRect r = downBounds_;  // screen coordinates
    if (downZone_ == kfzCaption) {
        // A caption drag only moves the window, and not while it is maximised.
        if (!dragging_->Moveable() || windowState_ == kwsMaximized) return;
        r = r.offset(dx, dy);
        // Gravitation snaps each axis to the nearer work-area edge within Size pixels, with left
        // and top tested first. Example: Size 20 and left at 15 from a work area at 0 moves the
        // window 15 left.
        if (gravitation_->Enabled()) {
            const TRect wa = WorkArea();
            const int g = gravitation_->Size();
            if (std::abs(r.left - wa.left) <= g)
                r = r.offset(wa.left - r.left, 0);
            else if (std::abs(r.right - wa.right) <= g)
                r = r.offset(wa.right - r.right, 0);
            if (std::abs(r.top - wa.top) <= g)
                r = r.offset(0, wa.top - r.top);
            else if (std::abs(r.bottom - wa.bottom) <= g)
                r = r.offset(0, wa.bottom - r.bottom);
        }
    } else {
        // Sizing needs Sizeable and the normal state. Each edge of the pressed zone follows the
        // pointer, but never past the minimum size.
        if (!dragging_->Sizeable() || windowState_ != kwsNormal) return;
        const int minW = MinSize().x, minH = MinSize().y;
        const bool left = downZone_ == kfzLeft || downZone_ == kfzTopLeft || downZone_ == kfzBottomLeft;
        const bool right = downZone_ == kfzRight || downZone_ == kfzTopRight || downZone_ == kfzBottomRight;
        const bool top = downZone_ == kfzTop || downZone_ == kfzTopLeft || downZone_ == kfzTopRight;
        const bool bottom = downZone_ == kfzBottom || downZone_ == kfzBottomLeft || downZone_ == kfzBottomRight;
        // Example: right at 400 and a minimum width of 120 keep the left edge at or left of 280,
        // whatever dx is.
        if (left) r.left = std::min(r.left + dx, r.right - minW);
        if (right) r.right = std::max(r.right + dx, r.left + minW);
        if (top) r.top = std::min(r.top + dy, r.bottom - minH);
        if (bottom) r.bottom = std::max(r.bottom + dy, r.top + minH);
    }
    // SetBounds expects parent client coordinates for a child form, so the screen bounds are
    // shifted.
    if (form_->Parent()) {
        const TPoint o = form_->Parent()->ClientToScreen({0, 0});
        r = r.offset(-o.x, -o.y);
    }
    // Full drag moves the window at once; in the other mode the bounds wait until EndDrag applies
    // them.
    if (dragging_->DragMode() == kfdmFullDrag) {
        form_->SetBounds(r.left, r.top, r.width(), r.height());
    } else {
        pendingBounds_ = r;
        havePending_ = true;
    }
}

// Ends a press in the frame, left or right. Pending bounds are applied, FrameMouseUp is told, and
// a left release over the box pressed runs that box's action.
void TSeCustomForm::EndDrag(TPoint screen, bool right) {
    const se::TSeFrameZone down = downZone_;
    pressed_ = false;
    dragging_now_ = false;
    if (GetCapture() == form_->Handle()) ReleaseCapture();
    if (havePending_) {
        havePending_ = false;
        form_->SetBounds(pendingBounds_.left, pendingBounds_.top, pendingBounds_.width(), pendingBounds_.height());
    }
    // Measured after the pending bounds are applied, so the release point is in the window's final
    // coordinates.
    const TPoint p = screen - windowRect(form_->Handle()).topLeft();
    FrameMouseUp(p, right);
    // FrameMouseUp may have destroyed the window; nothing more runs then.
    if (!form_->HandleAllocated()) return;
    const se::TSeFrameZone zone = ZoneAt(p);
    // A box acts only on a left release in the zone where the press started, so moving off a box
    // before releasing cancels it.
    if (right || zone != down) return;
    switch (zone) {
        case se::kfzClose:
            SkinClose();
            break;
        case se::kfzHelp:
            SkinHelp();
            break;
        case se::kfzMinimize:
            SkinMinimize();
            break;
        case se::kfzMaximize:
            SkinMaximize();
            break;
        case se::kfzRollup:
            SkinRollup();
            break;
        case se::kfzTray:
            SkinMinToTray();
            break;
        case se::kfzSysMenu:
            SkinShowSystemMenu();
            break;
        default:
            break;
    }
}

// Runs before the form handles a message. Returning true answers the message here with m.Result;
// false lets the form go on with it.
bool TSeCustomForm::HookMessage(TMessage& m) {
    if (!form_) return false;
    const HWND h = form_->Handle();
    switch (m.Msg) {
        // Shrinks the proposed window rectangle to the client area by the frame insets. Example:
        // (0,0,300,200) becomes (4,24,296,196). The max calls keep a tiny window from getting a
        // negative client size.
        case WM_NCCALCSIZE: {
            // Always answered, also without a frame: the form's own (sizeable) border never shows.
            RECT* r =
                m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0] : reinterpret_cast<RECT*>(m.LParam);
            if (!r) return false;
            // A null rectangle is passed on untouched.
            const TRect ins = FrameInsets();
            r->left += ins.left;
            r->top += ins.top;
            r->right = std::max(r->left, r->right - ins.right);
            r->bottom = std::max(r->top, r->bottom - ins.bottom);
            m.Result = 0;
            return true;
        }
        // The whole frame is repainted for every non-client paint, whatever region the message
        // names.
        case WM_NCPAINT:
            PaintFrame();
            m.Result = 0;
            return true;
        // Active and inactive states differ only in caption colours, so the frame is redrawn with
        // the new flag.
        case WM_NCACTIVATE:
            windowActive_ = m.WParam != 0;
            FrameStateChanged();
            PaintFrame();
            m.Result = TRUE;  // deactivation always proceeds
            return true;
        // The lParam point is in screen coordinates and is turned into window coordinates for
        // ZoneAt.
        case WM_NCHITTEST: {
            const TPoint p = lparamPoint(m.LParam) - windowRect(h).topLeft();
            m.Result = ZoneToHitTest(ZoneAt(p));
            return true;
        }
        // Presses and double-clicks in the frame are all answered here; the platform's own move,
        // size and caption-button handling never sees them.
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK: {
            const bool right = m.Msg == WM_NCRBUTTONDOWN || m.Msg == WM_NCRBUTTONDBLCLK;
            const bool dbl = m.Msg == WM_NCLBUTTONDBLCLK || m.Msg == WM_NCRBUTTONDBLCLK;
            // A top-level window is activated by a frame click; a parented form is left as it is.
            if (GetActiveWindow() != h && !form_->Parent()) SetActiveWindow(h);
            const TPoint screen = lparamPoint(m.LParam);
            const TPoint p = screen - windowRect(h).topLeft();
            const se::TSeFrameZone zone = ZoneAt(p);
            // A left double-click on the caption toggles maximise if that icon exists. One on the
            // system-menu box closes the form, and neither starts a press.
            if (dbl && !right) {
                if (zone == se::kfzCaption && borderIcons_.Contains(se::kbiMaximize)) {
                    SkinMaximize();
                    m.Result = 0;
                    return true;
                }
                if (zone == se::kfzSysMenu) {
                    SkinClose();
                    m.Result = 0;
                    return true;
                }
            }
            FrameMouseDown(p, dbl, right);
            // FrameMouseDown may destroy the window; the message still counts as answered.
            if (!form_->HandleAllocated()) return true;
            // Only the left button starts a press. The zone, screen point and window bounds
            // recorded here are what DragTo and EndDrag work from.
            if (!right) {
                downZone_ = zone;
                downPoint_ = screen;
                downBounds_ = windowRect(h);
                pressed_ = true;
                // Counts as a drag for every zone from kfzCaption to kfzBottomRight in the zone
                // enumeration. DragTo moves for the caption and sizes for the others.
                dragging_now_ = zone >= se::kfzCaption && zone <= se::kfzBottomRight;
                // Capture keeps the mouse messages coming when the pointer leaves the frame; they
                // then arrive as WM_MOUSEMOVE and WM_LBUTTONUP.
                SetCapture(h);
                PaintFrame();
            }
            m.Result = 0;
            return true;
        }
        // During a drag the window follows the pointer. Otherwise the hovered zone is tracked, and
        // the frame is repainted only when that zone changes.
        case WM_NCMOUSEMOVE: {
            const TPoint screen = lparamPoint(m.LParam);
            if (pressed_ && dragging_now_) {
                DragTo(screen);
            } else {
                const TPoint p = screen - windowRect(h).topLeft();
                const se::TSeFrameZone zone = ZoneAt(p);
                if (zone != hotZone_) {
                    hotZone_ = zone;
                    PaintFrame();
                }
                FrameMouseMove(p);
            }
            m.Result = 0;
            return true;
        }
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP:
            // A left release counts only after a press in the frame; a right release always ends
            // one, with the right-button flag set.
            if (pressed_ || m.Msg == WM_NCRBUTTONUP) EndDrag(lparamPoint(m.LParam), m.Msg == WM_NCRBUTTONUP);
            m.Result = 0;
            return true;
        // Under capture, the message's coordinates are in client space, so the pointer is read in
        // screen coordinates instead. The message still reaches the form.
        case WM_MOUSEMOVE:
            if (pressed_) {
                POINT p;
                GetCursorPos(&p);
                if (dragging_now_)
                    DragTo(p);
                else
                    FrameMouseMove(TPoint(p) - windowRect(h).topLeft());
            }
            return false;
        case WM_LBUTTONUP:
            // The release ends a frame drag and still reaches the form.
            if (pressed_) {
                POINT p;
                GetCursorPos(&p);
                EndDrag(p, false);
            }
            return false;
        // Limits every size change to the platform's tracking range and lays the frame out at the
        // new size before the window takes it.
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
            if (!pos) return false;
            if (!(pos->flags & SWP_NOSIZE)) {
                pos->cx = std::min<int>(pos->cx, GetSystemMetrics(SM_CXMAXTRACK));
                pos->cy = std::min<int>(pos->cy, GetSystemMetrics(SM_CYMAXTRACK));
                // Minimised and rolled-up windows are exempt from the minimum, because a rolled-up
                // window is only the top inset high, below the minimum height.
                if (windowState_ != se::kwsMinimized && windowState_ != se::kwsRollup) {
                    const TPoint least = MinSize();
                    pos->cx = std::max<int>(pos->cx, least.x);
                    pos->cy = std::max<int>(pos->cy, least.y);
                }
                if (pos->cx != width_ || pos->cy != height_) LayoutFrame(pos->cx, pos->cy);
            }
            // Runs for every position change, including ones that do not resize.
            CheckShowAnimation(*pos);
            return false;
        }
        // An OnPaint handler replaces the plain fill. Either way the background counts as erased.
        case WM_ERASEBKGND: {
            const HDC dc = HDC::fromParam(m.WParam);
            const RECT cr = form_->ClientRect();
            if (OnPaint) {
                TCanvas canvas;
                canvas.SetHandle(dc);
                OnPaint(this, &canvas);
                canvas.SetHandle(HDC());
            } else {
                DrawClientBackground(dc, cr.right, cr.bottom);
            }
            m.Result = 1;
            return true;
        }
        case WM_SYSCOMMAND:
            // The low four bits of a system command are the platform's own, so they are masked
            // before the comparison.
            switch (m.WParam & 0xFFF0) {
                case SC_MINIMIZE:
                    SkinMinimize();
                    return true;
                case SC_MAXIMIZE:
                    SkinMaximize();
                    return true;
                case SC_RESTORE:
                    SkinRestore();
                    return true;
                case SC_CLOSE:
                    SkinClose();
                    return true;
                case SC_MOUSEMENU:
                    SkinShowSystemMenu();
                    return true;
                case SC_KEYMENU:
                    // A space key after Alt opens the skin system menu; other keyboard menu
                    // commands go on to the form.
                    if (m.LParam == ' ') {
                        SkinShowSystemMenu();
                        return true;
                    }
                    return false;
                default:
                    return false;
            }
        // Only this object's timer id is taken; other timers of the form pass through. Hover
        // checks run only while the window is active.
        case WM_TIMER:
            if (m.WParam != kHoverTimer) return false;
            if (windowActive_) HoverCheck();
            m.Result = 0;
            return true;
        case kMsgPlayAnimation:
            PlayShowAnimation();
            return true;
        // Puts back the caption style that the WM_SETTEXT handling turned off and redraws the
        // frame with the new title.
        case kMsgCaptionBack:
            if (form_->HandleAllocated()) {
                SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | kCaptionStyle);
                PaintFrame();
            }
            m.Result = 0;
            return true;
        default:
            return false;
    }
}

// Runs after the form has handled a message, so it sees the form's updated state: the new caption,
// the created window or the new size.
void TSeCustomForm::AfterMessage(TMessage& m) {
    if (!form_) return;
    switch (m.Msg) {
        case WM_SETTEXT:
            // The new title is drawn by the frame: the platform's caption style is off until the
            // posted message puts it back and repaints.
            caption_ = gfx::ansiToUtf16(form_->Caption());
            if (form_->HandleAllocated()) {
                const HWND h = form_->Handle();
                SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) & ~kCaptionStyle);
                PostMessageA(h, kMsgCaptionBack, 0, 0);
            }
            break;
        // Repaints only for unowned windows when their activation changes.
        case WM_ACTIVATE:
            if (form_->HandleAllocated() && !GetWindow(form_->Handle(), GW_OWNER)) PaintFrame();
            break;
        // A recreated window loses its timer and frame, so both are set up again.
        case WM_CREATE:
            StartHoverTimer();
            UpdateFrame();
            break;
        case WM_DESTROY:
            // The window's timer and layout are gone with it. Clearing the flags lets WM_CREATE
            // start again from nothing.
            timerOn_ = false;
            laidOut_ = false;
            width_ = height_ = 0;
            break;
        case WM_SIZE:
            // Minimised from outside (the task bar, the application minimised as a whole): the
            // frame follows, and a later restore brings the state before back.
            if (m.WParam == SIZE_MINIMIZED && windowState_ != se::kwsMinimized && windowState_ != se::kwsTray) {
                if (windowState_ == se::kwsNormal) restoreBounds_ = form_->BoundsRect();
                stateBefore_ = windowState_;
                windowState_ = se::kwsMinimized;
                FrameStateChanged();
            }
            // Restored from outside (the task bar, the application): the frame follows.
            if (windowState_ == se::kwsMinimized && m.WParam != SIZE_MINIMIZED && form_->HandleAllocated() &&
                !IsIconic(form_->Handle())) {
                windowState_ = stateBefore_ == se::kwsMinimized ? se::kwsNormal : stateBefore_;
                FrameStateChanged();
            }
            // After any size message the frame is laid out at the real window size if it differs,
            // and OnResize runs.
            if (form_->HandleAllocated()) {
                const TRect r = windowRect(form_->Handle());
                if (r.width() != width_ || r.height() != height_) LayoutFrame(r.width(), r.height());
                if (OnResize) OnResize(this);
            }
            break;
        default:
            break;
    }
}

// Plays the show animation from the window as drawn and the screen image CheckShowAnimation
// captured before the window appeared.
void TSeCustomForm::PlayShowAnimation() {
    if (!form_->HandleAllocated() || !IsWindowVisible(form_->Handle())) return;
    const HWND h = form_->Handle();
    const TRect wr = windowRect(h);
    if (wr.width() <= 0 || wr.height() <= 0) return;
    // Forces pending paints first, so the captured window image is complete.
    UpdateWindow(h);
    TseBitmap window, background;
    window.SetSize(wr.width(), wr.height());
    background.SetSize(wr.width(), wr.height());
    const HDC wdc = GetWindowDC(h);
    BitBlt(window.DC(), 0, 0, wr.width(), wr.height(), wdc, 0, 0, SRCCOPY);
    ReleaseDC(h, wdc);
    // Copies the saved background into a bitmap of the window's current size, in case the window
    // changed size since the show.
    BitBlt(background.DC(), 0, 0, wr.width(), wr.height(), showBackground_.DC(), 0, 0, SRCCOPY);
    const HDC dc = GetWindowDC(h);
    TCanvas canvas;
    canvas.SetHandle(dc);
    // The animation draws straight onto the window's context, frame included, using the record
    // shared with the Animation options.
    PlayAnimation(&canvas, 0, 0, animation_, &window, &background);
    canvas.SetHandle(HDC());
    ReleaseDC(h, dc);
}
