#pragma once
// Pictures, shapes, paint boxes and timers.
//
// TImage shows its picture at natural size from its top-left corner, centred, or stretched to its
// bounds (Proportional keeps the picture's proportions); a transparent picture lets the parent
// show through. TShape draws a rectangle, square, rounded rectangle or square, ellipse or circle
// with its pen and brush. TPaintBox is a place to draw in OnPaint. TTimer fires OnTimer every
// Interval milliseconds while it is enabled (through a hidden window's WM_TIMER, so it runs in the
// message loop like every other event).
#include "framework/Controls.h"

class TImage : public TGraphicControl {
    QUIZ_CLASS(TImage, TGraphicControl);

public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(TPicture* value) { picture_->Assign(value); }
    // The canvas of the picture's bitmap (a picture of another kind is replaced by one);
    // EInvalidOperation "Can only modify an image if it contains a bitmap" otherwise.
    TCanvas* Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool IncrementalDisplay() const { return incrementalDisplay_; }
    void SetIncrementalDisplay(bool value) { incrementalDisplay_ = value; }
    // Where the picture is drawn, in client coordinates.
    TRect DestRect() const;

protected:
    void Paint() override;
    virtual void PictureChanged(TObject* sender);
    bool Drawing() const { return drawing_; }

private:
    TOwned<TPicture> picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool incrementalDisplay_ = false;
    bool drawing_ = false;
};

QUIZ_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle);

class TShape : public TGraphicControl {
    QUIZ_CLASS(TShape, TGraphicControl);

public:
    explicit TShape(TComponent* owner);
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(TBrush* value) { brush_->Assign(value); }
    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* value) { pen_->Assign(value); }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType value);

protected:
    void Paint() override;

private:
    void StyleChanged(TObject*) { Invalidate(); }
    TOwned<TBrush> brush_;
    TOwned<TPen> pen_;
    TShapeType shape_ = stRectangle;
};

class TPaintBox : public TGraphicControl {
    QUIZ_CLASS(TPaintBox, TGraphicControl);

public:
    explicit TPaintBox(TComponent* owner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

class TTimer : public TComponent {
    QUIZ_CLASS(TTimer, TComponent);

public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    void BeforeDestruction() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);
    // Setting the event starts the timer if it is enabled; clearing it stops it.
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent value);

protected:
    virtual void Timer();
    void Loaded() override;

private:
    void WndProc(TMessage& m);
    void updateTimer();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    HWND window_;
};
