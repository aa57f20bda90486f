#pragma once
// The transition framework. An application that is about to change what a control shows calls
// Prepare: the control's area is captured (the old image) and covered by a render window that
// keeps showing the old pixels. The application changes the control underneath; Execute paints the
// control into the new image, lets the effect compose frames from the two onto the render window,
// and removes the render window, so the control shows its new state. UnPrepare drops everything
// and may be called at any time.
//
// Only one effect is prepared at a time in the program (TransitionRunning). Everything runs on the
// GUI thread; messages are pumped only where stated: pending paints after the run, and the mouse
// and key presses the abort poll removes.
#include <functional>
#include <memory>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Controls.h"
#include "transitions/teChrono.h"

class TTransitionList;
class TTransitionEffect;

QUIZ_ENUM(TTEPassSettingType, teOnePass, teTwoPasses, tePaletteDependent);
QUIZ_ENUM(TTEEffectDirection, tedNone, tedRight, tedLeft, tedDown, tedUp, tedDownRight, tedDownLeft, tedUpRight,
          tedUpLeft, tedIn, tedOut);
using TTEEffectDirections = TSet<TTEEffectDirection>;

using TTEAbortQueryEvent = TEvent<void(TObject* Sender, TTransitionEffect* Transition, bool& Abort)>;

// How the second pass of a two-pass run looks.
class TTEPass2OptionsType : public TPersistent {
    QUIZ_CLASS(TTEPass2OptionsType, TPersistent);

public:
    TTEPass2OptionsType() = default;
    void Assign(TPersistent* source) override;

    bool DistributedTime = false;  // each pass gets half of Milliseconds
    bool Reversed = false;         // pass 1 runs the other way
    bool UseSolidColor = true;     // the intermediate image is a solid colour, else the control itself
    TColor SolidColor = clNone;    // clNone: the control's colour
};

// Rectangles a frame changed, for PaintFrame to copy one by one.
class TFCDirtyRects {
public:
    int Count() const { return static_cast<int>(rects_.size()); }
    TRect Rect(int index) const { return rects_.at(index); }
    void Add(const TRect& r) { rects_.push_back(r); }
    void Clear() { rects_.clear(); }

    bool AutoClear = false;  // PaintFrame empties the list after copying
    bool Unused = true;
    TRect Bounds;

private:
    std::vector<TRect> rects_;
};

// What one pass of a run works with.
class TTETransitionData {
public:
    TBitmap* WorkBitmap = nullptr;  // where frames are composed; may be null
    TBitmap* OldBitmap = nullptr;
    TBitmap* NewBitmap = nullptr;
    TCanvas* Canvas = nullptr;  // the render window's
    int Width = 0, Height = 0;  // the render window's size
    TPixelFormat PixelFormat = pfDevice;
    bool HighColor = true;  // more than 8 bits per pixel
    TCanvas* TargetCanvas() const { return WorkBitmap ? WorkBitmap->Canvas() : Canvas; }
};

// The borderless window that covers a control while it changes. It never paints itself: the
// pixels under it stay as they were until an effect draws frames on it.
class TTERenderWindow : public TCustomControl {
    QUIZ_CLASS(TTERenderWindow, TCustomControl);

public:
    explicit TTERenderWindow(TComponent* owner);
    HPALETTE RealizedPalette() const { return realizedPalette_; }
    void SetRealizedPalette(HPALETTE p) { realizedPalette_ = p; }

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void WMEraseBkgnd(TMessage& m);
    void WMPaint(TMessage& m);
    HPALETTE realizedPalette_;
};

class TTransitionEffect : public TComponent {
    QUIZ_CLASS(TTransitionEffect, TComponent);

public:
    explicit TTransitionEffect(TComponent* owner = nullptr);
    ~TTransitionEffect() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;

    // ---- Running -----------------------------------------------------------------------------------
    // Captures the old image of `r` (client coordinates of the control) and covers it. False when
    // nothing was prepared: the control is not shown, the effect cannot run, or another is prepared.
    bool Prepare(TControl* control, const TRect& r);
    // Only covers the area with the render window.
    bool PrepareRenderWindow(TControl* control, const TRect& r);
    // Builds the intermediate image of a two-pass run.
    void Prepare2ndPass();
    // Captures the new image, plays the frames and uncovers the control.
    void Execute();
    void UnPrepare();
    void RemoveRenderWindow();
    // Copies the frame image (or its changed part) onto the render window and shows it.
    void PaintFrame(bool wholeImage);
    // Polls for an abort (mouse press on the render window, Escape, OnAbortQuery).
    void CheckAbort(bool throttled);

