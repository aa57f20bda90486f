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
    TseBitmapLink* BitmapHot() const { return links_.hot.get(); }
    void SetBitmapHot(TseBitmapLink* v) { links_.hot->Assign(v); }
    TseBitmapLink* BitmapFocused() const { return links_.focused.get(); }
    void SetBitmapFocused(TseBitmapLink* v) { links_.focused->Assign(v); }
    TseBitmapLink* BitmapPressed() const { return links_.pressed.get(); }
    void SetBitmapPressed(TseBitmapLink* v) { links_.pressed->Assign(v); }
    TseBitmapLink* BitmapDisabled() const { return links_.disabled.get(); }
    void SetBitmapDisabled(TseBitmapLink* v) { links_.disabled->Assign(v); }

    // The picture of the current state; nothing at all unless Bitmap itself is usable.
    void Draw(HDC dc) override;
    void AfterLoad() override;
    void Assign(TPersistent* source) override;

    // The link drawn in `state`.
    const TseBitmapLink& LinkForState(se::TSeObjectState state) const;

private:
    TseStateLinks links_;
};
