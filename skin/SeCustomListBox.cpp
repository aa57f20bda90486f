/*
 * Draws a list box by itself and keeps three per-item flag arrays (available, selected, check
 * state) beside the items, resized or shifted in the ItemInserted, ItemDeleted, ItemsExchanged,
 * ItemsCleared and ItemsChanged callbacks. The first drawn item is the vertical scroll bar's
 * position. VisibleItems lays items out downward from there, and UpdateScrollRange sets the bar's
 * range and page from the item heights. Mouse, wheel and key input change the current item through
 * SetItemIndex, which scrolls it into view and rebuilds the selection from the current item and an
 * anchor via renewSelection. PaintContent then draws check boxes and items from the same
 * VisibleItems layout.
 */
#include "skin/SeCustomListBox.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/ControlMessages.h"
#include "framework/Graphics.h"
#include "platform/ui/User.h"

// Registers the wheel and dialog-code message handlers and the published properties. The event
// properties use the same member for reading and writing.
QUIZ_CLASS_INFO(TSeCustomListBox) {
    c.message(WM_MOUSEWHEEL, &TSeCustomListBox::WMMouseWheel);
    c.message(WM_GETDLGCODE, &TSeCustomListBox::WMGetDlgCode);
    c.property("AllowGrayed", &TSeCustomListBox::AllowGrayed, &TSeCustomListBox::SetAllowGrayed).defaultValue(false);
    c.property("AlwaysShowScrlBar", &TSeCustomListBox::AlwaysShowScrlBar, &TSeCustomListBox::SetAlwaysShowScrlBar)
        .defaultValue(false);
    c.property("ItemHeight", &TSeCustomListBox::ItemHeight, &TSeCustomListBox::SetItemHeight).defaultValue(16);
    c.property("Items", &TSeCustomListBox::items_, &TSeCustomListBox::SetItems);
    c.property("ListStyle", &TSeCustomListBox::ListStyle, &TSeCustomListBox::SetListStyle).defaultValue(se::lbStandard);
    c.property("MultiSelect", &TSeCustomListBox::MultiSelect, &TSeCustomListBox::SetMultiSelect).defaultValue(false);
    c.property("ShowCheckBoxes", &TSeCustomListBox::ShowCheckBoxes, &TSeCustomListBox::SetShowCheckBoxes)
        .defaultValue(false);
    c.property("WordWrap", &TSeCustomListBox::WordWrap, &TSeCustomListBox::SetWordWrap).defaultValue(false);
    c.property("OnClick", &TSeCustomListBox::OnClick, &TSeCustomListBox::OnClick);
    c.property("OnDblClick", &TSeCustomListBox::OnDblClick, &TSeCustomListBox::OnDblClick);
    c.property("OnKeyDown", &TSeCustomListBox::OnKeyDown, &TSeCustomListBox::OnKeyDown);
    c.property("OnMouseDown", &TSeCustomListBox::OnMouseDown, &TSeCustomListBox::OnMouseDown);
}

namespace {

// Side in pixels of a check box square, which is centred in the check column and on its item's
// row.
constexpr int kCheckSize = 13;

// A canvas on a context of its own, for measuring before the list has a window.
class MeasureCanvas {
public:
    // CreateCompatibleDC with a null handle gives a memory context compatible with the screen, so
    // text can be measured before the list has a window of its own.
    explicit MeasureCanvas(TFont* font) : dc_(CreateCompatibleDC(HDC())) {
        canvas_.SetHandle(dc_);
        canvas_.SetFont(font);
    }
    // The handle is taken off the canvas first, so the canvas never keeps a deleted context.
    ~MeasureCanvas() {
        canvas_.SetHandle(HDC());
        DeleteDC(dc_);
    }
    TCanvas* operator->() { return &canvas_; }
    TCanvas* get() { return &canvas_; }

private:
    HDC dc_;
    TCanvas canvas_;
};

// Makes a brush for each call and deletes it straight after.
void fill(HDC dc, const TRect& r, TColor color) {
    const HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    const RECT rr = r;
    FillRect(dc, &rr, brush);
    DeleteObject(brush);
}

}  // namespace