    int Passes() const;
    bool IsDisabled() const { return !enabled_; }
    bool CanRun() const { return flickerFreeWhenDisabled_ || !IsDisabled(); }
    TTEEffectDirection EffectiveDirection() const;
    bool EffectiveReversed() const;

    // ---- Properties --------------------------------------------------------------------------------
    bool AbortOnClick() const { return abortOnClick_; }
    void SetAbortOnClick(bool v) { abortOnClick_ = v; }
    bool AbortOnEscape() const { return abortOnEscape_; }
    void SetAbortOnEscape(bool v) { abortOnEscape_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool FlickerFreeWhenDisabled() const { return flickerFreeWhenDisabled_; }
    void SetFlickerFreeWhenDisabled(bool v) { flickerFreeWhenDisabled_ = v; }
    TTEPass2OptionsType* Pass2Options() const { return pass2Options_.get(); }
    void SetPass2Options(TTEPass2OptionsType* v) { pass2Options_->Assign(v); }
    TTEPassSettingType PassSetting() const { return passSetting_; }
    void SetPassSetting(TTEPassSettingType v) { passSetting_ = v; }
    AnsiString Version() const;
    void SetVersion(const AnsiString&) {}
    TTEEffectDirection Direction() const { return direction_; }
    // Only values in AllowedDirections are taken.
    void SetDirection(TTEEffectDirection v);
    bool Reversed() const { return reversed_; }
    void SetReversed(bool v) { reversed_ = v; }
    int Milliseconds() const { return milliseconds_; }
    void SetMilliseconds(int v) { milliseconds_ = v; }

    TTEAbortQueryEvent OnAbortQuery;
    TNotifyEvent OnAfterTransition;
    TNotifyEvent OnBeforeTransition;
    TNotifyEvent OnEndTransition;
    TNotifyEvent OnStartTransition;

    // ---- State others read -------------------------------------------------------------------------
    TTransitionList* TransitionList() const { return transitionList_; }
    TTEEffectDirections AllowedDirections() const { return allowedDirections_; }
    bool Aborted() const { return aborted_; }
    bool Executing() const { return executing_; }
    bool Prepared() const { return prepared_; }
    bool RenderWindowPlaced() const { return renderWindowPlaced_; }
    bool SecondPass() const { return secondPass_; }
    TTERenderWindow* RenderWindow() const { return renderWindow_; }
    TWinControl* Control() const { return control_; }
    // The covered area, in screen coordinates and in the control's client (or window) coordinates.
    TRect ScreenRect() const { return screenRect_; }
    TRect ControlRect() const { return controlRect_; }
    bool ClientCoordinates() const { return clientCoordinates_; }
    void SetClientCoordinates(bool v) { clientCoordinates_ = v; }
    bool ForceScreenCopy() const { return forceScreenCopy_; }
    void SetForceScreenCopy(bool v) { forceScreenCopy_ = v; }
    // A region the render window takes when Execute starts (the effect owns it until then).
    void SetRenderWindowRegion(HRGN region);
    TBitmap* OldImage() const { return oldImage_.get(); }
    TBitmap* NewImage() const { return newImage_.get(); }
    TBitmap* Pass2Image() const { return pass2Image_.get(); }

    // ---- Component data: an effect is stored as a child of its list ------------------------------
    bool HasParent() const { return true; }
    TComponent* GetParentComponent() const;
    // An effect read from component data whose parent is a list joins it.
    void SetParentComponent(TComponent* value);

    // ---- The effect's side -------------------------------------------------------------------------
    virtual TTEEffectDirection OppositeDirection(TTEEffectDirection d) const;
    virtual int GetBitmapsWidth(int width) const { return width; }
    virtual TPixelFormat GetPixelFormat() const;
    virtual bool NeedNewImage() { return true; }
    virtual bool NeedOldImage() { return true; }
    virtual bool AllowPaintedOldImage() const { return true; }
    virtual bool NeedWorkBitmap() const { return false; }
    virtual bool OldImageIsWorkBitmap() const { return false; }
    virtual AnsiString Description() const { return ClassName(); }
    virtual AnsiString EditorClassName() const { return "TTransitionEffectEditor"; }
    virtual bool AnimateFirstPass() const { return true; }

protected:
    // Plays the frames of one pass.
    virtual void ExecuteFrames(TTETransitionData& data) = 0;
    // Whether the old image must be painted from the control (its area is covered).
    bool MustPaintOldImage();
    void SetName(const AnsiString& name) override;
    void Notification(TComponent* component, TOperation operation) override;

    // Copies an image whole onto the render window (and shows it).
    void CopyToRenderWindow(TBitmap* image);
    // Shows what was drawn on the render window so far.
    void FlushFrame();

    TTEEffectDirections allowedDirections_{tedNone};
    TBitmap* frameImage_ = nullptr;  // what PaintFrame copies during a run
    TRect updateRect_, exclusionRect_, prevUpdateRect_, prevExclusionRect_;
    std::unique_ptr<TFCDirtyRects> dirtyRects_;
    TTEEffectDirection direction_ = tedNone;
    bool reversed_ = false;
    int milliseconds_ = 0;

private:
    friend class TTransitionList;
    void provideWorkImage(TOwned<TBitmap>& own, TBitmap*& work);
    TTETransitionData makeData(TBitmap* work, TBitmap* oldImage, TBitmap* newImage);
    void playPass(TTETransitionData& data);
    void finishRun();
    void beginRenderCanvas();
    // Realises the image's palette into the render window, which then copies frames through it.
    void realizeInRenderWindow(TBitmap* image);
    void endRenderCanvas();

    bool abortOnClick_ = false;
    bool abortOnEscape_ = false;
    bool enabled_ = true;
    bool flickerFreeWhenDisabled_ = false;
    TOwned<TTEPass2OptionsType> pass2Options_;
    TTEPassSettingType passSetting_ = teOnePass;

    TTransitionList* transitionList_ = nullptr;
    TOwned<TBitmap> oldImage_, pass2Image_, newImage_;
    TWinControl* control_ = nullptr;
    TRect screenRect_, controlRect_;
    bool clientCoordinates_ = true;
    bool runClientCoordinates_ = true;
    bool aborted_ = false, executing_ = false, renderWindowPlaced_ = false, prepared_ = false, secondPass_ = false;
    bool forceScreenCopy_ = false;
    bool postponedScreenCopy_ = false;
    std::unique_ptr<TTEChrono> abortChrono_;
    int abortPollInterval_ = 300;
    HWND styledParent_;
    LONG savedParentStyle_ = 0;
    HRGN renderWindowRegion_;
    TTERenderWindow* renderWindow_ = nullptr;
    TOwned<TCanvas> renderCanvas_;
    HDC renderDc_;
};

// Holds effects in order; the program addresses them by position.
class TTransitionList : public TComponent {
    QUIZ_CLASS(TTransitionList, TComponent);

public:
    explicit TTransitionList(TComponent* owner = nullptr);
    ~TTransitionList() override;
    void BeforeDestruction() override;

