/*
 * Paints a control's background into a 32-bit off-screen image and copies it to the target DC, in
 * up to three layers. The base is the parent's look showing through, a hidden background form
 * rendered in place, or a colour fill; over it comes an optional picture placed by mode, then
 * optional glass mixed by lookup table or by an 8 x 8 dither. Setters store a value, clear the
 * matching Parent... flag where they set a concrete value, and call changed. changed invalidates
 * the owner and every nearest descendant that inherits that setting. Inherited values are found by
 * walking ParentOptions up the control tree on each call, so SetControl must be given the owner
 * before inheritance or painting take effect.
 */
#include "transitions/teBkgrnd.h"

#include <algorithm>

#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "framework/Properties.h"
#include "transitions/teBlend.h"
#include "transitions/teRender.h"

namespace {
// Null except while DrawBackground runs.
TBitmap* currentBackground = nullptr;

// Restores the library-wide current background image however painting ends.
struct CurrentBackgroundScope {
    // The previous value is saved before it is replaced, so a DrawBackground called during another
    // one's painting restores the outer image when it returns.
    explicit CurrentBackgroundScope(TBitmap* image) : saved(currentBackground) { currentBackground = image; }
    ~CurrentBackgroundScope() { currentBackground = saved; }
    TBitmap* saved;
};

// The control whose options are next up the tree: the parent control; a form without one looks at
// its parent window's control, a secondary form at the application's main form.
TControl* ancestorOf(TControl* control) {
    // Parent comes first. The ParentWindow and main-form steps only apply to controls with no
    // Parent, and a FindControl that finds nothing falls through to the form check.
    if (control->Parent()) return control->Parent();
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win && win->ParentWindow()) {
        if (TWinControl* c = FindControl(win->ParentWindow())) return c;
    }
    // A form is never its own ancestor: the main form itself gets null here, which ends the walk
    // in ParentOptions.
    if (dynamic_cast<TCustomForm*>(control) && Application && Application->MainForm() &&
        Application->MainForm() != control)
        return Application->MainForm();
    return nullptr;
}

// Calls `proc` for the nearest descendants of `control` that have options of their own.
template <class F>
void forNearestDescendants(TWinControl* control, F&& proc) {
    // Recursion stops at the first control on each branch that has options, so a grandchild below
    // an options-owning child is reached only through that child's own changed call.
    for (int i = 0; i < control->ControlCount(); ++i) {
        TControl* child = control->Controls(i);
        if (TFCBackgroundOptions* o = TFCBackgroundOptions::OptionsOf(child))
            proc(o);
        else if (auto* w = dynamic_cast<TWinControl*>(child))
            forNearestDescendants(w, proc);
    }
}
}  // namespace

QUIZ_CLASS_INFO(TFCBackgroundOptions) {
    using O = TFCBackgroundOptions;
    c.property("Opaque", &O::Opaque, &O::SetOpaque).defaultValue(true);
    c.property("ParentOpaque", &O::ParentOpaque, &O::SetParentOpaque).defaultValue(false);
    c.property("BkgrndFormVisible", &O::BkgrndFormVisible, &O::SetBkgrndFormVisible).defaultValue(true);
    c.property("ParentBkgrndForm", &O::ParentBkgrndForm, &O::SetParentBkgrndForm).defaultValue(false);
    c.property("ParentPicture", &O::ParentPicture, &O::SetParentPicture).defaultValue(false);
    // The picture is streamed only while ParentPicture is false, since SetParentPicture(true)
    // empties it.
    c.property("Picture", &O::Picture, &O::SetPicture).stored(&O::pictureStored);
    c.property("PictureMode", &O::PictureMode, &O::SetPictureMode).defaultValue(fcpmTile);
    c.color("PictureTranspColor", &O::PictureTranspColor, &O::SetPictureTranspColor).defaultValue(clNone);
    c.property("PictureVisible", &O::PictureVisible, &O::SetPictureVisible).defaultValue(true);
    c.color("GlassColor", &O::GlassColor, &O::SetGlassColor).defaultValue(clBlack);
    c.property("GlassTranslucency", &O::GlassTranslucency, &O::SetGlassTranslucency).defaultValue(255);
    c.property("GlassVisible", &O::GlassVisible, &O::SetGlassVisible).defaultValue(true);
    c.property("ParentGlass", &O::ParentGlass, &O::SetParentGlass).defaultValue(false);
}

