// TCustomListBox: items, selection, scrolling and (owner) drawing of a list drawn by the framework.
#include <algorithm>
#include <numeric>

#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"

QUIZ_CLASS_INFO(TCustomListBox) {
    c.message(WM_GETDLGCODE, &TCustomListBox::WMGetDlgCode);
    c.message(WM_VSCROLL, &TCustomListBox::WMVScroll);
    c.message(WM_MOUSEWHEEL, &TCustomListBox::WMMouseWheel);
    c.message(WM_NCCALCSIZE, &TCustomListBox::WMNonClient);
    c.message(WM_NCPAINT, &TCustomListBox::WMNonClient);
    c.message(WM_NCHITTEST, &TCustomListBox::WMNonClient);
    c.message(WM_NCLBUTTONDOWN, &TCustomListBox::WMNonClient);
    c.message(WM_NCLBUTTONDBLCLK, &TCustomListBox::WMNonClient);
    c.message(WM_SETFOCUS, &TCustomListBox::WMSetFocus);
    c.message(WM_KILLFOCUS, &TCustomListBox::WMKillFocus);
    c.message(CM_FONTCHANGED, &TCustomListBox::CMFontChanged);
}

QUIZ_CLASS_INFO(TListBox) {
    c.property("Align", &TListBox::Align, &TListBox::SetAlign).defaultValue(alNone);
    c.property("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle).defaultValue(bsSingle);
    c.color("Color", &TListBox::Color, &TListBox::SetColor).defaultValue(clWindow);
    c.property("Enabled", &TListBox::Enabled, &TListBox::SetEnabled).defaultValue(true);
    c.property("Font", &TListBox::Font, &TListBox::SetFont);
    c.property("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).defaultValue(16);
    c.property("Items", &TListBox::Items, &TListBox::SetItems);
    c.property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).defaultValue(false);
    c.property("ParentColor", &TListBox::ParentColor, &TListBox::SetParentColor).defaultValue(false);
    c.property("ParentFont", &TListBox::ParentFont, &TListBox::SetParentFont).defaultValue(true);
    c.property("ParentShowHint", &TListBox::ParentShowHint, &TListBox::SetParentShowHint).defaultValue(true);
    c.property("ShowHint", &TListBox::ShowHint, &TListBox::SetShowHint).defaultValue(false);
    c.property("Sorted", &TListBox::Sorted, &TListBox::SetSorted).defaultValue(false);
    c.property("Style", &TListBox::Style, &TListBox::SetStyle).defaultValue(lbStandard);
    c.property("TabStop", &TListBox::TabStop, &TListBox::SetTabStop).defaultValue(true);
    c.property("Visible", &TListBox::Visible, &TListBox::SetVisible).defaultValue(true);
    c.property("OnClick", &TListBox::OnClick, &TListBox::OnClick);
    c.property("OnDblClick", &TListBox::OnDblClick, &TListBox::OnDblClick);
    c.property("OnDrawItem", &TListBox::OnDrawItem, &TListBox::OnDrawItem);
    c.property("OnEnter", &TListBox::OnEnter, &TListBox::OnEnter);
    c.property("OnExit", &TListBox::OnExit, &TListBox::OnExit);
    c.property("OnKeyDown", &TListBox::OnKeyDown, &TListBox::OnKeyDown);
    c.property("OnKeyPress", &TListBox::OnKeyPress, &TListBox::OnKeyPress);
    c.property("OnKeyUp", &TListBox::OnKeyUp, &TListBox::OnKeyUp);
    c.property("OnMeasureItem", &TListBox::OnMeasureItem, &TListBox::OnMeasureItem);
    c.property("OnMouseDown", &TListBox::OnMouseDown, &TListBox::OnMouseDown);
    c.property("OnMouseMove", &TListBox::OnMouseMove, &TListBox::OnMouseMove);
    c.property("OnMouseUp", &TListBox::OnMouseUp, &TListBox::OnMouseUp);
}

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomControl(owner), items_(new TStringList) {
    width_ = 121;
    height_ = 97;
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    items_->OnChange = TNotifyEvent(this, &TCustomListBox::ItemsChanged);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    if (borderStyle_ == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
    TCustomControl::CreateWnd();
    updateScrollBar();
}

void TCustomListBox::Loaded() {
    TCustomControl::Loaded();
    ItemsChanged(nullptr);
}

// ---- Items and heights --------------------------------------------------------------------------

void TCustomListBox::ItemsChanged(TObject*) {
    selected_.resize(static_cast<size_t>(items_->Count()), false);
    if (itemIndex_ >= Count()) itemIndex_ = -1;
    if (anchor_ >= Count()) anchor_ = itemIndex_;
    heightsValid_ = false;
    topIndex_ = std::clamp(topIndex_, 0, maxTopIndex());
    updateScrollBar();
    Invalidate();
}

void TCustomListBox::measureAll() const {
    if (heightsValid_) return;
    heights_.assign(static_cast<size_t>(Count()), itemHeight_);
    if (style_ == lbOwnerDrawVariable) {
        auto* self = const_cast<TCustomListBox*>(this);
        // The canvas carries the list's font while it measures, on a context of its own when
        // the list has no window yet.
        TCanvas* c = self->Canvas();
        const bool own = !c->HandleAllocated() && !self->HandleAllocated();
        HDC dc;
        if (own) {
            dc = CreateCompatibleDC(HDC());
            c->SetHandle(dc);
        }
        c->Font()->Assign(Font());
        for (int i = 0; i < Count(); ++i) {
            int h = itemHeight_;
            self->MeasureItem(i, h);
            heights_[static_cast<size_t>(i)] = std::max(0, h);
        }
        if (own) {
            c->SetHandle(HDC());
            DeleteDC(dc);
        }
    }
    heightsValid_ = true;
}

int TCustomListBox::heightOf(int index) const {
    measureAll();
    if (index < 0 || index >= static_cast<int>(heights_.size())) return itemHeight_;
    return heights_[static_cast<size_t>(index)];
}

void TCustomListBox::MeasureItem(int index, int& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

int TCustomListBox::maxTopIndex() const {
    const int room = ClientHeight();
    int sum = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        sum += heightOf(i);
        if (sum > room) return std::min(i + 1, Count() - 1);
    }
    return 0;
}

void TCustomListBox::updateScrollBar() {
    if (!HandleAllocated()) return;
    const HWND h = Handle();
    // The bar narrows the list, which may change what fits: settle it in two passes.
    for (int pass = 0; pass < 2; ++pass) {
        const int maxTop = maxTopIndex();
        TWindowScrollBars::Show(h, SB_VERT, maxTop > 0);
        heightsValid_ = false;
    }
    const int maxTop = maxTopIndex();
    int page = 0, sum = 0;
    for (int i = maxTop; i < Count() && sum + heightOf(i) <= ClientHeight(); ++i, ++page) sum += heightOf(i);
    page = std::max(page, 1);
    bars_.SetInfo(h, SB_VERT, {0, maxTop + page - 1, page, topIndex_});
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
    if (value == style_) return;
    style_ = value;
    heightsValid_ = false;
    updateScrollBar();
    Invalidate();
}

void TCustomListBox::SetItemHeight(int value) {
    if (value <= 0 || value == itemHeight_) return;
    itemHeight_ = value;
    heightsValid_ = false;
    updateScrollBar();
    Invalidate();
}

void TCustomListBox::SetSorted(bool value) {
    if (value == sorted_) return;
    sorted_ = value;
    items_->SetSorted(value);
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value == bsNone ? bsNone : bsSingle;
    RecreateWnd();
}

void TCustomListBox::Resize() {
    heightsValid_ = false;
    topIndex_ = std::clamp(topIndex_, 0, maxTopIndex());
    updateScrollBar();
    TCustomControl::Resize();
}

void TCustomListBox::CMFontChanged(TMessage& m) {
    InheritedMessage(m);
    heightsValid_ = false;
    updateScrollBar();
}

// ---- Geometry -----------------------------------------------------------------------------------

TRect TCustomListBox::ItemRect(int index) const {
    if (index < topIndex_ || index < 0) return {};
    int y = 0;
    for (int i = topIndex_; i < index && i < Count(); ++i) y += heightOf(i);
    return {0, y, ClientWidth(), y + heightOf(index)};
}

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const {
    if (pos.x < 0 || pos.x >= ClientWidth() || pos.y < 0) return existing ? -1 : Count();
    int y = 0;
    for (int i = topIndex_; i < Count(); ++i) {
        const int h = heightOf(i);
        if (pos.y < y + h) return i;
        y += h;
        if (y >= ClientHeight()) break;
    }
    return existing ? -1 : Count();
}

void TCustomListBox::SetTopIndex(int value) {
    value = std::clamp(value, 0, maxTopIndex());
    if (value == topIndex_) return;
    topIndex_ = value;
    if (HandleAllocated()) {
        TScrollBarInfo info = bars_.Info(SB_VERT);
        info.Pos = topIndex_;
        bars_.SetInfo(Handle(), SB_VERT, info);
    }
    Invalidate();
}

void TCustomListBox::makeVisible(int index) {
    if (index < 0 || index >= Count()) return;
    if (index < topIndex_) {
        SetTopIndex(index);
        return;
    }
    // Scroll down one item at a time until the item shows whole.
    while (topIndex_ < index && ItemRect(index).bottom > ClientHeight()) SetTopIndex(topIndex_ + 1);
}

// ---- Selection ----------------------------------------------------------------------------------

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (%d)", {index});
    return multiSelect_ ? selected_[static_cast<size_t>(index)] : index == itemIndex_;
}

void TCustomListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (%d)", {index});
    if (multiSelect_) {
        selected_[static_cast<size_t>(index)] = value;
    } else if (value) {
        SetItemIndex(index);
    } else if (index == itemIndex_) {
        SetItemIndex(-1);
    }
    Invalidate();
}

