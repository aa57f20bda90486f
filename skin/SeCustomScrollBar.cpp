/*
 * Implements the windowless scroll bar. The setters keep Min ≤ Position ≤ Max and cap PageSize at
 * Max − Min + 1. Geometry derives the buttons, track and thumb from the size and those values. The
 * mouse handlers keep per-part hot and pressed flags and drag the thumb, and a lazily made timer
 * repeats line or page steps while a part stays pressed. Every scroll command goes through
 * scroll(), which clamps, lets OnScroll change the position by reference, then calls SetPosition,
 * which fires OnChange. Painting runs border, track, buttons, thumb, then shades a pressed track
 * part.
 */
#include "skin/SeCustomScrollBar.h"

#include <algorithm>
#include <cmath>

#include "framework/ClassBuilder.h"
#include "framework/Graphics.h"
#include "platform/ui/User.h"

// The defaults match the field values after construction; BorderWidth's field starts at 0 but the
// constructor sets it to 1.
QUIZ_CLASS_INFO(TSeCustomScrollBar) {
    c.property("Kind", &TSeCustomScrollBar::Kind, &TSeCustomScrollBar::SetKind).defaultValue(sbHorizontal);
    c.property("Min", &TSeCustomScrollBar::Min, &TSeCustomScrollBar::SetMin).defaultValue(0);
    c.property("Max", &TSeCustomScrollBar::Max, &TSeCustomScrollBar::SetMax).defaultValue(100);
    c.property("PageSize", &TSeCustomScrollBar::PageSize, &TSeCustomScrollBar::SetPageSize).defaultValue(0);
    c.property("Position", &TSeCustomScrollBar::Position, &TSeCustomScrollBar::SetPosition).defaultValue(0);
    c.property("SmallChange", &TSeCustomScrollBar::SmallChange, &TSeCustomScrollBar::SetSmallChange).defaultValue(1);
    c.property("LargeChange", &TSeCustomScrollBar::LargeChange, &TSeCustomScrollBar::SetLargeChange).defaultValue(1);
    c.property("BorderWidth", &TSeCustomScrollBar::BorderWidth, &TSeCustomScrollBar::SetBorderWidth).defaultValue(1);
    c.property("ShowButtons", &TSeCustomScrollBar::ShowButtons, &TSeCustomScrollBar::SetShowButtons).defaultValue(true);
    c.property("OnChange", &TSeCustomScrollBar::OnChange, &TSeCustomScrollBar::OnChange);
    c.property("OnScroll", &TSeCustomScrollBar::OnScroll, &TSeCustomScrollBar::OnScroll);
}

namespace {

int roundEven(double v) {
    return static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
}

// A brush is made and deleted on each call, so no GDI object outlives a single fill.
void fill(HDC dc, const TRect& r, TColor color) {
    const HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    const RECT rr = r;
    FillRect(dc, &rr, brush);
    DeleteObject(brush);
}

}  // namespace

TSeCustomScrollBar::TSeCustomScrollBar(TComponent* owner) : TSeGraphicControl(owner) {
    // The border is still 0 here, so the height is the bare thumb metric.
    SetBounds(Left(), Top(), 121, ThumbMetric());
    SetPerformance(se::kspDoubleBuffer);
    // With mouse capture the bar keeps getting moves and the button-up while the pointer is
    // outside it, which thumb dragging and auto-repeat depend on.
    SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse});
    // Set after SetBounds, so the first height is the bare metric; FitThickness adds 2 ×
    // BorderWidth.
    borderWidth_ = 1;
}

TSeCustomScrollBar::~TSeCustomScrollBar() = default;

int TSeCustomScrollBar::ThumbMetric() {
    return GetSystemMetrics(SM_CYVTHUMB);
}

// The delay setting is 0..3 and is capped at 3, so the result is 200, 400, 600 or 800 ms. If the
// call fails, d stays 1 and gives 400.
unsigned TSeCustomScrollBar::RepeatDelay() {
    UINT d = 1;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &d, 0);
    d = std::min<UINT>(d, 3);
    return static_cast<unsigned>(d * 200 + 200);
}

// The speed setting is 0..31. For example, 31 gives round(1000 / 73.6) = 14 ms and 0 gives
// round(1000 / 2.3) = 435 ms. If the call fails, s stays 31 and gives 14 ms.
unsigned TSeCustomScrollBar::RepeatRate() {
    UINT s = 31;
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &s, 0);
    s = std::min<UINT>(s, 31);
    return static_cast<unsigned>(roundEven(1000.0 / ((s + 1) * 2.3)));
}