TFCBackgroundOptions::TFCBackgroundOptions() : picture_(new TPicture) {
    // Edits of the owned picture reach pictureChanged, which repaints the owner and the controls
    // inheriting the picture.
    picture_->OnChange = TNotifyEvent(this, &TFCBackgroundOptions::pictureChanged);
}

TFCBackgroundOptions::~TFCBackgroundOptions() {
    // Frees any background form this object created; freeBkgrndForm skips the Free when the owner
    // is itself being destroyed.
    freeBkgrndForm();
}

void TFCBackgroundOptions::Assign(TPersistent* source) {
    // Anything other than background options goes to TPersistent::Assign. The owner and the
    // background form are not copied, so the target keeps its own control_ and bkgrndForm_.
    auto* o = dynamic_cast<TFCBackgroundOptions*>(source);
    if (!o) {
        TPersistent::Assign(source);
        return;
    }
    opaque_ = o->opaque_;
    parentOpaque_ = o->parentOpaque_;
    bkgrndFormVisible_ = o->bkgrndFormVisible_;
    parentBkgrndForm_ = o->parentBkgrndForm_;
    parentPicture_ = o->parentPicture_;
    picture_->Assign(o->picture_.get());
    pictureMode_ = o->pictureMode_;
    pictureTranspColor_ = o->pictureTranspColor_;
    pictureVisible_ = o->pictureVisible_;
    glassColor_ = o->glassColor_;
    glassTranslucency_ = o->glassTranslucency_;
    glassVisible_ = o->glassVisible_;
    parentGlass_ = o->parentGlass_;
    // All four kinds of setting may differ, so the owner and every inheriting descendant repaint.
    changed(true, true, true, true);
}

// ---- Setters ------------------------------------------------------------------------------------

void TFCBackgroundOptions::SetOpaque(bool v) {
    // Setting a concrete value ends inheritance, as SetPicture, SetGlassColor and
    // SetGlassTranslucency do for theirs; SetPictureMode, SetPictureTranspColor and the visibility
    // setters leave the Parent... flags alone.
    parentOpaque_ = false;
    opaque_ = v;
    changed(true, false, false, false);
}
void TFCBackgroundOptions::SetParentOpaque(bool v) {
    parentOpaque_ = v;
    changed(true, false, false, false);
}
void TFCBackgroundOptions::SetBkgrndFormVisible(bool v) {
    bkgrndFormVisible_ = v;
    changed(false, false, false, true);
}
void TFCBackgroundOptions::SetParentBkgrndForm(bool v) {
    // Taking the form from an ancestor drops this object's own form at once; setting false
    // afterwards does not bring it back, and only SetBkgrndFormClass makes a new one.
    if (v) freeBkgrndForm();
    parentBkgrndForm_ = v;
    changed(false, false, false, true);
}
void TFCBackgroundOptions::SetParentPicture(bool v) {
    if (v) {
        // OnChange is detached while the picture is emptied so pictureChanged does not fire; the
        // single changed call below reports the switch after the flag is set.
        picture_->OnChange = nullptr;
        picture_->SetGraphic(nullptr);
        picture_->OnChange = TNotifyEvent(this, &TFCBackgroundOptions::pictureChanged);
    }
    parentPicture_ = v;
    changed(false, true, false, false);
}
void TFCBackgroundOptions::SetPicture(TPicture* v) {
    parentPicture_ = false;
    picture_->Assign(v);  // OnChange reports it
    changed(false, true, false, false);
}
void TFCBackgroundOptions::SetPictureMode(TFCPictureMode v) {
    pictureMode_ = v;
    changed(false, true, false, false);
}
void TFCBackgroundOptions::SetPictureTranspColor(TColor v) {
    pictureTranspColor_ = v;
    changed(false, true, false, false);
}
void TFCBackgroundOptions::SetPictureVisible(bool v) {
    pictureVisible_ = v;
    changed(false, true, false, false);
}
void TFCBackgroundOptions::SetGlassColor(TColor v) {
    parentGlass_ = false;
    glassColor_ = v;
    changed(false, false, true, false);
}
void TFCBackgroundOptions::SetGlassTranslucency(int v) {
    parentGlass_ = false;
    // Out-of-range values are pinned: 300 becomes 255 (no glass drawn) and -5 becomes 0 (only the
    // glass colour).
    glassTranslucency_ = std::clamp(v, 0, 255);
    changed(false, false, true, false);
}
void TFCBackgroundOptions::SetGlassVisible(bool v) {
    glassVisible_ = v;
    changed(false, false, true, false);
}
void TFCBackgroundOptions::SetParentGlass(bool v) {
    parentGlass_ = v;
    changed(false, false, true, false);
}

