/*
 * Draws a panel with an optional bevel and a caption band whose right-hand button either rolls the
 * panel up to the band's height or hides it, and registers its properties and the cursor and hint
 * messages. Mouse handlers keep buttonHot_, buttonTracking_ and buttonPressed_ in step and repaint
 * only the button square. Rolling stores the full height in normalHeight_ and resizes through
 * ApplyRollHeight, which raises rolling_ so the SetBounds override lets the change through while
 * rolled_ is set. CaptionRect and ButtonRect are recomputed from the current size on each call, so
 * painting, hit tests and hints always agree.
 */
#include "skin/SeCustomPanel.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/ControlMessages.h"
#include "framework/Forms.h"

// Both message handlers fall back to InheritedMessage when they do not take the message.
QUIZ_CLASS_INFO(TSeCustomPanel) {
    c.message(WM_SETCURSOR, &TSeCustomPanel::WMSetCursor);
    c.message(CM_HINTSHOW, &TSeCustomPanel::CMHintShow);
    c.property("Caption", &TSeCustomPanel::Caption, &TSeCustomPanel::SetCaption);
    c.property("ShowCaption", &TSeCustomPanel::ShowCaption, &TSeCustomPanel::SetShowCaption).defaultValue(true);
    c.property("ShowButton", &TSeCustomPanel::ShowButton, &TSeCustomPanel::SetShowButton).defaultValue(true);
    c.property("ShowBevel", &TSeCustomPanel::ShowBevel, &TSeCustomPanel::SetShowBevel).defaultValue(true);
    c.property("BevelWidth", &TSeCustomPanel::BevelWidth, &TSeCustomPanel::SetBevelWidth).defaultValue(1);
    c.property("BorderWidth", &TSeCustomPanel::BorderWidth, &TSeCustomPanel::SetBorderWidth).defaultValue(3);
    c.property("ButtonKind", &TSeCustomPanel::ButtonKind, &TSeCustomPanel::SetButtonKind).defaultValue(se::pbkRoll);
    c.property("ButtonCursor", &TSeCustomPanel::ButtonCursor, &TSeCustomPanel::SetButtonCursor).defaultValue(0);
    c.property("CaptionCursor", &TSeCustomPanel::CaptionCursor, &TSeCustomPanel::SetCaptionCursor).defaultValue(0);
    c.property("ButtonHint", &TSeCustomPanel::ButtonHint, &TSeCustomPanel::SetButtonHint);
    c.property("CaptionHint", &TSeCustomPanel::CaptionHint, &TSeCustomPanel::SetCaptionHint);
    c.property("AnimateRoll", &TSeCustomPanel::AnimateRoll, &TSeCustomPanel::SetAnimateRoll).defaultValue(false);
    c.property("ParentRoll", &TSeCustomPanel::ParentRoll, &TSeCustomPanel::SetParentRoll).defaultValue(false);
    c.property("NormalHeight", &TSeCustomPanel::NormalHeight, &TSeCustomPanel::SetNormalHeight);
    c.property("Rolled", &TSeCustomPanel::Rolled, &TSeCustomPanel::SetRolled).defaultValue(false);
    c.property("OnBeforeRoll", &TSeCustomPanel::OnBeforeRoll, &TSeCustomPanel::OnBeforeRoll);
    c.property("OnRollup", &TSeCustomPanel::OnRollup, &TSeCustomPanel::OnRollup);
    c.property("OnButtonClick", &TSeCustomPanel::OnButtonClick, &TSeCustomPanel::OnButtonClick);
    c.property("OnHide", &TSeCustomPanel::OnHide, &TSeCustomPanel::OnHide);
}

namespace {

// Creates and deletes a brush on each call, so no GDI object outlives the fill.
void fill(HDC dc, const TRect& r, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    const RECT rr = r;
    FillRect(dc, &rr, brush);
    DeleteObject(brush);
}

}  // namespace

TSeCustomPanel::TSeCustomPanel(TComponent* owner) : TSeCustomControl(owner) {
    // The panel can host child controls and captures the mouse, so MouseUp still arrives when the
    // button is released outside the control.
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csCaptureMouse});
    SetBounds(Left(), Top(), 100, 90);
}

