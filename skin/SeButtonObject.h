#pragma once
// TSeButtonObject: a bitmap object with one picture per interaction state (hot, focused, pressed,
// disabled); a state whose picture is missing shows the normal one. Push buttons, check boxes,
// the frame buttons' glyphs.
#include "skin/SeBitmapObject.h"

class TSeButtonObject : public TSeBitmapObject {
    QUIZ_CLASS(TSeButtonObject, TSeBitmapObject);

public:
    explicit TSeButtonObject(TComponent* owner = nullptr);

    // Published after the base's: BitmapHot, BitmapFocused, BitmapPressed, BitmapDisabled.
    TseBitmapLink* BitmapHot() const { return hot_.get(); }
    void SetBitmapHot(TseBitmapLink* v) { hot_->Assign(v); }
    TseBitmapLink* BitmapFocused() const { return focused_.get(); }
    void SetBitmapFocused(TseBitmapLink* v) { focused_->Assign(v); }
    TseBitmapLink* BitmapPressed() const { return pressed_.get(); }
    void SetBitmapPressed(TseBitmapLink* v) { pressed_->Assign(v); }
    TseBitmapLink* BitmapDisabled() const { return disabled_.get(); }
    void SetBitmapDisabled(TseBitmapLink* v) { disabled_->Assign(v); }

    // The picture of the current state; nothing at all unless Bitmap itself is usable.
    void Draw(HDC dc) override;
    void AfterLoad() override;
    void Assign(TPersistent* source) override;

    // The link drawn in `state`.
    const TseBitmapLink& LinkForState(se::TSeObjectState state) const;

private:
    TOwned<TseBitmapLink> hot_, focused_, pressed_, disabled_;
};