// The list registers itself with its items, and the scroll bar starts hidden until
// UpdateScrollRange finds it is needed. OnScroll clamps drag positions, and OnChange repaints and
// follows auto-scrolling.
TSeCustomListBox::TSeCustomListBox(TComponent* owner) : TSeCustomControl(owner), items_(new TEkListBoxItems) {
    items_->SetOwnerList(this);
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csDoubleClicks});
    scrollBar_ = new TSeSkinScrollBar(this);
    scrollBar_->SetKind(sbVertical);
    scrollBar_->FitThickness();
    scrollBar_->SetVisible(false);
    scrollBar_->OnScroll = TSeScrollEvent(this, &TSeCustomListBox::scrollBarScroll);
    scrollBar_->OnChange = TNotifyEvent(this, &TSeCustomListBox::scrollBarChange);
    scrollBar_->SetParent(this);
}

TSeCustomListBox::~TSeCustomListBox() {
    // items_ is checked for null here, unlike in BeforeDestruction.
    if (items_) items_->SetOwnerList(nullptr);
}

void TSeCustomListBox::BeforeDestruction() {
    // Unhooks from the items before the base teardown, so item changes during destruction no
    // longer reach this list.
    items_->SetOwnerList(nullptr);
    TSeCustomControl::BeforeDestruction();
}

// ---- Item state -----------------------------------------------------------------------------------

void TSeCustomListBox::resizeFlags() {
    // Brings each flag array to Count(). New tail entries start available, unselected and
    // unchecked, and a shrink drops entries from the end.
    const size_t n = static_cast<size_t>(Count());
    available_.resize(n, 1);
    selected_.resize(n, 0);
    checks_.resize(n, 0);
}

// resizeFlags appended a 0 at the end; it is dropped and reinserted at index. Example: checks
// [1,0,1], insert at 1, gives [1,0,1,0], then [1,0,1], then [1,0,0,1].
void TSeCustomListBox::ItemInserted(int index) {
    resizeFlags();
    // The check state moves with its item; the new one starts unchecked.
    checks_.pop_back();
    checks_.insert(checks_.begin() + std::clamp(index, 0, static_cast<int>(checks_.size())), 0);
}

// Erasing before the resize keeps later items' check states aligned. An out-of-range index only
// trims the tail.
void TSeCustomListBox::ItemDeleted(int index) {
    if (index >= 0 && index < static_cast<int>(checks_.size())) checks_.erase(checks_.begin() + index);
    resizeFlags();
}

// Only the check states swap; availability and selection stay at their positions.
void TSeCustomListBox::ItemsExchanged(int a, int b) {
    resizeFlags();
    if (a >= 0 && b >= 0 && a < Count() && b < Count()) std::swap(checks_[a], checks_[b]);
}

void TSeCustomListBox::ItemsCleared() {
    checks_.clear();
    resizeFlags();
}

// Clamps the current item after bulk changes. An empty list gets -1, a negative index with items
// gets 0, and an index past the end gets the last item.
void TSeCustomListBox::ItemsChanged() {
    resizeFlags();
    if (Count() == 0)
        itemIndex_ = -1;
    else if (itemIndex_ < 0)
        itemIndex_ = 0;
    else if (itemIndex_ >= Count())
        itemIndex_ = Count() - 1;
    // A hot item that no longer exists stops being hot.
    if (hotItem_ >= Count()) hotItem_ = hotCheck_ = -1;
    UpdateScrollRange();
    Invalidate();
}

bool TSeCustomListBox::ItemAvailable(int i) const {
    return i >= 0 && i < static_cast<int>(available_.size()) && available_[i] != 0;
}

void TSeCustomListBox::SetItemAvailable(int i, bool value) {
    // Returns early when the flag is unchanged, so no repaint is queued.
    if (i < 0 || i >= static_cast<int>(available_.size()) || (available_[i] != 0) == value) return;
    available_[i] = value ? 1 : 0;
    Invalidate();
}

bool TSeCustomListBox::Selected(int i) const {
    return i >= 0 && i < static_cast<int>(selected_.size()) && selected_[i] != 0;
}