// ---- Properties -----------------------------------------------------------------------------------

void TSeCustomScrollBar::SetKind(TScrollBarKind value) {
    if (value == kind_) return;
    kind_ = value;
    // In the designer a bar whose shape no longer fits the new kind is turned: a 121×17 bar
    // switched to vertical becomes 17×121.
    if (ComponentState().Contains(csDesigning) && (Horizontal() ? Height() > Width() : Width() > Height()))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TSeCustomScrollBar::SetMin(int value) {
    if (value == min_) return;
    // Min cannot pass Max, so the range never inverts. The position is pulled up into it, and the
    // page is capped at the count of values, for example 101 for 0..100.
    min_ = std::min(value, max_);
    if (position_ < min_) position_ = min_;
    pageSize_ = std::min(pageSize_, max_ - min_ + 1);
    Invalidate();
}

void TSeCustomScrollBar::SetMax(int value) {
    if (value == max_) return;
    max_ = std::max(value, min_);
    if (position_ > max_) position_ = max_;
    pageSize_ = std::min(pageSize_, max_ - min_ + 1);
    Invalidate();
}

void TSeCustomScrollBar::SetPageSize(int value) {
    // A negative page size is ignored rather than clamped.
    if (value == pageSize_ || value < 0) return;
    pageSize_ = std::min(value, max_ - min_ + 1);
    Invalidate();
}

void TSeCustomScrollBar::SetPosition(int value) {
    if (value == position_) return;
    position_ = std::clamp(value, min_, max_);
    Invalidate();
    if (OnChange) OnChange(this);
}

void TSeCustomScrollBar::SetSmallChange(int value) {
    // At least 1, so line steps always move the position.
    smallChange_ = std::clamp(value, 1, 32767);
}

void TSeCustomScrollBar::SetLargeChange(int value) {
    largeChange_ = std::clamp(value, 1, 32767);
}

void TSeCustomScrollBar::SetBorderWidth(int value) {
    // The size is left alone here; only FitThickness applies the border to the thickness.
    borderWidth_ = value;
    Invalidate();
}

void TSeCustomScrollBar::SetShowButtons(bool value) {
    showButtons_ = value;
    Invalidate();
}

void TSeCustomScrollBar::FitThickness() {
    // For example, T = 17 and border 1 give a thickness of 19.
    const int t = ThumbMetric() + 2 * borderWidth_;
    if (Horizontal())
        SetBounds(Left(), Top(), Width(), t);
    else
        SetBounds(Left(), Top(), t, Height());
}

// ---- Geometry -------------------------------------------------------------------------------------

int TSeCustomScrollBar::ButtonSize() const {
    const int t = ThumbMetric();
    const int l = (Horizontal() ? Width() : Height()) - 2 * borderWidth_;
    // Each button is T long unless the inner length is below 2T; then they split it. For example,
    // T = 17, width 30 and border 1 give l = 28 and buttons of 14.
    return l >= 2 * t ? t : l / 2;
}

TSeCustomScrollBar::Parts TSeCustomScrollBar::Geometry() const {
    Parts g;
    const int b = borderWidth_, w = Width(), h = Height();
    const int s = showButtons_ ? ButtonSize() : 0;
    const bool horz = Horizontal();
    g.trackStart = b + s;
    g.trackEnd = (horz ? w : h) - b - s;
    if (showButtons_) {
        g.first = horz ? TRect(b, b, b + s, h - b) : TRect(b, b, w - b, b + s);
        g.second = horz ? TRect(w - b - s, b, w - b, h - b) : TRect(b, h - b - s, w - b, h - b);
    }
    const int t = ThumbMetric();
    const int length = g.trackEnd - g.trackStart;
    // Without a page size the thumb is T long. With one, it takes the page's share of Max − Min +
    // 1, at least (T / 3) × 2. For example, track 87, page 10 and range 0..100 give round(8.61) =
    // 9, raised to 10 for T = 17.
    int p = t;
    if (pageSize_ > 0) {
        p = roundEven(static_cast<double>(length) * pageSize_ / (static_cast<double>(max_) - min_ + 1));
        p = std::max(p, (t / 3) * 2);
    }
    // A thumb that would fill the track is dropped: zero length, not painted and not draggable.
    if (p >= length) p = 0;
    g.thumbLength = p;
    // The number of steps the thumb start can take; 0..100 with page 10 gives 91.
    g.range = pageSize_ > 0 ? max_ - min_ - pageSize_ + 1 : max_ - min_;
    if (max_ - min_ - pageSize_ < 0 || g.range < 1)
        g.thumbStart = g.trackStart;
    else if (position_ > max_ - pageSize_ + 1)
        g.thumbStart = g.trackEnd - p;
    else
        g.thumbStart = g.trackStart + roundEven(static_cast<double>(position_ - min_) * (length - p) / g.range);
    // Builds a rect along the axis that spans the full thickness inside the border.
    const auto along = [&](int from, int to) { return horz ? TRect(from, b, to, h - b) : TRect(b, from, w - b, to); };
    g.thumb = along(g.thumbStart, g.thumbStart + p);
    g.before = along(g.trackStart, g.thumbStart);
    g.after = along(g.thumbStart + p, g.trackEnd);
    return g;
}

// Inverts the thumb placement in Geometry: pixel trackStart + 42 gives round(91 × 42 / 77) = 50.
// The result is raised to Min and capped at Max − PageSize + 1; with no room to move it falls back
// to Min.
int TSeCustomScrollBar::PixelToPosition(int pixel) const {
    const Parts g = Geometry();
    const int length = g.trackEnd - g.trackStart;
    int v = 0;
    if (length != g.thumbLength && g.range >= 1)
        v = roundEven(static_cast<double>(g.range) * (pixel - g.trackStart) / (length - g.thumbLength) + min_);
    v = std::max(v, min_);
    return std::min(v, max_ - pageSize_ + 1);
}

// ---- Scrolling ------------------------------------------------------------------------------------

void TSeCustomScrollBar::scroll(se::TSeScrollCode code, int pos) {
    // The handler sees a clamped value and may still change it; SetPosition clamps again.
    pos = std::clamp(pos, min_, max_);
    if (OnScroll) OnScroll(this, code, pos);
    SetPosition(pos);
}

void TSeCustomScrollBar::LineBack() {
    scroll(se::scLineUp, position_ - smallChange_);
    // Auto-repeat stops itself once the start is reached.
    if (position_ <= min_ && autoBack_) SetAutoScrollBack(false);
}

void TSeCustomScrollBar::LineForward() {
    scroll(se::scLineDown, position_ + smallChange_);
    if (position_ >= max_ && autoForward_) SetAutoScrollForward(false);
}

void TSeCustomScrollBar::PageBack() {
    // PageSize is the page step when set, else LargeChange.
    scroll(se::scPageUp, position_ - (pageSize_ < 1 ? largeChange_ : pageSize_));
}

void TSeCustomScrollBar::PageForward() {
    scroll(se::scPageDown, position_ + (pageSize_ < 1 ? largeChange_ : pageSize_));
}

void TSeCustomScrollBar::ToStart() {
    scroll(se::scTop, min_);
}

void TSeCustomScrollBar::ToEnd() {
    scroll(se::scBottom, max_);
}

void TSeCustomScrollBar::SetAutoScrollBack(bool value) {
    if (value == autoBack_) return;
    // The two auto modes exclude each other. They start at the repeat rate with no immediate step.
    if (value) {
        autoForward_ = false;
        autoBack_ = true;
        startRepeat(false);
    } else {
        autoBack_ = false;
        stopRepeat();
    }
}

void TSeCustomScrollBar::SetAutoScrollForward(bool value) {
    if (value == autoForward_) return;
    if (value) {
        autoBack_ = false;
        autoForward_ = true;
        startRepeat(false);
    } else {
        autoForward_ = false;
        stopRepeat();
    }
}

void TSeCustomScrollBar::startRepeat(bool immediate) {
    // Made once and owned by the bar, then reused for every repeat.
    if (!timer_) {
        timer_ = new TTimer(this);
        timer_->SetEnabled(false);
        timer_->SetOnTimer(TNotifyEvent(this, &TSeCustomScrollBar::step));
    }
    if (immediate) {
        // One step at once, then the longer delay; step resets the interval to the rate, so only
        // the first wait is long.
        step(timer_);
        timer_->SetInterval(RepeatDelay());
    } else {
        timer_->SetInterval(RepeatRate());
    }
    timer_->SetEnabled(true);
}

void TSeCustomScrollBar::stopRepeat() {
    if (timer_) timer_->SetEnabled(false);
}

void TSeCustomScrollBar::step(TObject*) {
    // Each tick returns to the rate, ending the initial delay.
    if (timer_) timer_->SetInterval(RepeatRate());
    try {
        if (active(pFirst) || autoBack_) {
            LineBack();
        } else if (active(pSecond) || autoForward_) {
            LineForward();
        } else {
            // The before and after flags are recomputed from the last pointer point, because the
            // thumb moves under a still cursor. Paging stops once the thumb reaches the pointer.
            bool changed = updateHot(pBefore, last_);
            if (active(pBefore)) {
                PageBack();
            } else {
                changed |= updateHot(pAfter, last_);
                if (active(pAfter)) PageForward();
            }
            if (changed) Invalidate();
        }
    } catch (...) {
        stopRepeat();
        throw;
    }
}

// ---- Mouse ----------------------------------------------------------------------------------------

bool TSeCustomScrollBar::anyActive() const {
    return active(pFirst) || active(pSecond) || active(pBefore) || active(pAfter);
}

bool TSeCustomScrollBar::updateHot(Part p, TPoint q) {
    const Parts g = Geometry();
    bool now = false;
    switch (p) {
        case pFirst:
            // Button hits count only while the buttons are shown.
            now = showButtons_ && g.first.contains(q);
            break;
        case pSecond:
            now = showButtons_ && g.second.contains(q);
            break;
        case pBefore:
            now = g.before.contains(q);
            break;
        case pAfter:
            now = g.after.contains(q);
            break;
        case pThumb:
            now = g.thumb.contains(q);
            break;
        case pCount:
            break;
    }
    const bool changed = now != hot_[p];
    hot_[p] = now;
    return changed;
}

bool TSeCustomScrollBar::updateHot(TPoint q) {
    bool changed = false;
    for (int p = 0; p < pCount; ++p) changed |= updateHot(static_cast<Part>(p), q);
    return changed;
}

void TSeCustomScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSeGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const TPoint q{x, y};
    // Kept for step, which rechecks the track parts against it.
    last_ = q;
    updateHot(q);
    const Parts g = Geometry();
    if (g.thumbLength > 0 && g.thumb.contains(q)) {
        // The grab point inside the thumb; keeping it fixed keeps the thumb under the pointer
        // while dragging.
        dragOffset_ = (Horizontal() ? x : y) - g.thumbStart;
        int pos = position_;
        if (OnScroll) OnScroll(this, se::scTrack, pos);
        SetPosition(pos);
        Invalidate();
    }
    // The repeat starts only when a part becomes active with this press. A thumb press sets no
    // repeat part, so it never repeats.
    const bool wasActive = anyActive();
    pressed_[pFirst] = showButtons_ && g.first.contains(q);
    pressed_[pSecond] = showButtons_ && g.second.contains(q);
    pressed_[pBefore] = g.before.contains(q);
    pressed_[pAfter] = g.after.contains(q);
    if (!wasActive && anyActive()) {
        Invalidate();
        startRepeat(true);
    }
}