void TFCBackgroundOptions::pictureChanged(TObject*) {
    // Edits made directly on Picture() arrive here through OnChange and count as picture changes.
    changed(false, true, false, false);
}

// The owner repaints, and so does every control below it that takes the changed setting from it.
void TFCBackgroundOptions::changed(bool opaque, bool picture, bool glass, bool form) {
    if (!control_) return;
    control_->Invalidate();
    auto* win = dynamic_cast<TWinControl*>(control_);
    if (!win) return;
    // A child that inherits one of the changed kinds repeats the whole step with the same flags.
    // Invalidation thus runs down each chain of inheriting options and stops at a child that owns
    // the setting itself.
    forNearestDescendants(win, [&](TFCBackgroundOptions* child) {
        if ((opaque && child->parentOpaque_) || (picture && child->parentPicture_) || (glass && child->parentGlass_) ||
            (form && child->parentBkgrndForm_))
            child->changed(opaque, picture, glass, form);
    });
}

// ---- The tree -----------------------------------------------------------------------------------

void TFCBackgroundOptions::SetControl(TControl* control) {
    // Reassigning the same owner keeps the background form. A different owner, or null, frees it,
    // since the form was created as a child window of the old owner's window.
    if (control_ == control) return;
    freeBkgrndForm();
    control_ = control;
}

TFCBackgroundOptions* TFCBackgroundOptions::OptionsOf(TControl* control) {
    if (!control) return nullptr;
    // The published property wins, and the message is only asked when the property is missing or
    // holds something else. The message reply is reinterpreted as the pointer, so a control
    // answering it must return a TFCBackgroundOptions* or zero.
    if (const TPropInfo* p = GetPropInfo(control, "BackgroundOptions")) {
        if (auto* o = dynamic_cast<TFCBackgroundOptions*>(GetObjectProp(control, p->Name))) return o;
    }
    return reinterpret_cast<TFCBackgroundOptions*>(control->Perform(CM_FCGETBACKGROUNDOPTIONS));
}

TFCBackgroundOptions* TFCBackgroundOptions::ParentOptions() const {
    if (!control_) return nullptr;
    // Walks ancestorOf until some control has options; options equal to this object are skipped
    // and the walk goes on above them.
    for (TControl* c = ancestorOf(control_); c; c = ancestorOf(c)) {
        if (TFCBackgroundOptions* o = OptionsOf(c); o && o != this) return o;
    }
    return nullptr;
}

bool TFCBackgroundOptions::EffectiveOpaque() const {
    const TFCBackgroundOptions* o = this;
    // Only options of the direct parent pass their opacity on.
    while (o->parentOpaque_) {
        TFCBackgroundOptions* p = o->ParentOptions();
        // The walk stops, and the current options' own opaque_ decides, when there are no parent
        // options, either side has no owner, or the parent options belong to something other than
        // the owner's direct Parent, such as a main form reached from a secondary form.
        if (!p || !o->control_ || !p->control_ || p->control_ != o->control_->Parent()) break;
        o = p;
    }
    return o->opaque_;
}

const TFCBackgroundOptions* TFCBackgroundOptions::PictureOptions() const {
    const TFCBackgroundOptions* o = this;
    // Follows ParentPicture up until options that own their picture. With ParentPicture set and no
    // ancestor options, this object's own picture is used.
    while (o->parentPicture_) {
        const TFCBackgroundOptions* p = o->ParentOptions();
        if (!p) break;
        o = p;
    }
    return o;
}

