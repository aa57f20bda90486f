#pragma once
// TseBitmapLink: a named rectangle of a skin bitmap, as skin objects store their pictures
// ("Bitmap.Name", "Bitmap.Left", ...). When an object resolves its links after loading, each link
// gets its bitmap and three flags that say which parts of the nine-piece split hold see-through
// pixels, so that drawing can take the cheap plain copy wherever none do.
#include "framework/Persistent.h"
#include "platform/gfx/Geometry.h"

class TseBitmap;

class TseBitmapLink : public TPersistent {
    QUIZ_CLASS(TseBitmapLink, TPersistent);

public:
    TseBitmapLink() = default;

    // Published: the bitmap's name and the source rectangle.
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& value) { name_ = value; }
    int Left() const { return rect_.left; }
    int Top() const { return rect_.top; }
    int Right() const { return rect_.right; }
    int Bottom() const { return rect_.bottom; }
    void SetLeft(int value) { rect_.left = value; }
    void SetTop(int value) { rect_.top = value; }
    void SetRight(int value) { rect_.right = value; }
    void SetBottom(int value) { rect_.bottom = value; }
    const gfx::Rect& Rect() const { return rect_; }
    void SetRect(const gfx::Rect& value) { rect_ = value; }

    // The bitmap (not owned; the skin's bitmap list owns it).
    TseBitmap* Image() const { return image_; }
    void SetImage(TseBitmap* value) { image_ = value; }
    // See-through pixels: in the rectangle (with no margins) or in its centre piece; in the four
    // edge pieces; in the four corner pieces.
    bool Masked() const { return masked_; }
    bool MaskedBorder() const { return maskedBorder_; }
    bool MaskedAngles() const { return maskedAngles_; }
    void SetMasked(bool value) { masked_ = value; }
    void SetMaskedBorder(bool value) { maskedBorder_ = value; }
    void SetMaskedAngles(bool value) { maskedAngles_ = value; }

    // An image and a rectangle of positive area.
    bool IsUsable() const;

    // Computes the three flags for a nine-piece split with these margins (all 0: the whole
    // rectangle is one piece and only Masked is set). A pixel counts as see-through when it is a
    // key pixel or its alpha is below 255, unless its whole value is 0x33333333.
    void AnalyzeMask(int marginLeft, int marginTop, int marginRight, int marginBottom);

    // From another link: image, rectangle, name and the three flags.
    void Assign(TPersistent* source) override;

private:
    AnsiString name_;
    gfx::Rect rect_;
    TseBitmap* image_ = nullptr;
    bool masked_ = false;
    bool maskedBorder_ = false;
    bool maskedAngles_ = false;
};
