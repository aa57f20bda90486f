#pragma once
// TSeCustomForm: a component on a form that takes over the form's frame. Hooked to the form's
// messages, it decides the client rectangle, paints the frame, answers hit tests, and moves, sizes,
// snaps, maximises, minimises, rolls up and closes the window itself. This class draws a plain
// frame; TSeSkinForm draws it from a skin object. Active false gives the form its own frame back.
#include "framework/Forms.h"
#include "skin/SeBitmap.h"
#include "skin/SeHook.h"
#include "skin/SeSkinObjectHost.h"
#include "skin/SeSkinTypes.h"
#include "skin/se_effect.h"

namespace se {
QUIZ_ENUM(TSeFormBorderStyle, kbsNone, kbsStandard, kbsToolWindow);
QUIZ_ENUM(TSeFormDragMode, kfdmBorder, kfdmFullDrag);
QUIZ_ENUM(TSeFormPerformance, ksfpNoBuffer, ksfpSharedBuffer, ksfpPersistentBuffer, ksfpDoubleBuffer);
QUIZ_ENUM(TSeWindowState, kwsNormal, kwsMaximized, kwsMinimized, kwsRollup, kwsTray);
QUIZ_ENUM(TSeDirection, kdNone, kdNoRotate, kdRotate90, kdRotate180, kdRotate270);

// Frame zones under the mouse.
enum TSeFrameZone : int {
    kfzClient = 0,
    kfzCaption = 1,
    kfzLeft = 2,
    kfzTop = 3,
    kfzRight = 4,
    kfzBottom = 5,
    kfzBorder = 6,
    kfzTopLeft = 7,
    kfzTopRight = 8,
    kfzBottomLeft = 9,
    kfzBottomRight = 10,
    kfzClose = 11,
    kfzHelp = 12,
    kfzMinimize = 13,
    kfzMaximize = 14,
    kfzRollup = 15,
    kfzTray = 16,
    kfzSysMenu = 17,
    kfzButton = 18
};
}  // namespace se

class TSeFormDragging : public TPersistent {
    QUIZ_CLASS(TSeFormDragging, TPersistent);

public:
    bool Moveable() const { return moveable_; }
    void SetMoveable(bool v) { moveable_ = v; }
    bool Sizeable() const { return sizeable_; }
    void SetSizeable(bool v) { sizeable_ = v; }
    se::TSeFormDragMode DragMode() const { return dragMode_; }
    void SetDragMode(se::TSeFormDragMode v) { dragMode_ = v; }
    void Assign(TPersistent* source) override;

private:
    bool moveable_ = true;
    bool sizeable_ = true;
    se::TSeFormDragMode dragMode_ = se::kfdmFullDrag;
};

class TSeFormGravitation : public TPersistent {
    QUIZ_CLASS(TSeFormGravitation, TPersistent);

public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    int Size() const { return size_; }
    void SetSize(int v) { size_ = v; }
    void Assign(TPersistent* source) override;

private:
    bool enabled_ = true;
    int size_ = 20;
};

// The frame's show animation as form data names it: a view of the form's TseAnimationRec, with
// EffectKind for its Effect and Direction for its Rotation (kdNone and kdNoRotate both mean no
// rotation, which reads back as kdNone).
class TSeAnimation : public TPersistent {
    QUIZ_CLASS(TSeAnimation, TPersistent);

public:
    explicit TSeAnimation(TseAnimationRec* rec = nullptr) : rec_(rec) {}
    TseAnimationRec* Rec() const { return rec_; }
    AnsiString EffectKind() const { return rec_ ? rec_->Effect() : AnsiString(); }
    void SetEffectKind(const AnsiString& v) {
        if (rec_) rec_->SetEffect(v);
    }
    bool EffectKindStored() const { return rec_ && rec_->Effect() != kRandomEffectName; }
    bool Enabled() const { return rec_ && rec_->Enabled(); }
    void SetEnabled(bool v) {
        if (rec_) rec_->SetEnabled(v);
    }
    int Resolution() const { return rec_ ? rec_->Resolution() : 1; }
    void SetResolution(int v) {
        if (rec_) rec_->SetResolution(v);
    }
    int TileCount() const { return rec_ ? rec_->TileCount() : 1; }
    void SetTileCount(int v) {
        if (rec_) rec_->SetTileCount(v);
    }
    int Time() const { return rec_ ? rec_->Time() : 400; }
    void SetTime(int v) {
        if (rec_) rec_->SetTime(v);
    }
    se::TSeDirection Direction() const;
    void SetDirection(se::TSeDirection v);
    void Assign(TPersistent* source) override;

private:
    TseAnimationRec* rec_;
};