TSeCustomPanel::~TSeCustomPanel() = default;

void TSeCustomPanel::SetCaption(const WideString& value) {
    if (value == caption_) return;
    caption_ = value;
    Invalidate();
}

void TSeCustomPanel::SetShowCaption(bool value) {
    if (value == showCaption_) return;
    showCaption_ = value;
    Realign();
    Invalidate();
}

// The button sits inside the caption band, so showing or hiding it leaves the client area alone
// and needs only a repaint, not a Realign.
void TSeCustomPanel::SetShowButton(bool value) {
    showButton_ = value;
    Invalidate();
}

void TSeCustomPanel::SetShowBevel(bool value) {
    if (value == showBevel_) return;
    showBevel_ = value;
    Realign();
    Invalidate();
}

void TSeCustomPanel::SetBevelWidth(int value) {
    value = std::max(0, value);
    if (value == bevelWidth_) return;
    bevelWidth_ = value;
    Realign();
    Invalidate();
}

void TSeCustomPanel::SetBorderWidth(int value) {
    value = std::max(0, value);
    if (value == borderWidth_) return;
    borderWidth_ = value;
    Realign();
    Invalidate();
}

void TSeCustomPanel::SetButtonKind(se::TSePanelButtonKind value) {
    buttonKind_ = value;
    Invalidate();
}

void TSeCustomPanel::SetCaptionHeight(int value) {
    value = std::max(0, value);
    if (value == captionHeight_) return;
    captionHeight_ = value;
    // A rolled panel is exactly the band plus top and bottom bevel, so it is resized to the new
    // rolled height at once.
    if (rolled_) ApplyRollHeight(captionHeight_ + 2 * bevelWidth_);
    Realign();
    Invalidate();
}

// Example: 100x90 with bevel 1 and captionHeight_ 20 gives (1,1,99,21); the border width is not
// taken off, so the band overlaps the border area.
TRect TSeCustomPanel::CaptionRect() const {
    TRect r(0, 0, Width(), Height());
    if (showBevel_) r = r.inflate(-bevelWidth_, -bevelWidth_);
    r.bottom = std::min(r.bottom, r.top + captionHeight_);
    return r;
}

// A square as tall as the band at its right end, shrunk 2 px per side: band (1,1,99,21) gives
// (81,3,97,19). The result is empty when the caption or the button is hidden, which callers use as
// a visibility test.
TRect TSeCustomPanel::ButtonRect() const {
    if (!showCaption_ || !showButton_) return TRect();
    const TRect band = CaptionRect();
    const int side = band.height();
    TRect r(band.right - side, band.top, band.right, band.top + side);
    return r.inflate(-2, -2);
}

// Example: 100x90, border 3, bevel 1, caption 20 gives (4,24,96,86); the final clamps keep a tiny
// panel from producing a negative client size.
void TSeCustomPanel::AdjustClientRect(TRect& rect) const {
    rect = rect.inflate(-borderWidth_, -borderWidth_);
    if (showBevel_) rect = rect.inflate(-bevelWidth_, -bevelWidth_);
    if (showCaption_) rect.top += captionHeight_;
    rect.bottom = std::max(rect.top, rect.bottom);
    rect.right = std::max(rect.left, rect.right);
}

void TSeCustomPanel::SetBounds(int left, int top, int width, int height) {
    // A rolled panel keeps its band height whatever its owner asks for.
    if (rolled_ && !rolling_) height = Height();
    TSeCustomControl::SetBounds(left, top, width, height);
}

// ---- Rolling ------------------------------------------------------------------------------------

void TSeCustomPanel::SetRolled(bool value) {
    if (value == rolled_) return;
    // Skipping RollUp here also skips storing normalHeight_, which is streamed separately.
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) {
        // Form data: the height that follows is the rolled one; NormalHeight comes with it.
        rolled_ = value;
        return;
    }
    if (value)
        RollUp();
    else
        RollDown();
}

// rolling_ is only held for the duration of this SetBounds call; the parent is resized to the same
// height when ParentRoll is on.
void TSeCustomPanel::ApplyRollHeight(int h) {
    rolling_ = true;
    SetBounds(Left(), Top(), Width(), h);
    rolling_ = false;
    if (parentRoll_ && Parent()) Parent()->SetHeight(h);
}

