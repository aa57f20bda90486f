#pragma once
// TSeSkinPanel: the roll-up panel drawn from the skin object "Panel" (or SkinObject) of its
// SkinEngine: "Frame" is the body, "Caption" (or the skin's "Title") the band with the caption
// text, "ButtonRollup", "ButtonRolldown" and "ButtonHide" the band's button in its states. The
// band takes the height of the skin's "Caption". Without the object the panel is drawn plainly.
#include "skin/SeCustomPanel.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinObjectHost.h"

class TSeSkinObject;

class TSeSkinPanel : public TSeCustomPanel, public ISeSkinObjectHost {
    QUIZ_CLASS(TSeSkinPanel, TSeCustomPanel);

public:
    explicit TSeSkinPanel(TComponent* owner);
    ~TSeSkinPanel() override;
    void BeforeDestruction() override;

    TSeSkinEngine* SkinEngine() const { return engine_; }
    void SetSkinEngine(TSeSkinEngine* value);
    const AnsiString& SkinObject() const { return skinObjectName_; }
    void SetSkinObject(const AnsiString& value);
    // The panel's own copy of its skin object; null when it draws plainly.
    TSeSkinObject* SkinCopy() const { return copy_; }

    LRESULT SkinObjectMessage(UINT msg, TSeSkinObject* object) override;

protected:
    void PaintBody(HDC dc, const TRect& rect) override;
    void PaintCaptionBand(HDC dc, const TRect& band) override;
    void PaintButton(HDC dc, const TRect& button) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void bind();
    void unbind();
    void SMSkinChanging(TMessage& m);
    void SMSkinChanged(TMessage& m);
    void SMInvalidateObject(TMessage& m);

    TSeSkinEngine* engine_ = nullptr;
    AnsiString skinObjectName_ = "Panel";
    TSeSkinObject* copy_ = nullptr;
    int plainCaptionHeight_ = -1;  // the band height before a skin set it; -1 while unskinned
};
