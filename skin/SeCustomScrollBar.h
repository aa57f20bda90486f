#pragma once
// TSeCustomScrollBar: a windowless scroll bar: a track with a button at each end and a thumb
// whose length shows the visible share of the range. This class holds the geometry, the mouse
// tracking, the auto-repeat and the events, and draws a plain look; TSeSkinScrollBar draws the
// parts from a skin.
//
// T below is the platform's vertical thumb height (SM_CYVTHUMB). Roundings go to the nearest
// integer, halves to even.
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "skin/SeGraphicControl.h"

namespace se {
// The causes OnScroll reports, in the platform's numbering.
QUIZ_ENUM(TSeScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll);
}  // namespace se
using TSeScrollEvent = TEvent<void(TObject* Sender, se::TSeScrollCode ScrollCode, int& ScrollPos)>;

class TSeCustomScrollBar : public TSeGraphicControl {
    QUIZ_CLASS(TSeCustomScrollBar, TSeGraphicControl);

public:
    explicit TSeCustomScrollBar(TComponent* owner);
    ~TSeCustomScrollBar() override;

    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind value);
    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int value);
    int Position() const { return position_; }
    void SetPosition(int value);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int value);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool value);

    TNotifyEvent OnChange;
    TSeScrollEvent OnScroll;

    // The bar's thickness across its axis: T + 2 × BorderWidth.
    void FitThickness();
    void SetAutoScrollBack(bool value);
    void SetAutoScrollForward(bool value);
    bool AutoScrollBack() const { return autoBack_; }
    bool AutoScrollForward() const { return autoForward_; }
    int DragOffset() const { return dragOffset_; }

    // The bar's parts for its present size and values, in client coordinates.
    struct Parts {
        int trackStart = 0, trackEnd = 0;  // along the axis
        int thumbStart = 0, thumbLength = 0;
        int range = 0;
        TRect first, second, thumb, before, after;
    };
    Parts Geometry() const;
    // A pixel along the axis to a position (see the .cpp).
    int PixelToPosition(int pixel) const;

    // The scroll commands of the buttons, the track and the keys.
    void LineBack();
    void LineForward();
    void PageBack();
    void PageForward();
    void ToStart();
    void ToEnd();

    static int ThumbMetric();
    // The platform's keyboard repeat delay and rate, in milliseconds.
    static unsigned RepeatDelay();
    static unsigned RepeatRate();

protected:
    // The size of an end button along the axis.
    virtual int ButtonSize() const;
    bool Horizontal() const { return kind_ == sbHorizontal; }

    void PaintContent(HDC dc) override;
    // The parts of a paint; the plain look here.
    virtual void PaintBorder(HDC dc);
    virtual void PaintTrack(HDC dc);
    virtual void PaintButton(HDC dc, const TRect& r, bool first, se::TSeObjectState state);
    virtual void PaintThumb(HDC dc, const TRect& r, se::TSeObjectState state);
    se::TSeObjectState ButtonState(bool first) const;
    se::TSeObjectState ThumbState() const;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;

private:
    enum Part { pFirst, pSecond, pBefore, pAfter, pThumb, pCount };
    bool active(Part p) const { return pressed_[p] && hot_[p]; }
    bool anyActive() const;
    // Recomputes the hot flags from a point; true when one changed.
    bool updateHot(TPoint q);
    bool updateHot(Part p, TPoint q);
    void scroll(se::TSeScrollCode code, int pos);
    void startRepeat(bool immediate);
    void stopRepeat();
    void step(TObject* sender);

    TScrollBarKind kind_ = sbHorizontal;
    int min_ = 0;
    int max_ = 100;
    int pageSize_ = 0;
    int position_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
    int borderWidth_ = 0;
    bool showButtons_ = true;

    int dragOffset_ = -1;
    bool hot_[pCount] = {};
    bool pressed_[pCount] = {};
    TPoint last_{-1, -1};
    bool autoBack_ = false;
    bool autoForward_ = false;
    TTimer* timer_ = nullptr;
};