void TSeCustomPanel::RollUp() {
    if (OnBeforeRoll) OnBeforeRoll(this);
    // Recorded before shrinking, so RollDown can return to it.
    normalHeight_ = Height();
    const int rolledHeight = captionHeight_ + 2 * bevelWidth_;
    // Animation steps through every height divisible by 4, painting each with Update: from 90 down
    // to a rolled height of 22 it visits 88, 84, ..., 24, then lands exactly on 22.
    if (animateRoll_)
        for (int h = Height(); h > rolledHeight; --h)
            if (h % 4 == 0) {
                ApplyRollHeight(h);
                Update();
            }
    ApplyRollHeight(rolledHeight);
    // rolled_ is set only after the final resize, so during the animation the SetBounds override
    // does not pin the height.
    rolled_ = true;
    Invalidate();
    if (OnRollup) OnRollup(this);
}

void TSeCustomPanel::RollDown() {
    if (OnBeforeRoll) OnBeforeRoll(this);
    // Cleared first so the button glyph and any SetBounds during the animation already treat the
    // panel as unrolled.
    rolled_ = false;
    if (animateRoll_)
        for (int h = Height(); h < normalHeight_; ++h)
            if (h % 4 == 0) {
                ApplyRollHeight(h);
                Update();
            }
    ApplyRollHeight(normalHeight_);
    Invalidate();
    // OnRollup fires after rolling in either direction, not only after rolling up.
    if (OnRollup) OnRollup(this);
}

void TSeCustomPanel::ButtonClick() {
    if (buttonKind_ == se::pbkRoll) {
        SetRolled(!rolled_);
    } else {
        // OnHide runs before the control is hidden; OnButtonClick follows for both button kinds.
        if (OnHide) OnHide(this);
        Hide();
    }
    if (OnButtonClick) OnButtonClick(this);
}

// ---- Mouse --------------------------------------------------------------------------------------

void TSeCustomPanel::SetButtonHot(bool value) {
    if (value == buttonHot_) return;
    buttonHot_ = value;
    const RECT r = ButtonRect();
    // Only the button square is invalidated, and FALSE skips erasing the background to limit
    // flicker.
    if (HandleAllocated()) InvalidateRect(Handle(), &r, FALSE);
}

void TSeCustomPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSeCustomControl::MouseDown(button, shift, x, y);
    // Only a left press inside the button starts tracking; any other press just goes to the base
    // class.
    if (button != mbLeft || !ButtonRect().contains(TPoint{x, y})) return;
    buttonTracking_ = true;
    buttonPressed_ = true;
    const RECT r = ButtonRect();
    if (HandleAllocated()) InvalidateRect(Handle(), &r, FALSE);
}

void TSeCustomPanel::MouseMove(TShiftState shift, int x, int y) {
    TSeCustomControl::MouseMove(shift, x, y);
    const bool over = ButtonRect().contains(TPoint{x, y});
    SetButtonHot(over);
    // While tracking, the pressed look follows the pointer: moving off the button shows it raised,
    // moving back shows it pressed again.
    if (buttonTracking_ && over != buttonPressed_) {
        buttonPressed_ = over;
        const RECT r = ButtonRect();
        if (HandleAllocated()) InvalidateRect(Handle(), &r, FALSE);
    }
}

void TSeCustomPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Tracking state is cleared and the button repainted before ButtonClick runs, because the
    // click may hide the panel or change its height.
    const bool wasTracking = buttonTracking_ && button == mbLeft;
    if (wasTracking) {
        buttonTracking_ = false;
        buttonPressed_ = false;
        const RECT r = ButtonRect();
        if (HandleAllocated()) InvalidateRect(Handle(), &r, FALSE);
    }
    TSeCustomControl::MouseUp(button, shift, x, y);
    // A click counts only when the left button is released over the button; releasing elsewhere
    // cancels it.
    if (wasTracking && ButtonRect().contains(TPoint{x, y})) ButtonClick();
}

void TSeCustomPanel::MouseLeave() {
    // Clears the hot flag without invalidating the button, so the next paint shows it not hot.
    buttonHot_ = false;
    TSeCustomControl::MouseLeave();
}

