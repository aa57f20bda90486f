#pragma once
// TSeActiveBitmap: a bitmap object with a second picture for the active window (and the hot and
// focused states): the caption, the frame borders and the frame buttons of a skinned form.
#include "skin/SeBitmapObject.h"

class TSeActiveBitmap : public TSeBitmapObject {
    QUIZ_CLASS(TSeActiveBitmap, TSeBitmapObject);

public:
    explicit TSeActiveBitmap(TComponent* owner = nullptr);

    // Published after the base's: ActiveBitmap, ActiveFont.
    TseBitmapLink* ActiveBitmap() const { return activeBitmap_.get(); }
    void SetActiveBitmap(TseBitmapLink* v) { activeBitmap_->Assign(v); }
    TSeFont* ActiveFont() const { return activeFont_.get(); }
    void SetActiveFont(TSeFont* v) { activeFont_->Assign(v); }

    // ActiveFont in the hot and focused states.
    TSeFont* GetFont() override;
    // ActiveBitmap (when usable) while Active or hot or focused; the text keeps Font.
    void Draw(HDC dc) override;
    void AfterLoad() override;
    void SetFontCharset(int charset) override;
    void Assign(TPersistent* source) override;

protected:
    // The picture the plain active/inactive rule picks.
    const TseBitmapLink& ActiveOrNormalLink() const;

private:
    TOwned<TseBitmapLink> activeBitmap_;
    TOwned<TSeFont> activeFont_;
};
