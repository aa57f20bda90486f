#pragma once
// TSpeedButton: a button without a window of its own, with a glyph and a caption. A flat one shows
// no border until the mouse is over it. Buttons with the same GroupIndex stay down one at a time;
// with AllowAllUp the one down may also come up again.
#include "framework/Controls.h"

QUIZ_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom);
QUIZ_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive);

class TSpeedButton : public TGraphicControl {
    QUIZ_CLASS(TSpeedButton, TGraphicControl);

public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;

    void Click() override;

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value) { allowAllUp_ = value; }
    bool Down() const { return down_; }
    void SetDown(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    // A strip of NumGlyphs images: up, disabled, down, held down (exclusive).
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* value) { glyph_->Assign(value); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    // Space between glyph and caption; Margin -1 centres the pair.
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseInControl_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMButtonPressed(TMessage& m);
    void CMTextChanged(TMessage& m);
    void GlyphChanged(TObject*);
    // Tells the other buttons of the group that this one went down.
    void updateExclusive();

    bool allowAllUp_ = false;
    bool down_ = false;
    int groupIndex_ = 0;
    bool flat_ = false;
    TOwned<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
    int margin_ = -1;
    bool transparent_ = true;
    TButtonState state_ = bsUp;
    bool mouseInControl_ = false;
    bool dragging_ = false;
};