    void AddTransition(TTransitionEffect* effect);
    void RemoveTransition(TTransitionEffect* effect);
    TTransitionEffect* Transitions(int index) const { return effects_.at(index); }
    int TransitionCount() const { return static_cast<int>(effects_.size()); }
    AnsiString Version() const;
    // For writing component data: the effects in the list whose owner is `root`.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const;
    // The design-time editor's window, told when an effect is renamed.
    HWND EditorWindow;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::vector<TTransitionEffect*> effects_;
};

// Replaces the old image by the new one in one copy: the render window hides the control's
// repainting.
class TFlickerFreeTransition : public TTransitionEffect {
    QUIZ_CLASS(TFlickerFreeTransition, TTransitionEffect);

public:
    explicit TFlickerFreeTransition(TComponent* owner = nullptr);
    AnsiString Description() const override { return "Flicker free cut"; }
    TPixelFormat GetPixelFormat() const override { return pfDevice; }
    bool NeedOldImage() override { return false; }

protected:
    void ExecuteFrames(TTETransitionData& data) override;
};

// True from a successful Prepare until UnPrepare: no other effect can be prepared meanwhile.
extern bool TransitionRunning;
// The program's flicker-free cut (FlickerFreeWhenDisabled true), made on first use.
TFlickerFreeTransition* FlickerFreeCut();
// The transition classes known to the program (each also registered for component data).
const std::vector<TClass>& TransitionClasses();
void RegisterTransition(TClass cls);
// Message the list sends its editor window when an effect is renamed.
inline constexpr UINT CM_TENAMECHANGED = 0xB215;
// The library's version text.
inline constexpr const char* kTEVersion = "1.0";
