#pragma once
// TSeSkinObject: a named rectangle of a skin with a role (Kind), a placement rule inside its
// parent (Align) and a way of painting itself: a colour fill and a text here, pictures cut from
// the skin's bitmaps in the subclasses. A skin describes each kind of control as a tree of them;
// a skinned control copies the tree (CloneObject), gives its parts bounds, a state and a text and
// asks them to draw on its device context.
//
// Coordinates: every object's bounds are in the coordinates of the surface drawn on, children's
// too (not relative to the parent). Children are the object's owned components, in order; they
// are stored in the binary property `Objects` (see SeSkinObjectRecords.h).
//
// Published properties, in stored order (a skin stores every one of them):
//   Align Color DrawIfOwner Font Kind Masked Left Top Height Width MarginLeft MarginRight MarginTop
//   MarginBottom TextAlign TextEffect TextMarginLeft TextMarginRight TextMarginTop, then Objects.
#include <string_view>

#include "framework/Colors.h"
#include "framework/Component.h"
#include "platform/gfx/Gdi.h"
#include "skin/SeFont.h"
#include "skin/SeSkinObjectHost.h"
#include "skin/SeSkinObjectRecords.h"
#include "skin/SeSkinTypes.h"

class TseBitmapList;

class TSeSkinObject : public TComponent, public ISeSkinObject {
    QUIZ_CLASS(TSeSkinObject, TComponent);

public:
    explicit TSeSkinObject(TComponent* owner = nullptr);
    ~TSeSkinObject() override;

