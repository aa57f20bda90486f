#pragma once
// TSeSkinListBox: the list box drawn from the skin object "ListBox" (or SkinObject) of its
// SkinEngine: "Frame" gives background, border and the content margins, "Unchecked", "Checked"
// and "Mixed" the check boxes, "Item" the item's look and font. Its scroll bar takes the same
// engine.
#include "skin/SeCustomListBox.h"
#include "skin/SeSkinControl.h"

class TSeSkinObject;

class TSeSkinListBox : public TSeSkinControl<TSeCustomListBox> {
    QUIZ_CLASS(TSeSkinListBox, TSeCustomListBox);

public:
    explicit TSeSkinListBox(TComponent* owner);
    void BeforeDestruction() override;

    void SetSkinEngine(TSeSkinEngine* value);
    void SetSkinObject(const AnsiString& value);

    TRect ContentRect() const override;

protected:
    int CheckColumnWidth() const override { return copy_ ? 21 : 15; }
    void PaintBackground(HDC dc) override;
    void PaintFrame(HDC dc, const TRect& content) override;
    void PaintCheckBox(HDC dc, const TRect& r, int index) override;
    void PaintItem(TCanvas* canvas, const TRect& r, int index) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void bind();
    TSeSkinObject* frame() const;
    void SMSkinChanging(TMessage& m);
    void SMSkinChanged(TMessage& m);
};
