#pragma once
// TSeSkinScrollBar: the scroll bar drawn from the skin object "ScrollBar" (or SkinObject) of its
// SkinEngine: the track from "VertFrame"/"HorzFrame" (else "Frame"), the end buttons from
// "TopButton"/"BottomButton" or "LeftButton"/"RightButton", the thumb from "VertSlider"/
// "HorzSlider" (else "Slider"). A part the skin lacks is not drawn; without a usable skin the bar
// looks plain.
#include "skin/SeCustomScrollBar.h"
#include "skin/SeSkinControl.h"

class TSeSkinObject;

class TSeSkinScrollBar : public TSeSkinControl<TSeCustomScrollBar> {
    QUIZ_CLASS(TSeSkinScrollBar, TSeCustomScrollBar);

public:
    explicit TSeSkinScrollBar(TComponent* owner);
    void BeforeDestruction() override;

    void SetSkinEngine(TSeSkinEngine* value);
    void SetSkinObject(const AnsiString& value);
    AnsiString Version() const { return "3.4.7"; }
    void SetVersion(const AnsiString&) {}
    bool SkinUsable() const;

protected:
    int ButtonSize() const override;
    void PaintBorder(HDC dc) override;
    void PaintTrack(HDC dc) override;
    void PaintButton(HDC dc, const TRect& r, bool first, se::TSeObjectState state) override;
    void PaintThumb(HDC dc, const TRect& r, se::TSeObjectState state) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TSeSkinObject* find(const char* name, const char* fallback = nullptr) const;
    void drawPart(HDC dc, TSeSkinObject* part, const TRect& r, se::TSeObjectState state);
    void SMSkinChanging(TMessage& m);
    void SMSkinChanged(TMessage& m);
};