const TFCBackgroundOptions* TFCBackgroundOptions::GlassOptions() const {
    const TFCBackgroundOptions* o = this;
    // Same walk as PictureOptions, for the glass colour and translucency.
    while (o->parentGlass_) {
        const TFCBackgroundOptions* p = o->ParentOptions();
        if (!p) break;
        o = p;
    }
    return o;
}

const TFCBackgroundOptions* TFCBackgroundOptions::BkgrndFormOptions() const {
    const TFCBackgroundOptions* o = this;
    // Same walk for the background form; the options found may still have no form.
    while (o->parentBkgrndForm_) {
        const TFCBackgroundOptions* p = o->ParentOptions();
        if (!p) break;
        o = p;
    }
    return o;
}

TCustomForm* TFCBackgroundOptions::EffectiveBkgrndForm() const {
    return BkgrndFormOptions()->bkgrndForm_;
}

bool TFCBackgroundOptions::IsSpecial() const {
    const TFCBackgroundOptions* g = GlassOptions();
    // The visibility flags are this object's own, while translucency, picture and form come from
    // the options they are inherited from, the same split paintLayers uses.
    const bool glass = glassVisible_ && g->glassTranslucency_ != 255;
    const TFCBackgroundOptions* p = PictureOptions();
    const bool picture = pictureVisible_ && p->picture_->Width() > 0 && p->picture_->Height() > 0;
    const bool form = bkgrndFormVisible_ && EffectiveBkgrndForm();
    return !EffectiveOpaque() || glass || picture || form;
}

void TFCBackgroundOptions::ControlMoved() {
    // A plain-colour background looks the same at any offset, so a move needs no repaint below it.
    if (!control_ || !IsSpecial()) return;
    auto* win = dynamic_cast<TWinControl*>(control_);
    if (!win) return;
    // Children showing this control's picture or look move against it.
    forNearestDescendants(win, [](TFCBackgroundOptions* child) {
        if (child->parentPicture_ || !child->EffectiveOpaque() || child->parentBkgrndForm_)
            child->changed(true, true, true, true);
    });
}

// ---- Background form ----------------------------------------------------------------------------

void TFCBackgroundOptions::SetBkgrndFormClass(TClass cls) {
    freeBkgrndForm();
    auto* owner = dynamic_cast<TWinControl*>(control_);
    if (!cls || !owner) return;
    // The form's window becomes a child of the owner's window and covers the owner's client area
    // from (0, 0), where renderBkgrndForm expects it to lie.
    TCustomForm* form = TCustomForm::CreateFromClass(cls, owner, owner->Handle());
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, owner->ClientWidth(), owner->ClientHeight());
    // Never seen directly: it is only rendered into the background.
    SetWindowRgn(form->Handle(), CreateRectRgn(0, 0, 1, 1), false);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    form->SetVisible(true);
    bkgrndForm_ = form;
    // Having an own form ends inheritance of the ancestor's form.
    parentBkgrndForm_ = false;
    changed(false, false, false, true);
}

void TFCBackgroundOptions::freeBkgrndForm() {
    if (!bkgrndForm_) return;
    TCustomForm* form = bkgrndForm_;
    // The field is cleared before Free, so code run while the form is being freed finds no form
    // here.
    bkgrndForm_ = nullptr;
    // The owner frees what it owns itself while it is being destroyed.
    if (!control_ || !control_->ComponentState().Contains(csDestroying)) form->Free();
}

// ---- Painting -----------------------------------------------------------------------------------

TBitmap* TFCBackgroundOptions::CurrentBackground() {
    return currentBackground;
}