void TSeCustomListBox::SetSelected(int i, bool value) {
    if (i < 0 || i >= static_cast<int>(selected_.size()) || (selected_[i] != 0) == value) return;
    selected_[i] = value ? 1 : 0;
    Invalidate();
}

int TSeCustomListBox::CheckState(int i) const {
    return i >= 0 && i < static_cast<int>(checks_.size()) ? checks_[i] : 0;
}

void TSeCustomListBox::SetCheckState(int i, int value) {
    // Accepts only 0 (unchecked), 1 (checked) and 2 (grayed). Any other value is ignored.
    if (i < 0 || i >= static_cast<int>(checks_.size()) || value < 0 || value > 2 || checks_[i] == value) return;
    checks_[i] = static_cast<uint8_t>(value);
    Invalidate();
}

int TSeCustomListBox::TopItem() const {
    return scrollBar_->Position();
}

void TSeCustomListBox::SetTopItem(int value) {
    scrollBar_->SetPosition(value);
}

// In multi-select with both ends set, every item between anchor and current item inclusive is
// selected. Example: anchor 2, current 5 selects items 2 to 5. Otherwise only the current item is
// selected, or none when it is -1.
void TSeCustomListBox::renewSelection() {
    if (multiSelect_ && anchor_ >= 0 && itemIndex_ >= 0) {
        const int lo = std::min(anchor_, itemIndex_), hi = std::max(anchor_, itemIndex_);
        for (int i = 0; i < Count(); ++i) selected_[i] = i >= lo && i <= hi;
    } else {
        for (int i = 0; i < Count(); ++i) selected_[i] = i == itemIndex_;
    }
    Invalidate();
}

// Setting the same index again only reapplies the selection, taking the anchor from it if none is
// set.
void TSeCustomListBox::SetItemIndex(int value) {
    if (value == itemIndex_) {
        if (anchor_ < 0) anchor_ = itemIndex_;
        renewSelection();
        return;
    }
    // Values past the end become the last item, or -1 when the list is empty. Values below -1
    // become 0.
    if (value > Count() - 1) value = Count() - 1;
    if (value < -1) value = 0;
    itemIndex_ = value;
    if (itemIndex_ >= 0) {
        // Scroll one item at a time until the current item is fully visible.
        for (int guard = 0; guard < Count(); ++guard) {
            // The layout is measured again on each step because variable heights change which
            // items fit after a scroll.
            const std::vector<Place> places = VisibleItems();
            const TRect content = ContentRect();
            int firstFull = -1, lastFull = -1;
            for (const Place& p : places)
                if (p.item.bottom <= content.bottom) {
                    if (firstFull < 0) firstFull = p.index;
                    lastFull = p.index;
                }
            // When no item fits whole (one taller than the content), the top item counts as both
            // the first and last full one.
            if (firstFull < 0) firstFull = lastFull = TopItem();
            const int top = TopItem();
            if (itemIndex_ > lastFull && top < scrollBar_->Max())
                SetTopItem(top + 1);
            else if (itemIndex_ < firstFull && top > 0)
                SetTopItem(top - 1);
            else
                break;
            // Stops when the bar refuses to move, for example at its maximum. The loop count is
            // also capped at Count() steps.
            if (TopItem() == top) break;
        }
    }
    if (anchor_ < 0) anchor_ = itemIndex_;
    renewSelection();
    UpdateScrollRange();
    Invalidate();
}

void TSeCustomListBox::SetListStyle(se::TSeListBoxStyle value) {
    style_ = value;
    UpdateScrollRange();
    Invalidate();
}

void TSeCustomListBox::SetItemHeight(int value) {
    if (value < 1) return;
    itemHeight_ = value;
    UpdateScrollRange();
    Invalidate();
}

void TSeCustomListBox::SetWordWrap(bool value) {
    wordWrap_ = value;
    UpdateScrollRange();
    Invalidate();
}

void TSeCustomListBox::SetShowCheckBoxes(bool value) {
    showCheckBoxes_ = value;
    UpdateScrollRange();
    Invalidate();
}

void TSeCustomListBox::SetMultiSelect(bool value) {
    multiSelect_ = value;
    renewSelection();
}

