// TScrollingWinControl: children beyond the client area and the scroll bars that reach them.
#include "framework/ClassBuilder.h"
#include "framework/Forms.h"

QUIZ_CLASS_INFO(TControlScrollBar) {
    c.property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).defaultValue(8);
    c.property("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).defaultValue(0);
    c.property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).defaultValue(0);
    c.property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).defaultValue(0);
    c.property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).defaultValue(false);
    c.property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).defaultValue(true);
}

QUIZ_CLASS_INFO(TScrollingWinControl) {
    c.message(WM_HSCROLL, &TScrollingWinControl::WMHScroll);
    c.message(WM_VSCROLL, &TScrollingWinControl::WMVScroll);
    c.message(WM_NCCALCSIZE, &TScrollingWinControl::WMNonClient);
    c.message(WM_NCPAINT, &TScrollingWinControl::WMNonClient);
    c.message(WM_NCHITTEST, &TScrollingWinControl::WMNonClient);
    c.message(WM_NCLBUTTONDOWN, &TScrollingWinControl::WMNonClient);
    c.message(WM_NCLBUTTONDBLCLK, &TScrollingWinControl::WMNonClient);
}

// ---- TControlScrollBar --------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : control_(control), kind_(kind) {}

void TControlScrollBar::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TControlScrollBar*>(source)) {
        increment_ = s->increment_;
        margin_ = s->margin_;
        tracking_ = s->tracking_;
        visible_ = s->visible_;
        SetRange(s->range_);
        SetPosition(s->position_);
        return;
    }
    TPersistent::Assign(source);
}

int TControlScrollBar::ControlSize() const {
    const TRect client = control_->ClientRect();
    return kind_ == sbHorizontal ? client.width() : client.height();
}

bool TControlScrollBar::IsScrollBarVisible() const {
    return control_->HandleAllocated() &&
           TWindowScrollBars::Shown(control_->Handle(), kind_ == sbHorizontal ? SB_HORZ : SB_VERT);
}

int TControlScrollBar::maxPosition() const {
    return std::max(0, range_ - ControlSize());
}

void TControlScrollBar::SetMargin(int value) {
    margin_ = std::max(0, value);
    control_->UpdateScrollBars();
}

void TControlScrollBar::SetRange(int value) {
    range_ = std::max(0, value);
    control_->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value) {
    visible_ = value;
    control_->UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int value) {
    value = std::clamp(value, 0, maxPosition());
    if (value == position_) return;
    const int delta = position_ - value;
    position_ = value;
    if (kind_ == sbHorizontal)
        control_->ScrollBy(delta, 0);
    else
        control_->ScrollBy(0, delta);
    if (control_->HandleAllocated()) {
        const int bar = kind_ == sbHorizontal ? SB_HORZ : SB_VERT;
        TScrollBarInfo info = control_->bars_.Info(bar);
        info.Pos = position_;
        control_->bars_.SetInfo(control_->Handle(), bar, info);
    }
}

void TControlScrollBar::scrollMessage(WORD code, int pos) {
    switch (code) {
        case SB_LINEUP:
            SetPosition(position_ - increment_);
            break;
        case SB_LINEDOWN:
            SetPosition(position_ + increment_);
            break;
        case SB_PAGEUP:
            SetPosition(position_ - ControlSize());
            break;
        case SB_PAGEDOWN:
            SetPosition(position_ + ControlSize());
            break;
        case SB_THUMBPOSITION:
            SetPosition(pos);
            break;
        case SB_THUMBTRACK:
            if (tracking_) SetPosition(pos);
            break;
        case SB_TOP:
            SetPosition(0);
            break;
        case SB_BOTTOM:
            SetPosition(maxPosition());
            break;
        default:
            break;
    }
}