TRect TFCBackgroundOptions::PictureRect() const {
    const TFCBackgroundOptions* po = PictureOptions();
    TPicture* pic = po->picture_.get();
    // Without an owner or with an empty picture there is nothing to place. Picture and mode come
    // from the options the picture is inherited from.
    if (!control_ || pic->Width() <= 0 || pic->Height() <= 0) return {};
    // The rectangle is laid out in the client area of the picture's owner, so an inherited picture
    // continues across its children instead of restarting in each one.
    TControl* host = po->control_ ? po->control_ : control_;
    TRect area = host->ClientRect();
    if (auto* s = dynamic_cast<TScrollingWinControl*>(host))
        area = area.offset(-s->HorzScrollBar()->ScrollPos(), -s->VertScrollBar()->ScrollPos());
    const int w = pic->Width(), h = pic->Height();
    const int aw = area.width(), ah = area.height();
    TRect r;
    switch (po->pictureMode_) {
        case fcpmCenter:
            // Area 400 x 200 and picture 100 x 100 give (150, 50, 100, 100); a picture larger than
            // the area gets a negative offset and overhangs on both sides.
            r = TRect::fromSize(area.left + (aw - w) / 2, area.top + (ah - h) / 2, w, h);
            break;
        case fcpmCenterStretch: {
            int rw, rh;
            // A wider area than the picture: fit to its height; else to its width.
            if (static_cast<int64_t>(aw) * h > static_cast<int64_t>(ah) * w) {
                rh = ah;
                // Products are taken in 64 bits so large sizes cannot overflow int before the
                // division.
                rw = static_cast<int>(static_cast<int64_t>(w) * ah / h);
            } else {
                rw = aw;
                rh = static_cast<int>(static_cast<int64_t>(h) * aw / w);
            }
            // Area 400 x 200, picture 100 x 100: 40000 > 20000, so the height is 200 and the width
            // 100 x 200 / 100 = 200, placed at left 100, top 0.
            r = TRect::fromSize(area.left + (aw - rw) / 2, area.top + (ah - rh) / 2, rw, rh);
            break;
        }
        case fcpmStretch:
        case fcpmTile:
            // Stretch fills the whole area; Tile uses the area's corner as the grid origin and its
            // edges as the limit.
            r = area;
            break;
    }
    if (host != control_) {
        // The host's client origin is converted into this owner's client coordinates through
        // screen positions. A child whose client origin lies 20, 30 into the host's gets the
        // rectangle moved by (-20, -30).
        const TPoint d = control_->ScreenToClient(host->ClientToScreen({0, 0}));
        r = r.offset(d.x, d.y);
    }
    return r;
}

void TFCBackgroundOptions::DrawBackground(HDC dc, TRect r) {
    if (!control_) return;
    // An empty r means the whole client area; an owner with an empty client area paints nothing.
    if (r.empty()) r = control_->ClientRect();
    if (r.empty()) return;
    TBitmap image;
    // 32 bits per pixel, so applyGlass and ditherGlass can step four bytes per pixel.
    image.SetPixelFormat(pf32bit);
    image.SetSize(r.width(), r.height());
    CurrentBackgroundScope scope(&image);
    const HDC imageDc = image.Canvas()->Handle();
    // Moving the image's origin to r's top-left lets every layer draw in owner client coordinates
    // while landing at (0, 0) of the image. It is reset before BitBlt so the copy reads from the
    // image's real corner.
    SetWindowOrgEx(imageDc, r.left, r.top, nullptr);
    paintLayers(image, r);
    SetWindowOrgEx(imageDc, 0, 0, nullptr);
    BitBlt(dc, r.left, r.top, r.width(), r.height(), imageDc, 0, 0, SRCCOPY);
}