void TSeCustomPanel::WMSetCursor(TMessage& m) {
    // Overrides the cursor only for this window's client area and only while no screen-wide cursor
    // is set.
    if (HWND::fromParam(m.WParam) == Handle() && LOWORD(static_cast<uintptr_t>(m.LParam)) == HTCLIENT &&
        Screen->Cursor() == crDefault) {
        POINT p;
        GetCursorPos(&p);
        const TPoint local = ScreenToClient(p);
        TCursor cursor = crDefault;
        // The button lies inside the band, so it is tested first and its cursor wins.
        if (ButtonRect().contains(local))
            cursor = buttonCursor_;
        else if (showCaption_ && CaptionRect().contains(local))
            cursor = captionCursor_;
        if (cursor != crDefault) {
            ::SetCursor(Screen->Cursors(cursor));
            m.Result = TRUE;
            return;
        }
    }
    InheritedMessage(m);
}

void TSeCustomPanel::CMHintShow(TMessage& m) {
    auto* info = reinterpret_cast<THintInfo*>(m.LParam);
    // buttonHot_ picks the hint, so the hint follows the last MouseMove, not CursorPos.
    if (info && showCaption_ && CaptionRect().contains(info->CursorPos)) {
        info->HintStr = buttonHot_ ? buttonHint_ : captionHint_;
        // The band left of the button is a rectangle of its own, so the hint changes on the way
        // between the two.
        TRect band = CaptionRect();
        if (!ButtonRect().empty()) band.right = ButtonRect().left;
        info->CursorRect = buttonHot_ ? ButtonRect() : band;
        // 1 for an empty hint string, 0 otherwise.
        m.Result = info->HintStr.empty() ? 1 : 0;
        return;
    }
    InheritedMessage(m);
}

// ---- Painting -----------------------------------------------------------------------------------

void TSeCustomPanel::PaintContent(HDC dc, const TRect& content) {
    const TRect whole(0, 0, Width(), Height());
    if (showCaption_) {
        const int saved = SaveDC(dc);
        const TRect band = CaptionRect();
        // The band is clipped out while the body fills the whole control, so the body fill never
        // overdraws it; RestoreDC then removes that clip before the band and button are drawn.
        ExcludeClipRect(dc, band.left, band.top, band.right, band.bottom);
        PaintBody(dc, whole);
        RestoreDC(dc, saved);
        PaintCaptionBand(dc, band);
        const TRect button = ButtonRect();
        if (!button.empty()) PaintButton(dc, button);
    } else {
        PaintBody(dc, whole);
    }
}

void TSeCustomPanel::PaintBody(HDC dc, const TRect& rect) {
    if (!Transparent()) fill(dc, rect, ColorToRGB(Color()));
    if (!showBevel_) return;
    // A bevel of width n is n nested one-pixel sunken edges, each drawn one pixel further in.
    for (int i = 0; i < bevelWidth_; ++i) {
        RECT r = rect.inflate(-i, -i);
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    }
}

void TSeCustomPanel::PaintCaptionBand(HDC dc, const TRect& band) {
    RECT r = band;
    fill(dc, band, GetSysColor(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    const HGDIOBJ old = SelectObject(dc, WorkFont()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(WorkFont()->Color()));
    gfx::Rect text = band;
    text.left += 5;
    // Text is padded 5 px from the band's left and 5 px before the button or band end; the max
    // keeps the right edge from crossing the left when the band is narrow.
    text.right = std::max(text.left, (ButtonRect().empty() ? band.right : ButtonRect().left) - 5);
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
}

void TSeCustomPanel::PaintButton(HDC dc, const TRect& button) {
    RECT r = button;
    // A hide button shows the caption close glyph; a roll button shows a down arrow when rolled,
    // the direction the next click goes, and an up arrow otherwise.
    UINT state = buttonKind_ == se::pbkHide ? DFCS_CAPTIONCLOSE : (rolled_ ? DFCS_SCROLLDOWN : DFCS_SCROLLUP);
    if (buttonPressed_) state |= DFCS_PUSHED;
    DrawFrameControl(dc, &r, buttonKind_ == se::pbkHide ? DFC_CAPTION : DFC_SCROLL, state);
}
