#pragma once
// TSeSkinPanel: the roll-up panel drawn from the skin object "Panel" (or SkinObject) of its
// SkinEngine: "Frame" is the body, "Caption" (or the skin's "Title") the band with the caption
// text, "ButtonRollup", "ButtonRolldown" and "ButtonHide" the band's button in its states. The
// band takes the height of the skin's "Caption". Without the object the panel is drawn plainly.
#include "skin/SeCustomPanel.h"
#include "skin/SeSkinControl.h"

class TSeSkinObject;

class TSeSkinPanel : public TSeSkinControl<TSeCustomPanel> {
    QUIZ_CLASS(TSeSkinPanel, TSeCustomPanel);

public:
    explicit TSeSkinPanel(TComponent* owner);
    void BeforeDestruction() override;

    void SetSkinEngine(TSeSkinEngine* value);
    void SetSkinObject(const AnsiString& value);

protected:
    void PaintBody(HDC dc, const TRect& rect) override;
    void PaintCaptionBand(HDC dc, const TRect& band) override;
    void PaintButton(HDC dc, const TRect& button) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void bind();
    void SMSkinChanging(TMessage& m);
    void SMSkinChanged(TMessage& m);

    int plainCaptionHeight_ = -1;  // the band height before a skin set it; -1 while unskinned
};
