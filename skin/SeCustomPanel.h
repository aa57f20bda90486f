#pragma once
// TSeCustomPanel: a container with a caption band whose small button rolls the panel up to the
// band and down again (or hides it). The plain look is drawn here; TSeSkinPanel draws the body,
// band and button from a skin. The band and button geometry and the client area follow the bevel
// and border widths, so children align below the band.
#include "framework/Event.h"
#include "skin/SeCustomControl.h"

namespace se {
QUIZ_ENUM(TSePanelButtonKind, pbkRoll, pbkHide);
}

class TSeCustomPanel : public TSeCustomControl {
    QUIZ_CLASS(TSeCustomPanel, TSeCustomControl);

public:
    explicit TSeCustomPanel(TComponent* owner);
    ~TSeCustomPanel() override;

    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    bool ShowButton() const { return showButton_; }
    void SetShowButton(bool value);
    bool ShowBevel() const { return showBevel_; }
    void SetShowBevel(bool value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    se::TSePanelButtonKind ButtonKind() const { return buttonKind_; }
    void SetButtonKind(se::TSePanelButtonKind value);
    bool Rolled() const { return rolled_; }
    // Nothing when unchanged; else rolls up or down.
    void SetRolled(bool value);
    bool AnimateRoll() const { return animateRoll_; }
    void SetAnimateRoll(bool value) { animateRoll_ = value; }
    bool ParentRoll() const { return parentRoll_; }
    void SetParentRoll(bool value) { parentRoll_ = value; }
    TCursor ButtonCursor() const { return buttonCursor_; }
    void SetButtonCursor(TCursor value) { buttonCursor_ = value; }
    TCursor CaptionCursor() const { return captionCursor_; }
    void SetCaptionCursor(TCursor value) { captionCursor_ = value; }
    const AnsiString& ButtonHint() const { return buttonHint_; }
    void SetButtonHint(const AnsiString& value) { buttonHint_ = value; }
    const AnsiString& CaptionHint() const { return captionHint_; }
    void SetCaptionHint(const AnsiString& value) { captionHint_ = value; }
    // The unrolled height, kept with the form.
    int NormalHeight() const { return normalHeight_; }
    void SetNormalHeight(int value) { normalHeight_ = value; }
    // 20 by default; a skin sets the height of its caption object.
    int CaptionHeight() const { return captionHeight_; }

    TNotifyEvent OnBeforeRoll;
    TNotifyEvent OnRollup;
    TNotifyEvent OnButtonClick;
    TNotifyEvent OnHide;

    // The caption band, the button square (empty without caption or button) and the client area,
    // in the panel's coordinates.
    TRect CaptionRect() const;
    TRect ButtonRect() const;
    void AdjustClientRect(TRect& rect) const override;
    bool ButtonHot() const { return buttonHot_; }
    bool ButtonPressed() const { return buttonPressed_; }

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void SetCaptionHeight(int value);
    void PaintContent(HDC dc, const TRect& content) override;
    // The three parts, plain here; TSeSkinPanel draws them from its skin.
    virtual void PaintBody(HDC dc, const TRect& rect);
    virtual void PaintCaptionBand(HDC dc, const TRect& band);
    virtual void PaintButton(HDC dc, const TRect& button);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;

private:
    void RollUp();
    void RollDown();
    // Applies a height during a roll (and to the parent with ParentRoll).
    void ApplyRollHeight(int h);
    void ButtonClick();
    void SetButtonHot(bool value);
    void WMSetCursor(TMessage& m);
    void CMHintShow(TMessage& m);

    WideString caption_;
    bool showCaption_ = true;
    bool showButton_ = true;
    bool showBevel_ = true;
    int bevelWidth_ = 1;
    int borderWidth_ = 3;
    se::TSePanelButtonKind buttonKind_ = se::pbkRoll;
    bool rolled_ = false;
    bool animateRoll_ = false;
    bool parentRoll_ = false;
    TCursor buttonCursor_ = 0;
    TCursor captionCursor_ = 0;
    AnsiString buttonHint_;
    AnsiString captionHint_;
    int normalHeight_ = 0;
    int captionHeight_ = 20;
    bool buttonHot_ = false;
    bool buttonPressed_ = false;
    bool buttonTracking_ = false;
    bool rolling_ = false;  // the panel sets its own height
};