void TSeCustomScrollBar::MouseMove(TShiftState shift, int x, int y) {
    TSeGraphicControl::MouseMove(shift, x, y);
    const TPoint q{x, y};
    last_ = q;
    // A non-negative offset marks a drag in progress.
    if (dragOffset_ >= 0) {
        const Parts g = Geometry();
        // The pointer is clamped to the track before it is mapped to a position.
        const int p = std::clamp((Horizontal() ? x : y) - dragOffset_, g.trackStart, g.trackEnd);
        int pos = PixelToPosition(p);
        if (OnScroll) OnScroll(this, se::scTrack, pos);
        SetPosition(pos);
    }
    if (updateHot(q)) Invalidate();
}

void TSeCustomScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TSeGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    int pos;
    // A drag ends with scPosition, then every left release reports scEndScroll.
    if (dragOffset_ >= 0) {
        pos = position_;
        if (OnScroll) OnScroll(this, se::scPosition, pos);
        SetPosition(pos);
    }
    dragOffset_ = -1;
    // With every pressed flag cleared, no part is active and step finds nothing to do.
    std::fill(std::begin(pressed_), std::end(pressed_), false);
    stopRepeat();
    pos = position_;
    if (OnScroll) OnScroll(this, se::scEndScroll, pos);
    SetPosition(pos);
    Invalidate();
}