    // ---- Published ----
    se::TSeAlign Align() const { return align_; }
    void SetAlign(se::TSeAlign v) { align_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    bool DrawIfOwner() const { return drawIfOwner_; }
    void SetDrawIfOwner(bool v) { drawIfOwner_ = v; }
    TSeFont* Font() const { return font_.get(); }
    void SetFont(TSeFont* v) { font_->Assign(v); }
    se::TSeKind Kind() const { return kind_; }
    void SetKind(se::TSeKind v) { kind_ = v; }
    bool Masked() const { return masked_; }
    void SetMasked(bool v) { masked_ = v; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Each goes through SetBounds with the other three unchanged.
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    int MarginLeft() const { return marginLeft_; }
    int MarginRight() const { return marginRight_; }
    int MarginTop() const { return marginTop_; }
    int MarginBottom() const { return marginBottom_; }
    void SetMarginLeft(int v) { marginLeft_ = v; }
    void SetMarginRight(int v) { marginRight_ = v; }
    void SetMarginTop(int v) { marginTop_ = v; }
    void SetMarginBottom(int v) { marginBottom_ = v; }
    se::TSeTextAlign TextAlign() const { return textAlign_; }
    void SetTextAlign(se::TSeTextAlign v) { textAlign_ = v; }
    se::TSeTextEffect TextEffect() const { return textEffect_; }
    void SetTextEffect(se::TSeTextEffect v) { textEffect_ = v; }
    int TextMarginLeft() const { return textMarginLeft_; }
    int TextMarginRight() const { return textMarginRight_; }
    int TextMarginTop() const { return textMarginTop_; }
    void SetTextMarginLeft(int v) { textMarginLeft_ = v; }
    void SetTextMarginRight(int v) { textMarginRight_ = v; }
    void SetTextMarginTop(int v) { textMarginTop_ = v; }

    // ---- Run-time state (not stored) ----
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    se::TSeObjectState State() const { return state_; }
    bool Active() const { return active_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    const WideString& Text() const { return text_; }
    void SetText(const WideString& v) { text_ = v; }
    const WideString& AltText() const { return altText_; }
    void SetAltText(const WideString& v) { altText_ = v; }
    ISeSkinObjectHost* Control() const { return control_; }
    se::TSeBiDiMode BiDiMode() const { return biDiMode_; }
    TseBitmapList* BitmapList() const { return bitmapList_; }
    // The size before the last bounds change (the layout's reference for corner-anchored children).
    int PreviousWidth() const { return prevWidth_; }
    int PreviousHeight() const { return prevHeight_; }

    // ---- Tree ----
    int ChildCount() const;
    TSeSkinObject* Child(int index) const;
    // The object that owns this one, or null for a top-level object.
    TSeSkinObject* ParentObject() const;
    // Makes an object of `cls` owned by this one, named `name`, at the end of the children.
    TSeSkinObject* AddChild(TClass cls, const AnsiString& name);
    template <class T>
    T* AddChild(const AnsiString& name) {
        return static_cast<T*>(AddChild(&T::StaticClass(), name));
    }

    // ---- Virtual operations, in slot order ----
    // The font for the current state.
    virtual TSeFont* GetFont();
    // Stores the state on the object and all its descendants.
    virtual void SetState(se::TSeObjectState state);
    // After reading: children first; bitmap classes then resolve their links against the list.
    void AfterLoad() override;
    virtual void Draw(HDC dc);
    // A new region of the object's shape (the caller's); the bounds rectangle here.
    virtual HRGN CreateRegion();
    // Turns the hue of the object's colours (1/255 of a turn) and its children's.
    void ChangeHue(int delta) override;
    // x and y are relative to the object's Left and Top.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseDown(se::TSeMouseButton button, int x, int y) {}
    virtual void MouseMove(se::TSeShiftState shift, int x, int y) {}
    virtual void MouseUp(se::TSeMouseButton button, int x, int y) {}
    virtual void DblClick(se::TSeMouseButton button, int x, int y) {}
    // The character set of every font of the object and its descendants.
    void SetFontCharset(int charset) override;

    // ---- Operations ----
    // Stores new bounds (a negative size becomes 0) and aligns the children; the same bounds
    // again change nothing.
    void SetBounds(const gfx::Rect& rect);
    gfx::Rect BoundsRect() const { return gfx::Rect::fromSize(left_, top_, width_, height_); }
    // Places the visible children inside the object's bounds by their Align (see the .cpp).
    void AlignChildren();

    // From another skin object: name, Masked, Align, Kind, bitmap list, Color, DrawIfOwner, Font,
    // text alignment, effect and margins, frame margins; a clone of each child of the source; last
    // the bounds, written directly. Subclasses copy their own properties after the base.
    void Assign(TPersistent* source) override;
    // A new object of the source's registered class, owned by `owner`, assigned from the source;
    // null when the class is not registered.
    static TSeSkinObject* CloneObject(TSeSkinObject* source, TComponent* owner);

    // This object if its name matches (ignoring case), else the first match depth first.
    TSeSkinObject* FindObjectByName(std::string_view name);
    TSeSkinObject* FindObjectByKind(se::TSeKind kind);
    // The deepest visible object under `p`: null when p is outside, this object is invisible or
    // transparent to the mouse (skTranparent); the last child in order that answers wins.
    TSeSkinObject* ObjectAtPoint(gfx::Point p);

    // Sets Active on the object and its descendants (a subtree that already has the value is left).
    void SetActive(bool value);
    // The control the tree paints for (not owned); its bidirectional mode is copied to every object.
    void SetControl(ISeSkinObjectHost* control);
    void SetBitmapList(TseBitmapList* list) override;

    // The window shape of the object: see the .cpp. The caller owns the region; null for an empty
    // object.
    HRGN GetRegion();
    // Asks the control (if visible and attached) to repaint this object.
    void Invalidate();
    // The skinned form hosting the control, or null.
    ISeSkinForm* GetForm();

    // Steps of Draw.
    void DrawText(HDC dc);
    void DrawChildren(HDC dc);

    // Shortens `text` so that it fits `width` in the font selected into `dc`: the longest prefix
    // followed by "..." that fits, or "..." alone.
    static WideString EllipsisText(HDC dc, const WideString& text, int width);

protected:
    // The colour and font a draw uses: the object's own unless a subclass replaces them for one
    // draw (active look, state fonts) with a DrawOverride.
    TColor DrawColor() const { return drawColor_ ? *drawColor_ : color_; }
    TSeFont* DrawFont() const { return drawFont_ ? drawFont_ : font_.get(); }

    // Replaces the colour and/or font of the object's draws while it lives.
    class DrawOverride {
    public:
        DrawOverride(TSeSkinObject& object, const TColor* color, TSeFont* font);
        ~DrawOverride();
        DrawOverride(const DrawOverride&) = delete;
        DrawOverride& operator=(const DrawOverride&) = delete;

    private:
        TSeSkinObject& object_;
        const TColor* color_;
        TSeFont* font_;
    };

    // The binary property `Objects`.
    void ReadObjects(TStream& stream);
    void WriteObjects(TStream& stream) const;

    // Layout helper: moves without aligning the object's own children.
    void MoveBy(int dx, int dy);
    // The shape of what the object draws: the object drawn at (0, 0) into a key-filled bitmap of
    // its size, as a region at the object's place.
    HRGN DrawnRegion();

    // Draws `text` into `rect` with the object's text rules (used by DrawText and subclasses).
    void DrawTextLine(HDC dc, const WideString& text, gfx::Rect rect, se::TSeTextAlign align, TSeFont& font,
                      bool shadow);

private:
    friend class TClassBuilder<TSeSkinObject>;

    se::TSeAlign align_ = se::saNone;
    TColor color_ = clWhite;
    bool drawIfOwner_ = false;
    TOwned<TSeFont> font_;
    se::TSeKind kind_ = se::skNone;
    bool masked_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int marginLeft_ = 0, marginRight_ = 0, marginTop_ = 0, marginBottom_ = 0;
    se::TSeTextAlign textAlign_ = se::taLeft;
    se::TSeTextEffect textEffect_ = se::teNone;
    int textMarginLeft_ = 0, textMarginRight_ = 0, textMarginTop_ = 0;

    bool visible_ = true;
    se::TSeObjectState state_ = se::osNormal;
    bool active_ = false;
    bool enabled_ = true;
    WideString text_, altText_;
    ISeSkinObjectHost* control_ = nullptr;
    se::TSeBiDiMode biDiMode_ = se::bdLeftToRight;
    TseBitmapList* bitmapList_ = nullptr;
    int prevWidth_ = 0, prevHeight_ = 0;

    const TColor* drawColor_ = nullptr;
    TSeFont* drawFont_ = nullptr;
};

// Registers every skin object class with the skin reader, in the reader's order (TSeSkinObject,
// TSeActiveObject, TSeBitmapObject, TSeActiveBitmap, TSeSystemButton, TSeButtonObject,
// TSeTextObject, then the second family). Runs at start-up; calling it again changes nothing.
void RegisterSkinObjectClasses();