void TSeCustomListBox::SetAlwaysShowScrlBar(bool value) {
    alwaysShowScrlBar_ = value;
    UpdateScrollRange();
}

// ---- Geometry -------------------------------------------------------------------------------------

TRect TSeCustomListBox::ContentRect() const {
    // The plain look: a one-pixel lowered bevel.
    return TRect(ClientRect()).inflate(-1, -1);
}

// Width left for item text after the border, the optional scroll bar and the check column, never
// below zero.
int TSeCustomListBox::ItemWidth(bool withScrollBar) const {
    int w = ContentRect().width();
    if (withScrollBar) w -= scrollBar_->Width();
    if (showCheckBoxes_) w -= CheckColumnWidth();
    return std::max(w, 0);
}

// With variable owner draw and a handler, the handler may change the height, which starts at
// ItemHeight. A negative result counts as 0.
int TSeCustomListBox::MeasureItem(int i, int width) {
    if (style_ == se::lbOwnerDrawVariable && OnMeasureItem) {
        MeasureCanvas c(Font());
        int h = itemHeight_;
        OnMeasureItem(this, c.get(), h, i);
        return std::max(h, 0);
    }
    if (!wordWrap_) return itemHeight_;
    MeasureCanvas c(Font());
    // The height of one line of "W" is the floor, so an empty wrapped item still gets one line.
    // Width less 2 matches the text indent in PaintItem.
    TRect line(0, 0, std::max(width - 2, 1), 0);
    c->DrawText(line, "W", DT_CALCRECT | DT_NOPREFIX);
    TRect r(0, 0, std::max(width - 2, 1), 0);
    c->DrawText(r, items_->Get(i), DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return std::max(r.height(), line.height());
}

// Lays out items from TopItem down until the content bottom is passed, so the last item may be
// only partly visible. Item widths depend on whether the bar is visible right now.
std::vector<TSeCustomListBox::Place> TSeCustomListBox::VisibleItems() {
    std::vector<Place> out;
    const TRect content = ContentRect();
    const int width = ItemWidth(scrollBar_->Visible());
    const int column = showCheckBoxes_ ? CheckColumnWidth() : 0;
    int y = content.top;
    for (int i = std::max(TopItem(), 0); i < Count() && y < content.bottom; ++i) {
        const int h = MeasureItem(i, width);
        Place p;
        p.index = i;
        p.item = TRect(content.left + column, y, content.left + column + width, y + h);
        if (showCheckBoxes_)
            p.check = TRect::fromSize(content.left + (column - kCheckSize) / 2, y + (h - kCheckSize) / 2, kCheckSize,
                                      kCheckSize);
        out.push_back(p);
        y += h;
        if (h <= 0) break;  // a zero height would never reach the bottom
    }
    return out;
}

void TSeCustomListBox::UpdateScrollRange() {
    // The flag stops nested calls while the bar is being reconfigured.
    if (updatingRange_ || !scrollBar_) return;
    updatingRange_ = true;
    const TRect content = ContentRect();
    const int height = content.height();
    int max = 0, page = 0;
    const bool variable = style_ == se::lbOwnerDrawVariable || wordWrap_;
    if (Count() > 0) {
        // Fixed heights: every index can be the top one, and the page is how many whole item-0
        // rows fit. Example: content 95 high, item height 16, 10 items gives page 5 and max 9.
        if (!variable) {
            max = Count() - 1;
            const int first = MeasureItem(0, ItemWidth(false));
            page = first > 0 ? height / first : 0;
        } else {
            // Walks back from the last item while heights still fit and returns the first index
            // from which the rest fit. Example: heights 30,30,30,30 in 70 pixels gives 2. If even
            // the last item does not fit, it returns the last index.
            const auto firstFitting = [&](int width) {
                int sum = 0, i = Count() - 1;
                while (i >= 0) {
                    const int h = MeasureItem(i, width);
                    if (sum + h > height) break;
                    sum += h;
                    --i;
                }
                return std::min(i + 1, Count() - 1);
            };
            max = firstFitting(ItemWidth(false));
            // Measures again at the narrower width when scrolling is needed, since wrapped items
            // grow taller beside the bar.
            if (max > 0) max = firstFitting(ItemWidth(true));
        }
    }
    TSeSkinScrollBar* bar = scrollBar_;
    bar->SetPageSize(0);
    bar->SetMin(0);
    bar->SetMax(max);
    bar->SetPageSize(page);
    // With page 0 (variable heights) the bar shows whenever max is not 0. In the fixed example 5 <
    // 10, so it shows.
    const bool needed = (page < max + 1 && max != 0) || alwaysShowScrlBar_;
    bar->SetEnabled(needed);
    bar->SetVisible(needed);
    bar->SetBounds(content.right - bar->Width(), content.top, bar->Width(), height);
    // A top item past the last page comes back to it.
    const int last = page > 0 ? max - page + 1 : max;
    if (bar->Position() > std::max(last, 0)) bar->SetPosition(std::max(last, 0));
    updatingRange_ = false;
}

void TSeCustomListBox::Resize() {
    // A new size changes how many items fit, so the range is recomputed.
    TSeCustomControl::Resize();
    UpdateScrollRange();
}

void TSeCustomListBox::scrollBarScroll(TObject*, se::TSeScrollCode, int& pos) {
    // Uses the same last-page limit as UpdateScrollRange, so a drag cannot pass top item
    // max-page+1.
    if (scrollBar_->PageSize() != 0) pos = std::min(pos, scrollBar_->Max() - scrollBar_->PageSize() + 1);
}

void TSeCustomListBox::scrollBarChange(TObject*) {
    // While the bar scrolls by itself (a drag past the edge), the current item follows.
    if (buttonHeld_ && (scrollBar_->AutoScrollBack() || scrollBar_->AutoScrollForward()) && Count() > 0) {
        const std::vector<Place> places = VisibleItems();
        if (!places.empty()) {
            itemIndex_ = scrollBar_->AutoScrollBack() ? places.front().index : places.back().index;
            renewSelection();
        }
    }
    Invalidate();
}

// ---- Painting -------------------------------------------------------------------------------------

unsigned TSeCustomListBox::DrawState(int index) const {
    // Selected takes priority over hot. Focused is added to the current item only while the
    // control has focus.
    unsigned s = 0;
    if (Selected(index))
        s |= se::kItemSelected;
    else if (index == hotItem_)
        s |= se::kItemHot;
    if (index == itemIndex_ && IsFocused()) s |= se::kItemFocused;
    return s;
}

void TSeCustomListBox::PaintContent(HDC dc, const TRect&) {
    PaintBackground(dc);
    const TRect content = ContentRect();
    // Items are clipped to the content so partly visible rows do not cover the bevel.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, content.left, content.top, content.right, content.bottom);
    auto* canvas = static_cast<TControlCanvas*>(Canvas());
    // The control's canvas is borrowed onto the given context and locked, then returned on both
    // the normal and the exception path before rethrowing.
    canvas->FreeHandle();
    canvas->Lock();
    canvas->SetHandle(dc);
    try {
        canvas->SetFont(WorkFont());
        for (const Place& p : VisibleItems()) {
            if (showCheckBoxes_) PaintCheckBox(dc, p.check, p.index);
            PaintItem(canvas, p.item, p.index);
        }
    } catch (...) {
        canvas->SetHandle(HDC());
        canvas->Unlock();
        RestoreDC(dc, saved);
        throw;
    }
    canvas->SetHandle(HDC());
    canvas->Unlock();
    RestoreDC(dc, saved);
    // The bevel is drawn after the clip is restored, because it lies on the outermost pixel,
    // outside the content.
    PaintFrame(dc, content);
}

void TSeCustomListBox::PaintBackground(HDC dc) {
    if (!Transparent()) fill(dc, ClientRect(), Color());
}

void TSeCustomListBox::PaintFrame(HDC dc, const TRect&) {
    RECT r = ClientRect();
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
}

void TSeCustomListBox::PaintCheckBox(HDC dc, const TRect& r, int index) {
    RECT rr = r;
    UINT state = DFCS_BUTTONCHECK;
    if (CheckState(index) == 1) state |= DFCS_CHECKED;
    // State 2 replaces the flags with a checked three-state button, which draws grayed.
    if (CheckState(index) == 2) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (!Enabled()) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &rr, DFC_BUTTON, state);
}