int TCustomListBox::SelCount() const {
    if (!multiSelect_) return itemIndex_ >= 0 ? 1 : 0;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void TCustomListBox::SetMultiSelect(bool value) {
    if (value == multiSelect_) return;
    multiSelect_ = value;
    std::fill(selected_.begin(), selected_.end(), false);
    if (value && itemIndex_ >= 0) selected_[static_cast<size_t>(itemIndex_)] = true;
    Invalidate();
}

void TCustomListBox::SetItemIndex(int value) {
    if (value < 0 || value >= Count()) value = -1;
    if (value == itemIndex_) return;
    itemIndex_ = value;
    anchor_ = value;
    if (multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (value >= 0) selected_[static_cast<size_t>(value)] = true;
    }
    makeVisible(value);
    Invalidate();
}

void TCustomListBox::select(int index, TShiftState shift) {
    if (index < 0 || index >= Count()) return;
    itemIndex_ = index;
    if (multiSelect_) {
        if (shift.Contains(ssShift) && anchor_ >= 0) {
            std::fill(selected_.begin(), selected_.end(), false);
            for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i)
                selected_[static_cast<size_t>(i)] = true;
        } else if (shift.Contains(ssCtrl)) {
            selected_[static_cast<size_t>(index)] = !selected_[static_cast<size_t>(index)];
            anchor_ = index;
        } else {
            std::fill(selected_.begin(), selected_.end(), false);
            selected_[static_cast<size_t>(index)] = true;
            anchor_ = index;
        }
    } else {
        anchor_ = index;
    }
    makeVisible(index);
    Invalidate();
}

