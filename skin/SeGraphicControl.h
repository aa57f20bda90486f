#pragma once
// TSeGraphicControl: the windowless counterpart of TSeCustomControl. A paint is composed as
// Performance says, the parent's background first when Transparent, then a fill with Color
// unless Transparent, then the descendant's parts, and copied to the control's place. What a
// Transparent control shows under it is everything its parent paints there: the parent's own
// drawing and the windowless controls below this one.
#include "framework/Controls.h"
#include "framework/Event.h"
#include "skin/SeCustomControl.h"

class TSeGraphicControl : public TGraphicControl {
    QUIZ_CLASS(TSeGraphicControl, TGraphicControl);

public:
    explicit TSeGraphicControl(TComponent* owner);
    ~TSeGraphicControl() override;

    se::TSeControlPerformance Performance() const { return performance_; }
    void SetPerformance(se::TSeControlPerformance value) { performance_ = value; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool Hot() const { return hot_; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Paint() override;
    // The descendant's parts on `dc`, in the control's coordinates, after the fill.
    virtual void PaintContent(HDC dc) {}
    // Has the parent paint what lies under the control onto `dc`: the parent itself and its
    // windowless children below this one.
    void PaintParentBackground(HDC dc);
    virtual void MouseEnter();
    virtual void MouseLeave();

private:
    void compose(HDC dc);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);

    se::TSeControlPerformance performance_ = se::kspDoubleBuffer;
    bool transparent_ = false;
    bool hot_ = false;
};