bool TSeCustomListBox::OwnerDraw(TCanvas* canvas, const TRect& r, int index) {
    // Applies only to owner-draw styles with a handler. The rect is indented 2 pixels, like plain
    // text.
    if ((style_ != se::lbOwnerDrawFixed && style_ != se::lbOwnerDrawVariable) || !OnDrawItem) return false;
    TRect inner = r;
    inner.left += 2;
    OnDrawItem(this, canvas, DrawState(index), inner, index);
    return true;
}

void TSeCustomListBox::PaintItem(TCanvas* canvas, const TRect& r, int index) {
    if (OwnerDraw(canvas, r, index)) return;
    const AnsiString text = items_->Get(index);
    const HDC dc = canvas->Handle();
    // An item whose text is "-" is a one-pixel separator line across its middle. Example: top 16,
    // height 16 draws at y 24.
    if (text == "-") {
        fill(dc, TRect(r.left, r.top + r.height() / 2, r.right, r.top + r.height() / 2 + 1), Font()->Color());
        return;
    }
    TColor textColor = Font()->Color();
    if (Selected(index)) {
        fill(dc, r, clHighlight);
        textColor = clHighlightText;
    } else if (index == hotItem_) {
        textColor = clHighlight;
    }
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(textColor);
    TRect t = r;
    t.left += 2;
    canvas->DrawText(t, text, DT_NOPREFIX | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
    // The focus rectangle is drawn only in single-select mode.
    if (IsFocused() && !multiSelect_ && (Selected(index) || index == itemIndex_)) {
        const RECT fr = r;
        DrawFocusRect(dc, &fr);
    }
}

// ---- Mouse and keys -------------------------------------------------------------------------------

void TSeCustomListBox::cycleCheck(int index) {
    // Unavailable items keep their state. Otherwise the cycle is 0 to 1, then to 2 when grayed is
    // allowed or back to 0, and 2 goes back to 0.
    if (!ItemAvailable(index)) return;
    const int s = CheckState(index);
    SetCheckState(index, s == 0 ? 1 : s == 1 ? (allowGrayed_ ? 2 : 0) : 0);
}

void TSeCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        if (CanFocus()) SetFocus();
        // buttonHeld_ lets MouseMove follow the mouse and scrollBarChange follow auto-scrolling
        // until MouseUp.
        buttonHeld_ = true;
        const TPoint q{x, y};
        for (const Place& p : VisibleItems()) {
            // A hit on the check box both makes its item current and cycles its check.
            if (showCheckBoxes_ && p.check.contains(q)) {
                SetItemIndex(p.index);
                cycleCheck(p.index);
                break;
            }
            if (p.item.contains(q)) {
                SetItemIndex(p.index);
                break;
            }
        }
        // Without Shift the anchor moves to the clicked item; with Shift the old anchor stays and
        // a range is selected.
        if (!shift.Contains(ssShift)) anchor_ = itemIndex_;
        // Ctrl in multi-select toggles only the current item instead of rebuilding the range.
        if (shift.Contains(ssCtrl) && multiSelect_)
            SetSelected(itemIndex_, !Selected(itemIndex_));
        else
            renewSelection();
    }
    TSeCustomControl::MouseDown(button, shift, x, y);  // OnMouseDown sees the new ItemIndex
}

