#pragma once
// TTextOut: a windowless control that shows a text of one or more lines (separated by CR LF) as
// large as its box allows. Setting Text picks the largest font size at which the widest line fits
// the width with a margin of 6 pixels on each side and the whole text fits the height, and places
// the block in the middle of the box. The fitted size lives in the canvas's font; Font keeps the
// size it was given, so a change of Font repaints but fits nothing until the next Text.
#include "framework/Controls.h"

class TTextOut : public TGraphicControl {
    QUIZ_CLASS(TTextOut, TGraphicControl);

public:
    explicit TTextOut(TComponent* owner);

    const AnsiString& Text() const { return text_; }
    void SetText(const AnsiString& value);
    // The largest size in points to try; 0 means 60.
    int32_t MaxFontSize() const { return maxFontSize_; }
    void SetMaxFontSize(int32_t value) { maxFontSize_ = value; }

    // Where the fitted text goes inside the client rectangle.
    int32_t X0() const { return x0_; }
    int32_t Y0() const { return y0_; }
    // The size the last fit chose.
    int FittedSize() const;

protected:
    AnsiString GetText() const override { return text_; }
    void Paint() override;

private:
    AnsiString text_;
    int32_t maxFontSize_ = 0;
    int32_t x0_ = 0;
    int32_t y0_ = 0;
};
