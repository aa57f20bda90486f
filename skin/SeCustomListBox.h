#pragma once
// TSeCustomListBox: a list box drawn wholly by the program. It keeps its items, per-item flags
// (available, selected, check state), the current and hot item, and scrolls with a skinned scroll
// bar child whose position is the first visible item. Items are measured and painted here or by
// the form (OnMeasureItem, OnDrawItem). TSeSkinListBox draws frame, check boxes and items from a
// skin; this class draws the plain look.
//
// Not built: several columns and the font and colour list styles, which the program does not use.
#include <vector>

#include "framework/StdCtrls.h"
#include "skin/SeCustomControl.h"
#include "skin/SeListBoxItems.h"
#include "skin/SeSkinScrollBar.h"

namespace se {
QUIZ_ENUM(TSeListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbFonts, lbFontSamples, lbColors,
          lbColorNames);
// OnDrawItem's state bits.
inline constexpr unsigned kItemSelected = 0x01;
inline constexpr unsigned kItemFocused = 0x10;
inline constexpr unsigned kItemHot = 0x40;
}  // namespace se

using TSeDrawItemEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, unsigned State, TRect Rect, int Index)>;
using TSeMeasureItemEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, int& Height, int Index)>;

class TSeCustomListBox : public TSeCustomControl, public IEkListBoxItemsOwner {
    QUIZ_CLASS(TSeCustomListBox, TSeCustomControl);

public:
    explicit TSeCustomListBox(TComponent* owner);
    ~TSeCustomListBox() override;
    void BeforeDestruction() override;

    TEkListBoxItems* Items() const { return items_.get(); }
    void SetItems(TEkListBoxItems* value) { items_->Assign(value); }
    void Clear() { items_->Clear(); }
    int Count() const { return items_->Count(); }

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    bool ItemAvailable(int i) const;
    void SetItemAvailable(int i, bool value);
    bool Selected(int i) const;
    void SetSelected(int i, bool value);
    int CheckState(int i) const;
    void SetCheckState(int i, int value);
    int TopItem() const;
    void SetTopItem(int value);
    int HotItem() const { return hotItem_; }
    int HotCheckBox() const { return hotCheck_; }

    se::TSeListBoxStyle ListStyle() const { return style_; }
    void SetListStyle(se::TSeListBoxStyle value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool ShowCheckBoxes() const { return showCheckBoxes_; }
    void SetShowCheckBoxes(bool value);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool AlwaysShowScrlBar() const { return alwaysShowScrlBar_; }
    void SetAlwaysShowScrlBar(bool value);

    TSeSkinScrollBar* ScrollBar() const { return scrollBar_; }
    TSeDrawItemEvent OnDrawItem;
    TSeMeasureItemEvent OnMeasureItem;

    // Where the items go: the control less frame, bevel and border.
    virtual TRect ContentRect() const;
    // The height of item i at an item width.
    int MeasureItem(int i, int width);
    // The width items get (the content less the check box column and a shown scroll bar).
    int ItemWidth(bool withScrollBar) const;
    // The visible items: index, item rectangle and check box rectangle.
    struct Place {
        int index;
        TRect item, check;
    };
    std::vector<Place> VisibleItems();
    // Recomputes the scroll bar's range, page, visibility and place.
    void UpdateScrollRange();

    // IEkListBoxItemsOwner
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsExchanged(int a, int b) override;
    void ItemsCleared() override;
    void ItemsChanged() override;

protected:
    virtual int CheckColumnWidth() const { return 15; }
    void PaintBorder(HDC dc, TRect& content) override {}
    void PaintContent(HDC dc, const TRect& content) override;
    virtual void PaintBackground(HDC dc);
    virtual void PaintFrame(HDC dc, const TRect& content);
    virtual void PaintCheckBox(HDC dc, const TRect& r, int index);
    // Draws item `index` in `r` with the canvas on the paint's context.
    virtual void PaintItem(TCanvas* canvas, const TRect& r, int index);
    // Owner drawing, when the style and the event ask for it; true when it drew.
    bool OwnerDraw(TCanvas* canvas, const TRect& r, int index);
    unsigned DrawState(int index) const;
    void Resize() override;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void resizeFlags();
    void cycleCheck(int index);
    void renewSelection();
    void scrollBarScroll(TObject* sender, se::TSeScrollCode code, int& pos);
    void scrollBarChange(TObject* sender);
    void WMMouseWheel(TMessage& m);
    void WMGetDlgCode(TMessage& m);

    TOwned<TEkListBoxItems> items_;
    TSeSkinScrollBar* scrollBar_ = nullptr;
    int itemIndex_ = -1;
    std::vector<uint8_t> available_;
    std::vector<uint8_t> selected_;
    std::vector<uint8_t> checks_;
    int hotItem_ = -1;
    int hotCheck_ = -1;
    int anchor_ = -1;
    bool buttonHeld_ = false;
    TPoint last_{-1, -1};
    se::TSeListBoxStyle style_ = se::lbStandard;
    int itemHeight_ = 16;
    bool wordWrap_ = false;
    bool showCheckBoxes_ = false;
    bool allowGrayed_ = false;
    bool multiSelect_ = false;
    bool alwaysShowScrlBar_ = false;
    bool updatingRange_ = false;
};
