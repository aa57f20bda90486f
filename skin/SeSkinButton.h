#pragma once
// TSeSkinButton: the push button drawn from the skin object "Button" (or SkinObject) of its
// SkinEngine. The button keeps its own copy of the object, since objects carry per-control state;
// its "Face" draws the face in the button's state and its "Text" gives the caption's font. Without
// an engine, or with a skin that lacks the object, the button is drawn plainly.
#include "skin/SeCustomButton.h"
#include "skin/SeSkinControl.h"

class TSeSkinObject;

class TSeSkinButton : public TSeSkinControl<TSeCustomButton> {
    QUIZ_CLASS(TSeSkinButton, TSeCustomButton);

public:
    explicit TSeSkinButton(TComponent* owner);
    void BeforeDestruction() override;

    void SetSkinEngine(TSeSkinEngine* value);
    void SetSkinObject(const AnsiString& value);
    bool ShowGlyph() const { return showGlyph_; }
    void SetShowGlyph(bool value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);

protected:
    void PaintFace(HDC dc, const TRect& content) override;
    HFONT CaptionFont(COLORREF& color) override;
    bool CaptionShown() const override { return !copy_ || showCaption_; }
    bool GlyphShown() const override { return !copy_ || showGlyph_; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Takes a fresh copy of the skin object when the engine has one, else drops the copy.
    void bind();
    // The part named `name` of the copy, or the copy itself.
    TSeSkinObject* part(const char* name) const;
    void SMSkinChanging(TMessage& m);
    void SMSkinChanged(TMessage& m);

    bool showGlyph_ = true;
    bool showCaption_ = true;
};
