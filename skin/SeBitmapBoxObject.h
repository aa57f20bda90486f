#pragma once
// The nine-piece "box" objects of the second family: TSeBitmapBoxObject splits its link by the
// four frame margins (centre in TileStyle, edges in BorderTileStyle, corners unscaled, every piece
// keyed by the link's one see-through flag) and draws its text, no children;
// TSeActiveBitmapBoxObject shows FocusedBitmap when hot or focused; TSeButtonBitmapBoxObject has
// one picture per interaction state.
#include "skin/SeBitmapObject.h"
#include "skin/SeBitmapSkinObject.h"

class TSeBitmapBoxObject : public TSeBitmapSkinObject {
    QUIZ_CLASS(TSeBitmapBoxObject, TSeBitmapSkinObject);

public:
    explicit TSeBitmapBoxObject(TComponent* owner = nullptr);

    // Published after the base's: BorderTileStyle.
    se::TscTileStyle BorderTileStyle() const { return borderTileStyle_; }
    void SetBorderTileStyle(se::TscTileStyle v) { borderTileStyle_ = v; }

    void Draw(HDC dc) override;
    void Assign(TPersistent* source) override;

protected:
    // The box of `link` (nothing unless usable and the object has a size).
    void DrawBox(HDC dc, const TseBitmapLink& link);

private:
    se::TscTileStyle borderTileStyle_ = se::tsTile;
};

class TSeActiveBitmapBoxObject : public TSeBitmapBoxObject {
    QUIZ_CLASS(TSeActiveBitmapBoxObject, TSeBitmapBoxObject);

public:
    explicit TSeActiveBitmapBoxObject(TComponent* owner = nullptr);

    // Published after the base's: FocusedBitmap.
    TseBitmapLink* FocusedBitmap() const { return focused_.get(); }
    void SetFocusedBitmap(TseBitmapLink* v) { focused_->Assign(v); }

    void Draw(HDC dc) override;
    void AfterLoad() override;
    void Assign(TPersistent* source) override;

private:
    TOwned<TseBitmapLink> focused_;
};

class TSeButtonBitmapBoxObject : public TSeBitmapBoxObject {
    QUIZ_CLASS(TSeButtonBitmapBoxObject, TSeBitmapBoxObject);

public:
    explicit TSeButtonBitmapBoxObject(TComponent* owner = nullptr);

    // Published after the base's: HotBitmap, FocusedBitmap, PressedBitmap, DisabledBitmap.
    TseBitmapLink* HotBitmap() const { return links_.hot.get(); }
    void SetHotBitmap(TseBitmapLink* v) { links_.hot->Assign(v); }
    TseBitmapLink* FocusedBitmap() const { return links_.focused.get(); }
    void SetFocusedBitmap(TseBitmapLink* v) { links_.focused->Assign(v); }
    TseBitmapLink* PressedBitmap() const { return links_.pressed.get(); }
    void SetPressedBitmap(TseBitmapLink* v) { links_.pressed->Assign(v); }
    TseBitmapLink* DisabledBitmap() const { return links_.disabled.get(); }
    void SetDisabledBitmap(TseBitmapLink* v) { links_.disabled->Assign(v); }

    void Draw(HDC dc) override;
    void AfterLoad() override;
    void Assign(TPersistent* source) override;

private:
    TseStateLinks links_;
};
