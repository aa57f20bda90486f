#pragma once
// The frame's system menu: a small popup window listing the items TSeCustomForm::SystemMenuItems
// gives, each with its picture (the platform's caption-button glyph for its image index), its
// caption with the access key underlined and its short cut. Popup runs until an item is chosen
// (by a click or its access key) or the menu is dismissed (Escape, a click elsewhere), as the
// platform's popup menus do, and answers the chosen item's action.
#include <vector>

#include "framework/Controls.h"
#include "skin/SeCustomForm.h"

class TSeSystemMenu : public TCustomControl {
    QUIZ_CLASS(TSeSystemMenu, TCustomControl);

public:
    explicit TSeSystemMenu(TComponent* owner);

    void SetItems(std::vector<TSeSystemMenuItem> items);
    const std::vector<TSeSystemMenuItem>& Items() const { return items_; }
    // Shows the menu with its top-left corner at `screen` and returns the chosen action, or
    // sbaNone when the menu was dismissed.
    se::TSeAction Popup(TPoint screen);
    // The item under the mouse, or -1.
    int HotIndex() const { return hot_; }
    // The menu showing now, or null.
    static TSeSystemMenu* Shown();

    static constexpr int kItemHeight = 20;
    static constexpr int kSeparatorHeight = 7;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    int ItemAt(TPoint p) const;
    TRect ItemRect(int index) const;
    void Choose(int index);
    void Dismiss();
    // The access key of an item's caption (the letter after "&"), upper-case, or 0.
    static char AccessKey(const AnsiString& caption);

    std::vector<TSeSystemMenuItem> items_;
    int hot_ = -1;
    bool done_ = false;
    se::TSeAction chosen_ = se::sbaNone;
};