// ---- Input --------------------------------------------------------------------------------------

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        const int index = ItemAtPos({x, y}, true);
        if (index >= 0) select(index, shift);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::MouseMove(TShiftState shift, int x, int y) {
    // Dragging with the button held moves the current item along.
    if (ControlState().Contains(csLButtonDown) && !shift.Contains(ssCtrl)) {
        int index = ItemAtPos({x, y}, true);
        if (y < 0 && topIndex_ > 0) index = topIndex_ - 1;
        if (index >= 0 && index != itemIndex_) select(index, shift + TShiftState{ssShift});
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TCustomListBox::KeyDown(WORD& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (key == 0 || Count() == 0) return;
    int pageItems = 0;
    for (int i = topIndex_, sum = 0; i < Count() && sum + heightOf(i) <= ClientHeight(); ++i, ++pageItems)
        sum += heightOf(i);
    pageItems = std::max(1, pageItems);
    const int current = itemIndex_;
    int next = current;
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            next = std::max(0, current - 1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            next = std::min(Count() - 1, current + 1);
            break;
        case VK_PRIOR:
            next = std::max(0, current - (pageItems - 1 > 0 ? pageItems - 1 : 1));
            break;
        case VK_NEXT:
            next = std::min(Count() - 1, current + (pageItems - 1 > 0 ? pageItems - 1 : 1));
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = Count() - 1;
            break;
        default:
            return;
    }
    if (next < 0) next = 0;
    if (next != current) {
        select(next, shift - TShiftState{ssCtrl});
        Click();
    }
    key = 0;
}

void TCustomListBox::WMGetDlgCode(TMessage& m) {
    m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomListBox::WMVScroll(TMessage& m) {
    int pageItems = std::max(1, bars_.Info(SB_VERT).Page);
    switch (LOWORD(m.WParam)) {
        case SB_LINEUP:
            SetTopIndex(topIndex_ - 1);
            break;
        case SB_LINEDOWN:
            SetTopIndex(topIndex_ + 1);
            break;
        case SB_PAGEUP:
            SetTopIndex(topIndex_ - pageItems);
            break;
        case SB_PAGEDOWN:
            SetTopIndex(topIndex_ + pageItems);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            SetTopIndex(static_cast<int16_t>(HIWORD(m.WParam)));
            break;
        case SB_TOP:
            SetTopIndex(0);
            break;
        case SB_BOTTOM:
            SetTopIndex(maxTopIndex());
            break;
        default:
            break;
    }
}

void TCustomListBox::WMMouseWheel(TMessage& m) {
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    if (lines == 0) lines = 1;
    const int notches = GET_WHEEL_DELTA_WPARAM(m.WParam) / WHEEL_DELTA;
    SetTopIndex(topIndex_ - notches * static_cast<int>(lines));
}

void TCustomListBox::nextHandler(void* self, TMessage& m) {
    static_cast<TCustomListBox*>(self)->InheritedMessage(m);
}

void TCustomListBox::WMNonClient(TMessage& m) {
    if (!HandleAllocated() || !bars_.Handle(Handle(), m, &TCustomListBox::nextHandler, this)) InheritedMessage(m);
}

void TCustomListBox::WMSetFocus(TMessage& m) {
    InheritedMessage(m);
    Invalidate();
}

void TCustomListBox::WMKillFocus(TMessage& m) {
    InheritedMessage(m);
    Invalidate();
}

// ---- Drawing ------------------------------------------------------------------------------------

void TCustomListBox::Paint() {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    const bool focused = Focused();
    int y = 0;
    for (int i = topIndex_; i < Count() && y < ClientHeight(); ++i) {
        const int h = heightOf(i);
        const TRect r{0, y, ClientWidth(), y + h};
        y += h;
        TOwnerDrawState state;
        if (Selected(i)) state.Include(odSelected);
        if (focused && i == itemIndex_) state.Include(odFocused);
        if (!Enabled()) state.Include(odDisabled);
        c->Font()->Assign(Font());
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        if (state.Contains(odSelected)) {
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        }
        const int saved = SaveDC(c->Handle());
        IntersectClipRect(c->Handle(), r.left, r.top, r.right, r.bottom);
        DrawItem(i, r, state);
        RestoreDC(c->Handle(), saved);
        c->Refresh();
        if (state.Contains(odFocused)) {
            c->Font()->SetColor(Font()->Color());
            c->DrawFocusRect(r);
        }
    }
}

void TCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    if (OnDrawItem && style_ != lbStandard) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas* c = Canvas();
    c->FillRect(rect);
    rect.left += 2;
    c->Brush()->SetStyle(bsClear);
    c->DrawText(rect, items_->Get(index), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