void TSeCustomListBox::MouseMove(TShiftState shift, int x, int y) {
    TSeCustomControl::MouseMove(shift, x, y);
    const TPoint q{x, y};
    last_ = q;
    int hot = -1, hotCheck = -1;
    for (const Place& p : VisibleItems()) {
        if (p.item.contains(q)) hot = p.index;
        if (showCheckBoxes_ && p.check.contains(q)) hotCheck = p.index;
    }
    // Hot changes repaint at once, and only when the hot item or hot check box actually changed.
    if (hot != hotItem_ || hotCheck != hotCheck_) {
        hotItem_ = hot;
        hotCheck_ = hotCheck;
        Invalidate();
        Update();
    }
    if (buttonHeld_) {
        const TRect content = ContentRect();
        // Holding the button above or below the content starts auto-scrolling that way. Back
        // inside, it stops, and the current item follows the mouse unless Ctrl is held.
        if (y < content.top) {
            scrollBar_->SetAutoScrollBack(true);
        } else if (y >= content.bottom) {
            scrollBar_->SetAutoScrollForward(true);
        } else {
            scrollBar_->SetAutoScrollBack(false);
            scrollBar_->SetAutoScrollForward(false);
            if (!shift.Contains(ssCtrl) && hot >= 0 && hot != itemIndex_) SetItemIndex(hot);
        }
    }
}

void TSeCustomListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // Releasing the left button ends both auto-scroll directions.
        buttonHeld_ = false;
        scrollBar_->SetAutoScrollBack(false);
        scrollBar_->SetAutoScrollForward(false);
    }
    TSeCustomControl::MouseUp(button, shift, x, y);
}

void TSeCustomListBox::MouseLeave() {
    TSeCustomControl::MouseLeave();
    // Once the mouse leaves, no item stays hot.
    hotItem_ = hotCheck_ = -1;
    Invalidate();
}

void TSeCustomListBox::WMMouseWheel(TMessage& m) {
    // The wheel delta is signed, 120 per notch. Integer division means smaller deltas scroll
    // nothing.
    const int delta = static_cast<int16_t>(HIWORD(m.WParam));
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    if (lines == 0) lines = 1;
    // Example: delta -240 with 3 lines per notch moves the top down by 6. The result is then kept
    // between 0 and the last page.
    int top = TopItem() - delta / 120 * static_cast<int>(lines);
    const int page = scrollBar_->PageSize();
    if (page != 0) top = std::min(top, scrollBar_->Max() - page + 1);
    SetTopItem(std::max(top, 0));
    m.Result = 1;
}

void TSeCustomListBox::WMGetDlgCode(TMessage& m) {
    // DLGC_WANTARROWS keeps arrow keys in the list, so they move the current item instead of the
    // focus.
    m.Result = DLGC_WANTARROWS;  // the arrows move the current item instead of the focus
}

void TSeCustomListBox::KeyDown(WORD& key, TShiftState shift) {
    TSeCustomControl::KeyDown(key, shift);  // OnKeyDown first
    // The OnKeyDown handler can set key to 0 to stop this handling.
    if (key == 0) return;
    const int before = itemIndex_;
    const int page = scrollBar_->PageSize();
    bool navigation = true;
    int index = itemIndex_;
    switch (key) {
        case VK_RETURN:
        case VK_SPACE:
            navigation = false;
            if (itemIndex_ >= 0) cycleCheck(itemIndex_);
            break;
        case VK_PRIOR:
            // Page keys move page-1 items, but at least 1. Example: page 5 moves 4. They do
            // nothing with variable heights, where page is 0.
            if (page > 0) index -= std::max(page - 1, 1);
            break;
        case VK_NEXT:
            if (page > 0) index += std::max(page - 1, 1);
            break;
        case VK_HOME:
            index = 0;
            break;
        case VK_END:
            index = Count() - 1;
            break;
        case VK_LEFT:
        case VK_UP:
            index = std::max(index - 1, 0);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            index = std::min(index + 1, Count() - 1);
            break;
        default:
            navigation = false;
            break;
    }
    // The lower bound is -1 only for an empty list, where both bounds are -1.
    if (navigation) SetItemIndex(std::clamp(index, Count() > 0 ? 0 : -1, Count() - 1));
    // After any key a list with items has a current item.
    if (itemIndex_ < 0 && Count() > 0) SetItemIndex(0);
    if (navigation) {
        if (!shift.Contains(ssShift)) anchor_ = itemIndex_;
        renewSelection();
    }
    // Click fires only when a key changed the current item.
    if (itemIndex_ != before) Click();
}

void TSeCustomListBox::DoEnter() {
    TSeCustomControl::DoEnter();
    // Focus changes how the current item is drawn, so the selection is renewed and repainted.
    renewSelection();
}

void TSeCustomListBox::DoExit() {
    // Losing focus ends any held-button tracking, so auto-scroll no longer moves the current item.
    buttonHeld_ = false;
    TSeCustomControl::DoExit();
    renewSelection();
}