void TSeCustomScrollBar::MouseLeave() {
    TSeGraphicControl::MouseLeave();
    // Hot flags are cleared so parts look normal; this also makes pressed parts inactive.
    if (std::any_of(std::begin(hot_), std::end(hot_), [](bool h) { return h; })) {
        std::fill(std::begin(hot_), std::end(hot_), false);
        Invalidate();
    }
}

// ---- Painting -------------------------------------------------------------------------------------

se::TSeObjectState TSeCustomScrollBar::ButtonState(bool first) const {
    const Part p = first ? pFirst : pSecond;
    // The precedence is disabled, then pressed, then hot.
    if (!Enabled()) return se::osDisabled;
    if (active(p)) return se::osPressed;
    if (hot_[p]) return se::osHot;
    return se::osNormal;
}

se::TSeObjectState TSeCustomScrollBar::ThumbState() const {
    if (!Enabled()) return se::osDisabled;
    if (dragOffset_ >= 0) return se::osPressed;
    if (hot_[pThumb]) return se::osHot;
    return se::osNormal;
}

void TSeCustomScrollBar::PaintContent(HDC dc) {
    PaintBorder(dc);
    PaintTrack(dc);
    const Parts g = Geometry();
    if (showButtons_) {
        PaintButton(dc, g.first, true, ButtonState(true));
        PaintButton(dc, g.second, false, ButtonState(false));
    }
    const bool designing = ComponentState().Contains(csDesigning);
    // The designer shows the thumb even on a disabled bar; a dropped thumb has zero size and is
    // skipped.
    if ((Enabled() || designing) && g.thumb.width() > 0 && g.thumb.height() > 0) PaintThumb(dc, g.thumb, ThumbState());
    // Shades the pressed track part over the track pattern.
    if (active(pBefore)) fill(dc, g.before, clBtnShadow);
    if (active(pAfter)) fill(dc, g.after, clBtnShadow);
}

