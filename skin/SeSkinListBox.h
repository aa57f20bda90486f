#pragma once
// TSeSkinListBox: the list box drawn from the skin object "ListBox" (or SkinObject) of its
// SkinEngine: "Frame" gives background, border and the content margins, "Unchecked", "Checked"
// and "Mixed" the check boxes, "Item" the item's look and font. Its scroll bar takes the same
// engine.
#include "skin/SeCustomListBox.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinObjectHost.h"

class TSeSkinObject;

class TSeSkinListBox : public TSeCustomListBox, public ISeSkinObjectHost {
    QUIZ_CLASS(TSeSkinListBox, TSeCustomListBox);

public:
    explicit TSeSkinListBox(TComponent* owner);
    ~TSeSkinListBox() override;
    void BeforeDestruction() override;

    TSeSkinEngine* SkinEngine() const { return engine_; }
    void SetSkinEngine(TSeSkinEngine* value);
    const AnsiString& SkinObject() const { return skinObjectName_; }
    void SetSkinObject(const AnsiString& value);
    TSeSkinObject* SkinCopy() const { return copy_; }

    TRect ContentRect() const override;
    LRESULT SkinObjectMessage(UINT msg, TSeSkinObject* object) override;

protected:
    int CheckColumnWidth() const override { return copy_ ? 21 : 15; }
    void PaintBackground(HDC dc) override;
    void PaintFrame(HDC dc, const TRect& content) override;
    void PaintCheckBox(HDC dc, const TRect& r, int index) override;
    void PaintItem(TCanvas* canvas, const TRect& r, int index) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void bind();
    void unbind();
    TSeSkinObject* frame() const;
    void SMSkinChanging(TMessage& m);
    void SMSkinChanged(TMessage& m);
    void SMInvalidateObject(TMessage& m);

    TSeSkinEngine* engine_ = nullptr;
    AnsiString skinObjectName_ = "ListBox";
    TSeSkinObject* copy_ = nullptr;
};