// One entry of the frame's system menu.
struct TSeSystemMenuItem {
    AnsiString Caption;
    AnsiString ShortCut;
    int ImageIndex = -1;
    se::TSeAction Action = se::sbaNone;
};

class TSeCustomForm : public TSeHook, public ISeSkinForm {
    QUIZ_CLASS(TSeCustomForm, TSeHook);

public:
    explicit TSeCustomForm(TComponent* owner);
    ~TSeCustomForm() override;
    void BeforeDestruction() override;

    TCustomForm* Form() const { return form_; }
    bool Active() const { return active_; }
    void SetActive(bool value);
    se::TSeBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(se::TSeBorderIcons value);
    se::TSeFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(se::TSeFormBorderStyle value);
    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& value) { caption_ = value; }
    TSeFormDragging* Dragging() const { return dragging_.get(); }
    void SetDragging(TSeFormDragging* v) { dragging_->Assign(v); }
    TSeFormGravitation* Gravitation() const { return gravitation_.get(); }
    void SetGravitation(TSeFormGravitation* v) { gravitation_->Assign(v); }
    TseAnimationRec* Animation() const { return animation_; }
    void SetAnimation(TseAnimationRec* v) { animation_->Assign(v); }
    // The published form of Animation.
    TSeAnimation* AnimationOptions() const { return animationOptions_.get(); }
    void SetAnimationOptions(TSeAnimation* v) { animationOptions_->Assign(v); }
    se::TSeFormPerformance Performance() const { return performance_; }
    void SetPerformance(se::TSeFormPerformance v) { performance_ = v; }
    bool StayOnTop() const { return stayOnTop_; }
    void SetStayOnTop(bool v);
    bool MinimizeApplication() const { return minimizeApplication_; }
    void SetMinimizeApplication(bool v) { minimizeApplication_ = v; }
    se::TSeWindowState WindowState() const { return windowState_; }
    void SetWindowState(se::TSeWindowState value);

    // Before a close from the frame; clearing CanClose cancels it.
    TEvent<void(TObject* Sender, bool& CanClose)> OnClose;
    TEvent<void(TObject* Sender, bool& Allow)> OnMinimize;
    TNotifyEvent OnMaximize;
    TNotifyEvent OnRollup;
    TNotifyEvent OnResize;
    TEvent<void(TObject* Sender, TCanvas* Canvas)> OnPaint;
    TEvent<void(TObject* Sender, TSeSkinObject* Button)> OnCustomAction;

    // The frame's parts around the client area, in pixels.
    virtual TRect FrameInsets() const;
    // The zone under a point in window coordinates.
    virtual se::TSeFrameZone ZoneAt(TPoint p);
    // The hit-test code the platform gets for a zone.
    LRESULT ZoneToHitTest(se::TSeFrameZone zone) const;
    // The system menu as it would show now.
    std::vector<TSeSystemMenuItem> SystemMenuItems() const;
    // Bounds before maximising, minimising or rolling up.
    TRect RestoreBounds() const { return restoreBounds_; }
    bool WindowActive() const { return windowActive_; }
    // The bounds a maximised window takes: the work area, or its parent's client area.
    TRect MaximizedBounds() const;
    // The least size the window may take: the platform's tracking minimum, and never less than
    // the frame around an empty client area.
    TPoint MinSize() const;
    // Repaints the frame now.
    void PaintFrame();

    // ISeSkinForm: the frame operations.
    se::TSeBorderIcons SkinBorderIcons() const override { return borderIcons_; }
    void SkinClose() override;
    void SkinHelp() override;
    void SkinMinimize() override;
    void SkinMaximize() override;
    void SkinRestore() override;
    void SkinRollup() override;
    void SkinMinToTray() override;
    void SkinShowSystemMenu() override;
    // The form's icon, else the application's, else the system's default one, at the system's
    // small-icon size, blended at the top-left of `rect`.
    void SkinDrawIcon(HDC dc, const gfx::Rect& rect) override;
    void SkinCustomAction(TSeSkinObject* button) override;

    bool HookMessage(TMessage& message) override;
    void AfterMessage(TMessage& message) override;