void TSeCustomScrollBar::PaintBorder(HDC dc) {
    RECT r = ClientRect();
    // Each pass draws a one-pixel ring and shrinks the rect, so BorderWidth rings nest inward.
    for (int i = 0; i < borderWidth_; ++i) {
        // Shadow top and left, highlight bottom and right: the bar sits in a groove.
        fill(dc, TRect(r.left, r.top, r.right, r.top + 1), clBtnShadow);
        fill(dc, TRect(r.left, r.top, r.left + 1, r.bottom), clBtnShadow);
        fill(dc, TRect(r.left, r.bottom - 1, r.right, r.bottom), clBtnHighlight);
        fill(dc, TRect(r.right - 1, r.top, r.right, r.bottom), clBtnHighlight);
        InflateRect(&r, -1, -1);
    }
}

void TSeCustomScrollBar::PaintTrack(HDC dc) {
    const Parts g = Geometry();
    const TRect track = Horizontal() ? TRect(g.trackStart, borderWidth_, g.trackEnd, Height() - borderWidth_)
                                     : TRect(borderWidth_, g.trackStart, Width() - borderWidth_, g.trackEnd);
    // The platform's track pattern: a fine checker of face and highlight.
    fill(dc, track, clBtnFace);
    const COLORREF light = ColorToRGB(clBtnHighlight);
    for (int y = track.top; y < track.bottom; ++y)
        for (int x = track.left + ((y + track.left) & 1); x < track.right; x += 2) SetPixel(dc, x, y, light);
}

void TSeCustomScrollBar::PaintButton(HDC dc, const TRect& r, bool first, se::TSeObjectState state) {
    RECT rr = r;
    UINT kind = Horizontal() ? (first ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) : (first ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
    // Pressed buttons draw sunk and flat, disabled ones greyed; hot ones draw as normal.
    if (state == se::osPressed) kind |= DFCS_PUSHED | DFCS_FLAT;
    if (state == se::osDisabled) kind |= DFCS_INACTIVE;
    DrawFrameControl(dc, &rr, DFC_SCROLL, kind);
}

void TSeCustomScrollBar::PaintThumb(HDC dc, const TRect& r, se::TSeObjectState state) {
    fill(dc, r, clBtnFace);
    RECT rr = r;
    DrawEdge(dc, &rr, EDGE_RAISED, BF_RECT);
}
