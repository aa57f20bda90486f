#pragma once
// The simple bitmap objects of the second family: TSeBitmapSkinObject paints its link's whole
// rectangle (tiled, stretched or centred) and its text, and neither aligns nor draws children;
// TSeFormBitmapSkinObject adds a picture for the inactive window. Their links are analysed as one
// piece, whatever the margins.
#include "skin/SeBitmapLink.h"
#include "skin/SeLinkDraw.h"
#include "skin/SeSkinObject.h"

class TSeBitmapSkinObject : public TSeSkinObject {
    QUIZ_CLASS(TSeBitmapSkinObject, TSeSkinObject);

public:
    explicit TSeBitmapSkinObject(TComponent* owner = nullptr);

    // Published after the base's: Bitmap, TileStyle.
    TseBitmapLink* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(TseBitmapLink* v) { bitmap_->Assign(v); }
    se::TscTileStyle TileStyle() const { return tileStyle_; }
    void SetTileStyle(se::TscTileStyle v) { tileStyle_ = v; }

    void AfterLoad() override;
    void Draw(HDC dc) override;
    // The drawn shape (at its place) for a usable link, whatever Masked says; the bounds for the
    // client object; nothing for an unusable link or an empty object.
    HRGN CreateRegion() override;
    void Assign(TPersistent* source) override;

protected:
    // A new link from the skin's bitmaps, analysed as a single piece.
    void ResolveWholeLink(TOwned<TseBitmapLink>& link);
    // The whole picture of `link` and the text.
    void DrawPicture(HDC dc, const TseBitmapLink& link);

private:
    TOwned<TseBitmapLink> bitmap_;
    se::TscTileStyle tileStyle_ = se::tsTile;
};

class TSeFormBitmapSkinObject : public TSeBitmapSkinObject {
    QUIZ_CLASS(TSeFormBitmapSkinObject, TSeBitmapSkinObject);

public:
    explicit TSeFormBitmapSkinObject(TComponent* owner = nullptr);

    // Published after the base's: InactiveBitmap.
    TseBitmapLink* InactiveBitmap() const { return inactive_.get(); }
    void SetInactiveBitmap(TseBitmapLink* v) { inactive_->Assign(v); }

    // InactiveBitmap (when usable) while the window is inactive.
    void Draw(HDC dc) override;
    void AfterLoad() override;
    void Assign(TPersistent* source) override;

private:
    TOwned<TseBitmapLink> inactive_;
};