void TControlScrollBar::update(bool hasWindow) {
    const int bar = kind_ == sbHorizontal ? SB_HORZ : SB_VERT;
    const bool show = visible_ && range_ > ControlSize();
    if (!show && position_ != 0) SetPosition(0);
    if (!hasWindow) return;
    const HWND h = control_->Handle();
    TWindowScrollBars::Show(h, bar, show);
    if (show) control_->bars_.SetInfo(h, bar, {0, std::max(0, range_ - 1), ControlSize(), position_});
    if (position_ > maxPosition()) SetPosition(maxPosition());
}

// ---- TScrollingWinControl -----------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      horz_(new TControlScrollBar(this, sbHorizontal)),
      vert_(new TControlScrollBar(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value) {
    if (value == autoScroll_) return;
    autoScroll_ = value;
    if (!value) {
        horz_->range_ = 0;
        vert_->range_ = 0;
    }
    UpdateScrollBars();
}

void TScrollingWinControl::EnableAutoRange() {
    if (autoRangeCount_ > 0 && --autoRangeCount_ == 0) UpdateScrollBars();
}

void TScrollingWinControl::CalcAutoRange() {
    if (!autoScroll_ || autoRangeCount_ > 0) return;
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible() || c->Align() == alClient) continue;
        if (c->Align() != alTop && c->Align() != alBottom)
            right = std::max(right, c->Left() + c->Width() + horz_->position_);
        if (c->Align() != alLeft && c->Align() != alRight)
            bottom = std::max(bottom, c->Top() + c->Height() + vert_->position_);
    }
    horz_->range_ = right > 0 ? right + horz_->margin_ : 0;
    vert_->range_ = bottom > 0 ? bottom + vert_->margin_ : 0;
}

void TScrollingWinControl::UpdateScrollBars() {
    if (updatingScrollBars_ || ComponentState().Contains(csDestroying)) return;
    updatingScrollBars_ = true;
    try {
        CalcAutoRange();
        const bool hasWindow = HandleAllocated();
        // Showing one bar narrows the other's room: a second pass settles it.
        for (int pass = 0; pass < 2; ++pass) {
            vert_->update(hasWindow);
            horz_->update(hasWindow);
        }
    } catch (...) {
        updatingScrollBars_ = false;
        throw;
    }
    updatingScrollBars_ = false;
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || !ContainsControl(control) || control == this) return;
    TRect r = control->ClientRect();
    r = r.inflate(horz_->margin_, vert_->margin_);
    const TPoint tl = ScreenToClient(control->ClientToScreen(r.topLeft()));
    r = r.offset(tl.x - r.left, tl.y - r.top);
    const TRect client = ClientRect();
    if (r.left < 0)
        horz_->SetPosition(horz_->position_ + r.left);
    else if (r.right > client.width())
        horz_->SetPosition(horz_->position_ + std::min(r.right - client.width(), r.left));
    if (r.top < 0)
        vert_->SetPosition(vert_->position_ + r.top);
    else if (r.bottom > client.height())
        vert_->SetPosition(vert_->position_ + std::min(r.bottom - client.height(), r.top));
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
    TWinControl::AlignControls(control, rect);
    UpdateScrollBars();
}

void TScrollingWinControl::CreateWnd() {
    TWinControl::CreateWnd();
    UpdateScrollBars();
}

void TScrollingWinControl::WMHScroll(TMessage& m) {
    if (m.LParam == 0) horz_->scrollMessage(LOWORD(m.WParam), static_cast<int16_t>(HIWORD(m.WParam)));
}

void TScrollingWinControl::WMVScroll(TMessage& m) {
    if (m.LParam == 0) vert_->scrollMessage(LOWORD(m.WParam), static_cast<int16_t>(HIWORD(m.WParam)));
}

void TScrollingWinControl::nextHandler(void* self, TMessage& m) {
    static_cast<TScrollingWinControl*>(self)->InheritedMessage(m);
}

void TScrollingWinControl::WMNonClient(TMessage& m) {
    if (!HandleAllocated() || !bars_.Handle(Handle(), m, &TScrollingWinControl::nextHandler, this)) InheritedMessage(m);
}
