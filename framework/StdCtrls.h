#pragma once
// Standard controls: the label and the list box.
//
// TLabel draws its caption on its parent (no window): aligned left, right or centred, at the top,
// middle or bottom, on one line or word-wrapped, over its own colour or transparent, and sizes
// itself to its text while AutoSize is on. An '&' marks the next character as its accelerator.
//
// TCustomListBox is a list of strings drawn by the framework itself: one item is current
// (ItemIndex), a range may be selected (MultiSelect), the list scrolls with a vertical scroll bar,
// the wheel and the keys, and its owner may draw the items (lbOwnerDrawFixed,
// lbOwnerDrawVariable with OnMeasureItem) through OnDrawItem on the list's canvas.
#include <vector>

#include "framework/Controls.h"
#include "framework/Strings.h"
#include "framework/WindowScrollBars.h"

QUIZ_ENUM(TTextLayout, tlTop, tlCenter, tlBottom);

class TCustomLabel : public TGraphicControl {
    QUIZ_CLASS(TCustomLabel, TGraphicControl);

public:
    explicit TCustomLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);
    // The control that an accelerator of the caption focuses.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* value);

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Draws (or with DT_CALCRECT measures) the caption with the label's font.
    virtual void DoDrawText(TRect& rect, unsigned flags);
    virtual AnsiString GetLabelText() const { return Caption(); }
    // Fits the bounds to the text (AutoSize).
    virtual void AdjustBounds();

private:
    void CMTextChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMDialogChar(TMessage& m);

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    TTextLayout layout_ = tlTop;
    bool showAccelChar_ = true;
    TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
    QUIZ_CLASS(TLabel, TCustomLabel);

public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

QUIZ_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw);
QUIZ_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
          odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit);
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

using TDrawItemEvent = TEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEvent<void(TWinControl* Control, int Index, int& Height)>;

class TCustomListBox : public TCustomControl {
    QUIZ_CLASS(TCustomListBox, TCustomControl);

public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* value) { items_->Assign(value); }
    int Count() const { return items_->Count(); }
    void Clear() { items_->Clear(); }

    // The current item, -1 for none. Setting it scrolls the item into view; a value outside the
    // list means none.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    // The first item shown.
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int value);

    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle value);
    // The height of an item, unless OnMeasureItem gives each its own (lbOwnerDrawVariable).
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    // The item at a point of the client area: -1 (or, when !existing, Count) where there is none.
    int ItemAtPos(TPoint pos, bool existing) const;
    // An item's rectangle in client coordinates (empty for items above the top).
    TRect ItemRect(int index) const;

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;
    // Draws one item; by default OnDrawItem for owner-drawn styles, else the text.
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void Resize() override;
    void Loaded() override;

private:
    void ItemsChanged(TObject*);
    void WMGetDlgCode(TMessage& m);
    void WMVScroll(TMessage& m);
    void WMMouseWheel(TMessage& m);
    void WMNonClient(TMessage& m);
    void CMFocusChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    static void nextHandler(void* self, TMessage& m);

    int heightOf(int index) const;
    void measureAll() const;
    // The first top index at which the last item shows whole.
    int maxTopIndex() const;
    void updateScrollBar();
    void makeVisible(int index);
    void select(int index, TShiftState shift);

    TOwned<TStringList> items_;
    std::vector<bool> selected_;
    mutable std::vector<int> heights_;
    mutable bool heightsValid_ = false;
    int itemIndex_ = -1;
    int anchor_ = -1;
    int topIndex_ = 0;
    int itemHeight_ = 16;
    TListBoxStyle style_ = lbStandard;
    bool multiSelect_ = false;
    bool sorted_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    TWindowScrollBars bars_;
};

class TListBox : public TCustomListBox {
    QUIZ_CLASS(TListBox, TCustomListBox);

public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};
