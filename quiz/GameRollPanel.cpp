/*
 * Draws and drives the roll-up panel: a dark caption bar with the control's caption and a triangle
 * button over a pale body. SetRollup fires OnBeforeRoll, resizes to the caption bar or
 * normalHeight_, then repaints and fires OnRollup. The rolling_ flag keeps SetBounds from
 * recording a height set during a roll. A left click inside RollButtonRect toggles the state.
 */
#include "quiz/GameRollPanel.h"

#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "framework/Graphics.h"

QUIZ_CLASS_INFO(TGameRollPanel) {}

namespace {
constexpr TColor kPanelColor = 0xFFF4F1;
constexpr TColor kCaptionColor = 0x7F4F3F;
}  // namespace

TGameRollPanel::TGameRollPanel(TComponent* owner) : TCustomControl(owner) {
    SetColor(kPanelColor);
    SetCursor(crArrowCur);
}

void TGameRollPanel::SetBounds(int left, int top, int width, int height) {
    // Only an open panel's height is its open height; rolling sets the caption bar's height.
    if (!rollup_ && !rolling_) normalHeight_ = height;
    TCustomControl::SetBounds(left, top, width, height);
}

void TGameRollPanel::SetNormalHeight(int value) {
    normalHeight_ = value;
    // A rolled-up panel only stores the value; it applies when the panel next opens.
    if (!rollup_) SetBounds(Left(), Top(), Width(), value);
}

void TGameRollPanel::SetRollup(bool value) {
    // Assigning the current state returns before any event, and OnBeforeRoll still sees the old
    // state.
    if (value == rollup_) return;
    if (OnBeforeRoll) OnBeforeRoll(this);
    rollup_ = value;
    rolling_ = true;
    try {
        TCustomControl::SetBounds(Left(), Top(), Width(), value ? kCaptionHeight : normalHeight_);
    } catch (...) {
        // rolling_ is cleared before rethrowing, so later SetBounds calls record their height
        // again.
        rolling_ = false;
        throw;
    }
    rolling_ = false;
    Invalidate();
    if (OnRollup) OnRollup(this);
}

void TGameRollPanel::SetShowRollButton(bool value) {
    if (value == showRollButton_) return;
    showRollButton_ = value;
    Invalidate();
}

TRect TGameRollPanel::RollButtonRect() const {
    // A hidden button yields an empty rectangle, so clicks and hovering never hit it.
    if (!showRollButton_) return TRect(0, 0, 0, 0);
    // With a 24-pixel caption and a 16-pixel button, top is 4; on a 200-wide panel the button
    // spans x 180 to 196.
    const int top = (kCaptionHeight - kRollButtonSize) / 2;
    return TRect(Width() - kRollButtonSize - 4, top, Width() - 4, top + kRollButtonSize);
}

void TGameRollPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    // The base handler runs first; only a left click inside the button toggles the panel.
    if (button == mbLeft && RollButtonRect().contains(TPoint(x, y))) SetRollup(!rollup_);
}

void TGameRollPanel::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    SetCursor(RollButtonRect().contains(TPoint(x, y)) ? crHandCur : crArrowCur);
}

void TGameRollPanel::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(kPanelColor);
    c->FillRect(TRect(0, 0, Width(), Height()));
    c->Brush()->SetColor(kCaptionColor);
    c->FillRect(TRect(0, 0, Width(), kCaptionHeight));
    c->Brush()->SetColor(clBlack);
    c->FrameRect(TRect(0, 0, Width(), Height()));
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clWhite);
    // The caption is centred vertically using the font's height for "Ag".
    const int th = c->TextHeight("Ag");
    c->TextOut(8, (kCaptionHeight - th) / 2, Caption());
    if (showRollButton_) {
        // The arrow points where the panel goes when clicked: up to roll, down to open.
        const TRect b = RollButtonRect();
        // The arrow is a 10-by-6 triangle around the button's centre.
        const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clWhite);
        c->Pen()->SetColor(clWhite);
        if (rollup_)
            c->Polygon({TPoint(cx - 5, cy - 3), TPoint(cx + 5, cy - 3), TPoint(cx, cy + 3)});
        else
            c->Polygon({TPoint(cx - 5, cy + 3), TPoint(cx + 5, cy + 3), TPoint(cx, cy - 3)});
    }
}
