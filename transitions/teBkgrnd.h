#pragma once
// TFCBackgroundOptions: how a form container or an embedded form paints its background. Layers,
// bottom up: a base (the control's colour, the parent's look showing through, or a hidden
// background form rendered into place), an optional picture, an optional glass colour laid over
// everything. Each layer's settings can come from the nearest ancestor control that has options
// of its own, so the options follow the control tree.
//
// The tree is never stored: the parent options are looked up from the owner's ancestors whenever
// they are needed, and the inheriting children from its descendants. Controls come and go while
// forms are switched; a stored pointer to another control's options would outlive it.
#include <array>

#include "framework/Controls.h"
#include "framework/Picture.h"

class TBitmap;

QUIZ_ENUM(TFCPictureMode, fcpmCenter, fcpmCenterStretch, fcpmStretch, fcpmTile);

// Asked of a control (Perform) for its background options; the answer is a TFCBackgroundOptions*.
inline constexpr UINT CM_FCGETBACKGROUNDOPTIONS = 0xB214;

class TFCBackgroundOptions : public TPersistent {
    QUIZ_CLASS(TFCBackgroundOptions, TPersistent);

public:
    TFCBackgroundOptions();
    ~TFCBackgroundOptions() override;
    void Assign(TPersistent* source) override;

    // ---- Properties --------------------------------------------------------------------------------
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool v);
    bool ParentOpaque() const { return parentOpaque_; }
    void SetParentOpaque(bool v);
    bool BkgrndFormVisible() const { return bkgrndFormVisible_; }
    void SetBkgrndFormVisible(bool v);
    bool ParentBkgrndForm() const { return parentBkgrndForm_; }
    void SetParentBkgrndForm(bool v);
    bool ParentPicture() const { return parentPicture_; }
    void SetParentPicture(bool v);
    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(TPicture* v);
    TFCPictureMode PictureMode() const { return pictureMode_; }
    void SetPictureMode(TFCPictureMode v);
    TColor PictureTranspColor() const { return pictureTranspColor_; }
    void SetPictureTranspColor(TColor v);
    bool PictureVisible() const { return pictureVisible_; }
    void SetPictureVisible(bool v);
    TColor GlassColor() const { return glassColor_; }
    void SetGlassColor(TColor v);
    int GlassTranslucency() const { return glassTranslucency_; }
    void SetGlassTranslucency(int v);
    bool GlassVisible() const { return glassVisible_; }
    void SetGlassVisible(bool v);
    bool ParentGlass() const { return parentGlass_; }
    void SetParentGlass(bool v);

    // ---- The owner and the tree ----------------------------------------------------------------
    TControl* Control() const { return control_; }
    void SetControl(TControl* control);
    // The options of the nearest ancestor of the owner that has some, or null.
    TFCBackgroundOptions* ParentOptions() const;
    // The options a control has: its published "BackgroundOptions", or its answer to
    // CM_FCGETBACKGROUNDOPTIONS.
    static TFCBackgroundOptions* OptionsOf(TControl* control);

    // Effective values, after following the Parent... settings.
    bool EffectiveOpaque() const;
    const TFCBackgroundOptions* PictureOptions() const;
    const TFCBackgroundOptions* GlassOptions() const;
    const TFCBackgroundOptions* BkgrndFormOptions() const;
    TCustomForm* EffectiveBkgrndForm() const;

    // Not simply filled with the owner's colour.
    bool IsSpecial() const;
    // Paints `r` (owner's client coordinates, empty: the whole client area) into `dc`, whose
    // origin is the owner's client origin.
    void DrawBackground(HDC dc, TRect r);
    // Where the picture lies, in the owner's client coordinates (empty without a picture).
    TRect PictureRect() const;

    // The owner moved, scrolled or got a new parent: controls that show it through repaint.
    void ControlMoved();

    // ---- Background form --------------------------------------------------------------------------
    // A hidden form of the class, sized to the owner's client area, only ever rendered into the
    // background; null frees the one there is.
    void SetBkgrndFormClass(TClass cls);
    TCustomForm* BkgrndForm() const { return bkgrndForm_; }

    // The image a background is being painted into, while one is (else null).
    static TBitmap* CurrentBackground();

    // The glass rule for one channel: c under glass g with translucency t (0 ... 255).
    static int GlassChannel(int c, int g, int t) { return (((g + 1) * (255 - t) + (c + 1) * (t + 1)) >> 8) - 1; }

private:
    bool pictureStored() const { return !parentPicture_; }
    void changed(bool opaque, bool picture, bool glass, bool form);
    void freeBkgrndForm();
    void paintLayers(TBitmap& image, const TRect& r);
    void renderBkgrndForm(TCustomForm* form, HDC dc);
    void applyGlass(TBitmap& image, TColor color, int translucency);
    void ditherGlass(TBitmap& image, const TRect& r, TColor color, int translucency);
    void pictureChanged(TObject* sender);

    bool opaque_ = true;
    bool parentOpaque_ = false;
    bool bkgrndFormVisible_ = true;
    bool parentBkgrndForm_ = false;
    bool parentPicture_ = false;
    TOwned<TPicture> picture_;
    TFCPictureMode pictureMode_ = fcpmTile;
    TColor pictureTranspColor_ = clNone;
    bool pictureVisible_ = true;
    TColor glassColor_ = clBlack;
    int glassTranslucency_ = 255;
    bool glassVisible_ = true;
    bool parentGlass_ = false;

    TControl* control_ = nullptr;
    TCustomForm* bkgrndForm_ = nullptr;
    // Glass lookup tables, kept while the colour and translucency stay.
    std::array<std::array<uint8_t, 256>, 3> glassTables_{};
    COLORREF glassTablesColor_ = 0xFFFFFFFF;
    int glassTablesLevel_ = -1;
};
