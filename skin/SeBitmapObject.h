#pragma once
// TSeBitmapObject: a skin object painted from a rectangle of one of the skin's bitmaps (its link
// `Bitmap`): the whole rectangle tiled, stretched or centred when the four frame margins are 0,
// else a nine-piece frame with the corners unscaled, the edges in BorderTileStyle and the centre
// in TileStyle. Its text goes on top, then its children, which it re-aligns on every draw. Its
// window shape is the set of its non-key pixels.
#include "skin/SeBitmapLink.h"
#include "skin/SeLinkDraw.h"
#include "skin/SeSkinObject.h"

class TSeBitmapObject : public TSeSkinObject {
    QUIZ_CLASS(TSeBitmapObject, TSeSkinObject);

public:
    explicit TSeBitmapObject(TComponent* owner = nullptr);

    // Published after the base's: Bitmap, BorderTileStyle, MaskedBorder, MaskedAngles, TileStyle.
    TseBitmapLink* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(TseBitmapLink* v) { bitmap_->Assign(v); }
    se::TscTileStyle BorderTileStyle() const { return borderTileStyle_; }
    void SetBorderTileStyle(se::TscTileStyle v) { borderTileStyle_ = v; }
    // Stored and copied; drawing uses the flags computed on the links instead.
    bool MaskedBorder() const { return maskedBorder_; }
    void SetMaskedBorder(bool v) { maskedBorder_ = v; }
    bool MaskedAngles() const { return maskedAngles_; }
    void SetMaskedAngles(bool v) { maskedAngles_ = v; }
    se::TscTileStyle TileStyle() const { return tileStyle_; }
    void SetTileStyle(se::TscTileStyle v) { tileStyle_ = v; }

    void AfterLoad() override;
    void Draw(HDC dc) override;
    // With a usable link, a kind other than skClient and Masked set: the region of the pixels the
    // object draws (drawn at (0, 0) into a key-filled bitmap), at its place; else its bounds.
    HRGN CreateRegion() override;
    void Assign(TPersistent* source) override;

protected:
    se::Margins FrameMargins() const;
    // The whole bitmap draw of this object with `link` in place of Bitmap.
    void DrawWithLink(HDC dc, const TseBitmapLink& link);
    // Replaces `link` by a new link from the skin's bitmaps (same name and rectangle) and computes
    // its see-through flags for this object's margins; a name the skin lacks leaves it unusable.
    void ResolveLink(TOwned<TseBitmapLink>& link);

private:
    TOwned<TseBitmapLink> bitmap_;
    se::TscTileStyle borderTileStyle_ = se::tsTile;
    bool maskedBorder_ = true;
    bool maskedAngles_ = true;
    se::TscTileStyle tileStyle_ = se::tsTile;
};

// Copies a link with its bitmap reference, rectangle, name and flags.
void CopyLink(TOwned<TseBitmapLink>& target, const TseBitmapLink* source);
// Replaces `link` by a new link from `list` (same name and rectangle) and computes its see-through
// flags for the frame margins `m`; without a list, or with a name the list lacks, `link` stays.
void ResolveLinkIn(const TseBitmapList* list, TOwned<TseBitmapLink>& link, const se::Margins& m);

// The pictures of a button-like object for the states hot, focused, pressed and disabled.
struct TseStateLinks {
    TOwned<TseBitmapLink> hot{new TseBitmapLink()}, focused{new TseBitmapLink()}, pressed{new TseBitmapLink()},
        disabled{new TseBitmapLink()};

    // The picture of `state`, or `normal` when the state has no usable picture of its own.
    const TseBitmapLink& ForState(se::TSeObjectState state, const TseBitmapLink& normal) const;
    // Calls `f` with each of the four links.
    template <class F>
    void ForEach(F f) {
        f(hot);
        f(focused);
        f(pressed);
        f(disabled);
    }
    void Assign(const TseStateLinks& source);
};

// Whether `object` is a bitmap object whose picture has see-through pixels (in the body, the
// border or the corners): a control drawn with it shows its parent around them.
bool SeSeeThroughBitmap(const TSeSkinObject* object);