protected:
    void Loaded() override;
    // Frame drawing on a window-sized surface (the client area is clipped out).
    virtual void DrawFrame(HDC dc, int width, int height);
    // The client background, origin at the client's top-left.
    virtual void DrawClientBackground(HDC dc, int width, int height);
    // The window's size changed to (width, height).
    virtual void LayoutFrame(int width, int height);
    // Mouse notices for skinned parts, in window coordinates.
    virtual void FrameMouseDown(TPoint p, bool dbl, bool right) {}
    virtual void FrameMouseMove(TPoint p) {}
    virtual void FrameMouseUp(TPoint p, bool right) {}
    virtual void HoverCheck() {}
    virtual void FrameStateChanged();
    void UpdateFrame();  // frame-changed: the client rectangle is asked again
    void StartHoverTimer();
    void StopHoverTimer();
    TSeFormDragging* dragging() { return dragging_.get(); }
    int FrameWidth() const { return width_; }
    int FrameHeight() const { return height_; }

private:
    void Attach();
    TRect WorkArea() const;
    void DragTo(TPoint screen);
    void EndDrag(TPoint screen, bool right);
    void CheckShowAnimation(const WINDOWPOS& pos);
    void PlayShowAnimation();

    TCustomForm* form_ = nullptr;
    bool active_ = false;
    se::TSeBorderIcons borderIcons_{se::kbiClose, se::kbiSystemMenu, se::kbiMinimize, se::kbiMaximize};
    se::TSeFormBorderStyle borderStyle_ = se::kbsStandard;
    WideString caption_;
    TOwned<TSeFormDragging> dragging_;
    TOwned<TSeFormGravitation> gravitation_;
    TseAnimationRec* animation_ = nullptr;
    TOwned<TSeAnimation> animationOptions_;
    se::TSeFormPerformance performance_ = se::ksfpNoBuffer;
    bool stayOnTop_ = false;
    bool minimizeApplication_ = true;
    se::TSeWindowState windowState_ = se::kwsNormal;
    se::TSeWindowState stateBefore_ = se::kwsNormal;
    TRect restoreBounds_;
    bool windowActive_ = false;
    int width_ = 0, height_ = 0;
    bool laidOut_ = false;
    se::TSeFrameZone hotZone_ = se::kfzClient;
    se::TSeFrameZone downZone_ = se::kfzClient;
    bool dragging_now_ = false;
    bool pressed_ = false;
    TPoint downPoint_;  // screen
    TRect downBounds_;  // window bounds when the drag began
    bool animated_ = false;
    bool timerOn_ = false;
    TRect pendingBounds_;  // kfdmBorder: applied on release
    bool havePending_ = false;
    TseBitmap persistent_;
    TseBitmap showBackground_;  // what lay under the window when it was shown
};

// The one frame bitmap all skinned forms with ksfpSharedBuffer compose on.
TseBitmap& TSeCustomControlSharedFrameBuffer();