void TFCBackgroundOptions::paintLayers(TBitmap& image, const TRect& r) {
    TCanvas* canvas = image.Canvas();
    const HDC dc = canvas->Handle();
    const TFCBackgroundOptions* go = GlassOptions();
    const bool glass = glassVisible_ && go->glassTranslucency_ != 255;
    // Translucency 0 shows only the glass colour, which would cover the base and picture layers,
    // so they are skipped.
    if (glass && go->glassTranslucency_ == 0) {
        canvas->Brush()->SetColor(go->glassColor_);
        canvas->FillRect(r);
        return;
    }

    const TFCBackgroundOptions* po = PictureOptions();
    TPicture* pic = po->picture_.get();
    const bool picture = pictureVisible_ && pic->Width() > 0 && pic->Height() > 0;
    const TRect pictureRect = picture ? PictureRect() : TRect{};
    const bool transparent = po->pictureTranspColor_ != clNone;
    TCustomForm* form = bkgrndFormVisible_ ? EffectiveBkgrndForm() : nullptr;
    // An opaque picture spanning all of r hides whatever lies behind, so the parent is not asked
    // to paint.
    const bool pictureCovers = picture && !transparent && pictureRect.contains(r);

    // Base layer.
    TWinControl* parent = control_->Parent();
    // The parent shows through only for a non-opaque owner with no background form and no covering
    // picture, and only once the parent has a window handle.
    if (parent && parent->HandleAllocated() && !EffectiveOpaque() && !form && !pictureCovers) {
        const TPoint at = parent->ScreenToClient(control_->ClientToScreen({0, 0}));
        const int saved = SaveDC(dc);
        // The origin is moved to r's corner in the parent's client coordinates, so the parent's
        // own painting of that spot lands where r lies in the image. SaveDC and RestoreDC keep the
        // origin that DrawBackground set.
        SetWindowOrgEx(dc, r.left + at.x, r.top + at.y, nullptr);
        // Erase then print-client, the order a window paints itself in, with the image DC as the
        // target of both.
        parent->Perform(WM_ERASEBKGND, dc.toParam(), static_cast<LPARAM>(dc.toParam()));
        parent->Perform(WM_PRINTCLIENT, dc.toParam(), PRF_CLIENT);
        RestoreDC(dc, saved);
    } else if (form) {
        renderBkgrndForm(form, dc);
    } else {
        // With a visible picture the fill takes the colour of the control the picture comes from,
        // so the gaps around a centred inherited picture match that control.
        const TControl* colorOwner = (picture && po->control_) ? po->control_ : control_;
        canvas->Brush()->SetColor(colorOwner->Color());
        canvas->FillRect(r);
    }

    // Picture layer.
    if (picture && pictureRect.intersects(r)) {
        TGraphic* graphic = pic->Graphic();
        TOwned<TBitmap> keyed;
        if (transparent) {
            // A copy keyed on the colour, so the picture itself stays as it was given.
            keyed.reset(new TBitmap);
            keyed->SetPixelFormat(pf32bit);
            keyed->SetSize(pic->Width(), pic->Height());
            // The copy has the picture's own size, and the graphic is drawn into it before keying
            // so the colour key applies to its pixels.
            keyed->Canvas()->Draw(0, 0, graphic);
            keyed->SetTransparentColor(po->pictureTranspColor_);
            keyed->SetTransparent(true);
            graphic = keyed.get();
        }
        const int saved = SaveDC(dc);
        // Clipping to r keeps stretched or tiled drawing inside the part being repainted.
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        switch (po->pictureMode_) {
            case fcpmCenter:
                canvas->Draw(pictureRect.left, pictureRect.top, graphic);
                break;
            case fcpmCenterStretch:
            case fcpmStretch:
                canvas->StretchDraw(pictureRect, graphic);
                break;
            case fcpmTile: {
                const int w = pic->Width(), h = pic->Height();
                // Rounds down to the last tile start at or before `from` on the grid through
                // `origin`, also for negative offsets: from 5, origin 10, size 8 gives d = -5 and
                // -((7 + 5) / 8) = -1 tile, so the start is 2.
                auto firstTile = [](int from, int origin, int size) {
                    const int d = from - origin;
                    return origin + (d >= 0 ? d / size : -((size - 1 - d) / size)) * size;
                };
                // Only tiles meeting both r and the picture area are drawn; the loops stop at that
                // area's right and bottom.
                const TRect area = r.intersect(pictureRect);
                for (int y = firstTile(area.top, pictureRect.top, h); y < area.bottom; y += h)
                    for (int x = firstTile(area.left, pictureRect.left, w); x < area.right; x += w)
                        canvas->Draw(x, y, graphic);
                break;
            }
        }
        RestoreDC(dc, saved);
    }

    // Glass goes on last, over base and picture. A palette screen cannot show the mixed colour, so
    // it gets the dither instead of the per-channel tables.
    if (!glass) return;
    if (TEPaletteScreen())
        ditherGlass(image, r, go->glassColor_, go->glassTranslucency_);
    else
        applyGlass(image, go->glassColor_, go->glassTranslucency_);
}

