#pragma once
// TSeCustomControl: the painting base of the skinned controls (button, panel, list box). A paint
// is composed off-screen (a bitmap of the control's size, or the one bitmap all skinned controls
// share) or directly on the control; a Transparent control first has its parent paint its
// background under it. The ordinary erase-background message is answered without painting, so
// every pixel is written once per paint.
//
// A parent that is itself a TSeCustomControl answers an erase-background message whose lParam
// points at a child's bounds by painting itself completely (its own background, border and
// content) into the context, whose origin the child has lined up with the parent's.
#include "framework/Controls.h"
#include "framework/Event.h"
#include "skin/SeBitmap.h"
#include "skin/SeSkinTypes.h"

namespace se {
QUIZ_ENUM(TSeControlPerformance, kspNoBuffer, kspSharedBuffer, kspDoubleBuffer);
}

class TSeCustomControl : public TCustomControl {
    QUIZ_CLASS(TSeCustomControl, TCustomControl);

public:
    explicit TSeCustomControl(TComponent* owner);
    ~TSeCustomControl() override;

    se::TSeControlPerformance Performance() const { return performance_; }
    void SetPerformance(se::TSeControlPerformance value) { performance_ = value; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool Blending() const { return blending_; }
    void SetBlending(bool value) { blending_ = value; }
    // The pointer is over the control.
    bool Hot() const { return hot_; }
    // The control has the focus.
    bool IsFocused() const { return focused_; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The bitmap kspSharedBuffer composes on, made on first use.
    static TseBitmap& SharedBuffer();

protected:
    void PaintWindow(HDC dc) override;
    // Everything a paint shows, on `dc` in the control's coordinates: the parent's background when
    // Transparent, the border, the content.
    void PaintComposed(HDC dc);
    // Has the parent paint what lies under the control onto `dc`.
    void PaintParentBackground(HDC dc);
    // Draws the border outside `content` and narrows `content` to the inside; none by default.
    virtual void PaintBorder(HDC dc, TRect& content) {}
    // The content: a fill with the control's colour unless Transparent. Descendants add theirs.
    virtual void PaintContent(HDC dc, const TRect& content);
    // The copy of Font made at the start of every paint.
    TFont* WorkFont() const { return workFont_.get(); }

    void DoEnter() override;
    void DoExit() override;
    virtual void MouseEnter();
    virtual void MouseLeave();

private:
    void WMEraseBkgnd(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);

    se::TSeControlPerformance performance_ = se::kspDoubleBuffer;
    bool transparent_ = false;
    bool blending_ = false;
    bool hot_ = false;
    bool focused_ = false;
    TOwned<TFont> workFont_;
};

// Paints onto `dc`, in `control`'s coordinates and clipped to it, what its parent shows under it:
// the parent's background and own drawing, then the parent's windowless children that lie under
// the control (all of them under a windowed control, those before it under a windowless one).
void SePaintUnder(TControl* control, HDC dc);
