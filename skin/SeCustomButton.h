#pragma once
// TSeCustomButton: the push button of the skinned controls, drawn plainly (face, caption, glyph);
// TSeSkinButton draws the same parts from a skin. The face, caption and glyph are drawn in that
// order; the caption and glyph are laid out as one block centred in the button.
#include "framework/Bitmap.h"
#include "framework/Buttons.h"
#include "skin/SeCustomControl.h"

namespace se {
QUIZ_ENUM(TSeButtonState, kbsNormal, kbsPressed);
QUIZ_ENUM(TSeButtonKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll);
}  // namespace se

class TSeCustomButton : public TSeCustomControl {
    QUIZ_CLASS(TSeCustomButton, TSeCustomControl);

public:
    explicit TSeCustomButton(TComponent* owner);
    ~TSeCustomButton() override;

    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& value);
    TBitmap* Glyph() const { return glyph_.get(); }
    // Copies the picture; NumGlyphs follows from its shape (see GlyphChanged).
    void SetGlyph(TBitmap* value) { glyph_->Assign(value); }
    int NumGlyphs() const { return numGlyphs_; }
    // 1 .. 4; other values are ignored.
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    bool BlackAndWhiteGlyph() const { return blackAndWhite_; }
    void SetBlackAndWhiteGlyph(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    se::TSeButtonKind Kind() const { return kind_; }
    // A stock kind gives the button its modal result; OK and Yes become default buttons.
    void SetKind(se::TSeButtonKind value);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int value) { modalResult_ = value; }
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    se::TSeButtonState State() const { return state_; }
    // Shown as the default button (Default, and the focus is on a control that is no button).
    bool ActiveDefault() const { return activeDefault_; }

    // Copies ModalResult to the parent form, then runs OnClick.
    void Click() override;

    // The skin object state the button shows now.
    se::TSeObjectState ObjectState() const;

protected:
    void PaintContent(HDC dc, const TRect& content) override;
    // The three parts; descendants draw them from a skin.
    virtual void PaintFace(HDC dc, const TRect& content);
    virtual void PaintCaption(HDC dc, const TRect& area);
    virtual void PaintGlyph(HDC dc, const TRect& area);
    // The caption's font and colour for this paint (the working font by default).
    virtual HFONT CaptionFont(COLORREF& color);
    virtual bool CaptionShown() const { return true; }
    virtual bool GlyphShown() const { return true; }
    // Where the caption and glyph go: their block centred in `content`, shifted while pressed.
    void LayoutParts(HDC dc, const TRect& content, TRect& captionArea, TRect& glyphArea);
    TSize MeasureCaption(HDC dc, int maxWidth);
    TSize GlyphImageSize() const;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    void SetState(se::TSeButtonState value);

private:
    void GlyphChanged(TObject* sender);
    void CMDialogKey(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMFocusChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);

    WideString caption_;
    TOwned<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
    bool blackAndWhite_ = false;
    bool wordWrap_ = false;
    se::TSeButtonKind kind_ = se::bkCustom;
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
    se::TSeButtonState state_ = se::kbsNormal;
    bool activeDefault_ = false;
    bool tracking_ = false;
};