// The form lies over the owner's client area at (0, 0). Its own window region (1 x 1, so that it is
// never seen) would clip a capture of the whole form, so the form's client is painted by its own
// messages and each of its windows through the capture engine.
void TFCBackgroundOptions::renderBkgrndForm(TCustomForm* form, HDC dc) {
    const int saved = SaveDC(dc);
    // The form's own client painting runs in a saved DC state, so whatever it changes is dropped
    // before the children are drawn.
    form->Perform(WM_ERASEBKGND, dc.toParam(), static_cast<LPARAM>(dc.toParam()));
    form->Perform(WM_PRINTCLIENT, dc.toParam(), PRF_CLIENT);
    RestoreDC(dc, saved);
    for (int i = 0; i < form->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(form->Controls(i));
        if (!child || !child->Visible()) continue;
        const int s = SaveDC(dc);
        // Each visible windowed child is drawn at its place in the form by moving the origin by
        // its Left and Top; non-windowed controls are passed over by this loop.
        OffsetWindowOrgEx(dc, -child->Left(), -child->Top(), nullptr);
        PaintControlTo(child, TRect{0, 0, child->Width(), child->Height()}, false, dc);
        RestoreDC(dc, s);
    }
}

void TFCBackgroundOptions::applyGlass(TBitmap& image, TColor color, int t) {
    const COLORREF g = ColorToRGB(color);
    // The three 256-entry tables are rebuilt only when the colour or translucency differs from the
    // last call; glassTablesLevel_ starts at -1, which no clamped translucency equals, so the
    // first call always builds them.
    if (g != glassTablesColor_ || t != glassTablesLevel_) {
        // Blue, green, red, the byte order of each pixel. Example of GlassChannel: c 200 under g 0
        // at t 128 gives ((1 x 127 + 201 x 129) >> 8) - 1 = 100.
        const int channels[3] = {GetBValue(g), GetGValue(g), GetRValue(g)};
        for (int ch = 0; ch < 3; ++ch)
            for (int c = 0; c < 256; ++c) glassTables_[ch][c] = static_cast<uint8_t>(GlassChannel(c, channels[ch], t));
        glassTablesColor_ = g;
        glassTablesLevel_ = t;
    }
    for (int y = 0; y < image.Height(); ++y) {
        auto* p = static_cast<uint8_t*>(image.ScanLine(y));
        for (int x = 0; x < image.Width(); ++x, p += 4) {
            // The fourth byte of each pixel is left as it is.
            p[0] = glassTables_[0][p[0]];
            p[1] = glassTables_[1][p[1]];
            p[2] = glassTables_[2][p[2]];
        }
    }
}

// A palette has no colour between the glass and what lies under it: an 8 x 8 tile keeps the
// background in round(t x 63 / 255) of its 64 cells (the dither order of the blend) and shows the
// glass colour in the others. The tiles line up with the parent form's client area, so the glass of
// neighbouring controls and of later partial repaints continues the same pattern.
void TFCBackgroundOptions::ditherGlass(TBitmap& image, const TRect& r, TColor color, int t) {
    // Example: t 128 gives (8064 + 127) / 255 = 32, so cells of rank up to 32 keep the background.
    const int level = (t * 63 + 127) / 255;
    const COLORREF g = ColorToRGB(color);
    TPoint origin{r.left, r.top};
    // For a control inside a form, the pattern origin is r's corner plus the owner's client origin
    // in the form's client coordinates; a form itself, or a control outside any form, uses r's
    // corner alone.
    if (TCustomForm* form = GetParentForm(control_); form && form != control_)
        origin = origin + form->ScreenToClient(control_->ClientToScreen({0, 0}));
    for (int y = 0; y < image.Height(); ++y) {
        // & 7 wraps rows and columns into the 8 x 8 table, negative coordinates included: -1 maps
        // to 7.
        const auto& ranks = TBlendTransition::kDitherRank[(origin.y + y) & 7];
        auto* p = static_cast<uint8_t*>(image.ScanLine(y));
        for (int x = 0; x < image.Width(); ++x, p += 4) {
            if (ranks[(origin.x + x) & 7] <= level) continue;
            p[0] = GetBValue(g);
            p[1] = GetGValue(g);
            p[2] = GetRValue(g);
        }
    }
}
