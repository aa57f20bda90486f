/*
 * Implements the skin object tree: each TSeSkinObject is a component that owns its children and
 * carries bounds, margins, text settings and a font. Most tree-wide setters (state, control,
 * bitmap list, hue, charset) recurse into every child. Setting bounds re-runs AlignChildren, which
 * places the children by their Align value, and Draw paints a leaf's colour and text before
 * drawing its children. Window regions come from GetRegion or from rendering in DrawnRegion.
 * Copies are made by Assign and CloneObject through the class registry filled at start-up, and an
 * object reaches its control only through the host set by SetControl.
 */
#include "skin/SeSkinObject.h"

#include <vector>

#include "framework/ClassBuilder.h"
#include "framework/StringUtils.h"
#include "skin/SeBitmap.h"
#include "skin/SeHue.h"

using namespace se;

// "Objects" is binary, so the child tree is stored through ReadObjects and WriteObjects rather
// than as ordinary owned components.
QUIZ_CLASS_INFO(TSeSkinObject) {
    c.property("Align", &TSeSkinObject::Align, &TSeSkinObject::SetAlign);
    c.color("Color", &TSeSkinObject::Color, &TSeSkinObject::SetColor);
    c.property("DrawIfOwner", &TSeSkinObject::DrawIfOwner, &TSeSkinObject::SetDrawIfOwner);
    c.property("Font", &TSeSkinObject::Font, &TSeSkinObject::SetFont);
    c.property("Kind", &TSeSkinObject::Kind, &TSeSkinObject::SetKind);
    c.property("Masked", &TSeSkinObject::Masked, &TSeSkinObject::SetMasked);
    c.property("Left", &TSeSkinObject::Left, &TSeSkinObject::SetLeft);
    c.property("Top", &TSeSkinObject::Top, &TSeSkinObject::SetTop);
    c.property("Height", &TSeSkinObject::Height, &TSeSkinObject::SetHeight);
    c.property("Width", &TSeSkinObject::Width, &TSeSkinObject::SetWidth);
    c.property("MarginLeft", &TSeSkinObject::MarginLeft, &TSeSkinObject::SetMarginLeft);
    c.property("MarginRight", &TSeSkinObject::MarginRight, &TSeSkinObject::SetMarginRight);
    c.property("MarginTop", &TSeSkinObject::MarginTop, &TSeSkinObject::SetMarginTop);
    c.property("MarginBottom", &TSeSkinObject::MarginBottom, &TSeSkinObject::SetMarginBottom);
    c.property("TextAlign", &TSeSkinObject::TextAlign, &TSeSkinObject::SetTextAlign);
    c.property("TextEffect", &TSeSkinObject::TextEffect, &TSeSkinObject::SetTextEffect);
    c.property("TextMarginLeft", &TSeSkinObject::TextMarginLeft, &TSeSkinObject::SetTextMarginLeft);
    c.property("TextMarginRight", &TSeSkinObject::TextMarginRight, &TSeSkinObject::SetTextMarginRight);
    c.property("TextMarginTop", &TSeSkinObject::TextMarginTop, &TSeSkinObject::SetTextMarginTop);
    c.binary("Objects", &TSeSkinObject::ReadObjects, &TSeSkinObject::WriteObjects);
}

namespace {

// Set through SetSeSysLocaleRightToLeft; when true, DrawTextLine mirrors the alignment of objects
// whose BiDi mode is not left-to-right.
bool sysLocaleRightToLeft = false;

// Text is measured for layout on a memory context (the screen's metrics: 96 pixels per inch).
HDC measureDC() {
    // Created on the first call and reused by every later measurement.
    static HDC dc = CreateCompatibleDC(HDC());
    return dc;
}

void fillRect(HDC dc, const gfx::Rect& r, COLORREF color) {
    // Empty rectangles are skipped, so no brush is made for them.
    if (r.empty()) return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Maps the nine placements to DrawText flags: vertical flag from the row, horizontal flag from the
// column.
unsigned alignFlags(TSeTextAlign align) {
    switch (align) {
        case taTopLeft:
            return DT_TOP | DT_LEFT;
        case taTopCenter:
            return DT_TOP | DT_CENTER;
        case taTopRight:
            return DT_TOP | DT_RIGHT;
        case taLeft:
            return DT_VCENTER | DT_LEFT;
        case taCenter:
            return DT_VCENTER | DT_CENTER;
        case taRight:
            return DT_VCENTER | DT_RIGHT;
        case taBottomLeft:
            return DT_BOTTOM | DT_LEFT;
        case taBottomCenter:
            return DT_BOTTOM | DT_CENTER;
        case taBottomRight:
            return DT_BOTTOM | DT_RIGHT;
    }
    // Any value outside the nine falls back to vertically centred, left.
    return DT_VCENTER | DT_LEFT;
}

// Left <-> right placement, centre stays.
TSeTextAlign mirrored(TSeTextAlign align) {
    switch (align) {
        case taTopLeft:
            return taTopRight;
        case taTopRight:
            return taTopLeft;
        case taLeft:
            return taRight;
        case taRight:
            return taLeft;
        case taBottomLeft:
            return taBottomRight;
        case taBottomRight:
            return taBottomLeft;
        default:
            return align;
    }
}

int textWidth(HDC dc, const WideString& text) {
    gfx::Size size;
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

COLORREF hueShifted(TColor color, int delta) {
    // Converted to RGB first, so a system colour is rotated by its current value.
    return RotateHueColor(ColorToRGB(color), delta);
}

}  // namespace

bool SeSysLocaleRightToLeft() {
    return sysLocaleRightToLeft;
}

// A single global setting rather than one per object; DrawTextLine reads it on every draw.
void SetSeSysLocaleRightToLeft(bool value) {
    sysLocaleRightToLeft = value;
}

TSeSkinObject::TSeSkinObject(TComponent* owner) : TComponent(owner), font_(new TSeFont()) {}

TSeSkinObject::~TSeSkinObject() = default;

// ---- Tree ----

int TSeSkinObject::ChildCount() const {
    return ComponentCount();
}

TSeSkinObject* TSeSkinObject::Child(int index) const {
    return dynamic_cast<TSeSkinObject*>(Components(index));
}

TSeSkinObject* TSeSkinObject::ParentObject() const {
    return dynamic_cast<TSeSkinObject*>(Owner());
}

TSeSkinObject* TSeSkinObject::AddChild(TClass cls, const AnsiString& name) {
    // The new child is owned by this object and so becomes its last child.
    auto* child = dynamic_cast<TSeSkinObject*>(cls->Create(this));
    if (!child) throw EInvalidCast();
    try {
        child->SetName(name);
    } catch (...) {
        // If the name is refused, the half-made child is freed so it does not stay in the tree.
        child->Free();
        throw;
    }
    // The child shares its parent's bitmap list.
    child->bitmapList_ = bitmapList_;
    return child;
}

void TSeSkinObject::ReadObjects(TStream& stream) {
    // Existing children are destroyed first, so reading replaces the tree.
    DestroyComponents();
    // Each child read is owned by this object, which makes it a child in reading order.
    ReadSkinObjectList(stream, this, [](TComponent*) {});
}

void TSeSkinObject::WriteObjects(TStream& stream) const {
    std::vector<TComponent*> children;
    children.reserve(static_cast<size_t>(ComponentCount()));
    // Only skin-object children are written; any other owned component is skipped.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TSeSkinObject*>(Components(i))) children.push_back(c);
    WriteSkinObjectList(stream, children);
}

// ---- Bounds and layout ----

void TSeSkinObject::SetLeft(int v) {
    // Each single-side setter goes through SetBounds, so it re-aligns the children too.
    SetBounds(gfx::Rect::fromSize(v, top_, width_, height_));
}

void TSeSkinObject::SetTop(int v) {
    SetBounds(gfx::Rect::fromSize(left_, v, width_, height_));
}

void TSeSkinObject::SetWidth(int v) {
    SetBounds(gfx::Rect::fromSize(left_, top_, v, height_));
}

void TSeSkinObject::SetHeight(int v) {
    SetBounds(gfx::Rect::fromSize(left_, top_, width_, v));
}

void TSeSkinObject::SetBounds(const gfx::Rect& rect) {
    // An unchanged rectangle returns at once, leaving prevWidth_ and prevHeight_ alone, so
    // anchored children are not moved again.
    if (rect.left == left_ && rect.top == top_ && rect.width() == width_ && rect.height() == height_) return;
    // The old size is kept for step 8 of AlignChildren, which moves far-edge children by the
    // difference.
    prevWidth_ = width_;
    prevHeight_ = height_;
    left_ = rect.left;
    top_ = rect.top;
    // An inverted rectangle gives zero width or height, which Draw and GetRegion treat as nothing
    // to show.
    width_ = std::max(0, rect.width());
    height_ = std::max(0, rect.height());
    AlignChildren();
}

void TSeSkinObject::MoveBy(int dx, int dy) {
    // Children share the surface's coordinates, so they travel with the object; nothing is
    // re-aligned.
    left_ += dx;
    top_ += dy;
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->MoveBy(dx, dy);
}

HRGN TSeSkinObject::DrawnRegion() {
    // The bitmap starts filled with kKeyPixel, the tree is drawn over it, and the bitmap then
    // turns its pixels into a region placed back at x,y.
    TseBitmap canvas;
    canvas.SetSize(Width(), Height());
    canvas.Fill(kKeyPixel);
    const int x = Left(), y = Top();
    // The tree is moved to the origin so it draws into the bitmap's corner; e.g. an object at
    // (40,10) draws at (0,0) and the region is shifted back by (40,10). On an exception the
    // position is restored before rethrowing.
    MoveBy(-x, -y);
    try {
        Draw(canvas.DC());
    } catch (...) {
        MoveBy(x, y);
        throw;
    }
    MoveBy(x, y);
    return canvas.CreateRegion(x, y);
}

// The passes, over visible children in child order, with F the free rectangle (first the
// object's bounds); h and w are a child's own height and width:
//   1. saMostTop takes (F.left, F.top, F.right, F.top + h) and F.top += h; saMostBottom the
//      bottom band likewise;
//   2. saMostLeft and saMostRight the same across;
//   3. saTop and saBottom as in 1;
//   4. saLeft and saRight as in 2;
//   5. saText, last child first: the width of its text in its font plus its text margins;
//   6. saCenter, last child first: centred in F, keeping its size (halves toward zero);
//   7. saClient: F.
//   8. Every child, visible or not, anchored to a far edge moves by the change of the object's
//      size since the last alignment: saTopRight (horizontally, once a width was known),
//      saBottomLeft (vertically), saBottomRight (both: it keeps its distances to the right and
//      bottom edges, as a skin author expects of a grip or a corner button).
// saNone and saTopLeft children stay where they are.
void TSeSkinObject::AlignChildren() {
    // An object without children has nothing to place.
    const int n = ChildCount();
    if (n == 0) return;
    std::vector<TSeSkinObject*> kids;
    kids.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        if (TSeSkinObject* c = Child(i); c && c->visible_) kids.push_back(c);

    gfx::Rect f = BoundsRect();
    // bands gives each matching child F's full width and its own height, trimming F from the top
    // or bottom; e.g. with F (0,0,200,100), a saTop child 20 high gets (0,0,200,20) and F.top
    // becomes 20.
    const auto bands = [&](TSeAlign top, TSeAlign bottom) {
        for (TSeSkinObject* c : kids) {
            const int h = c->height_;
            if (c->align_ == top) {
                c->SetBounds({f.left, f.top, f.right, f.top + h});
                f.top += h;
            } else if (c->align_ == bottom) {
                c->SetBounds({f.left, f.bottom - h, f.right, f.bottom});
                f.bottom -= h;
            }
        }
    };
    // columns does the same across, using the child's width and F's current height.
    const auto columns = [&](TSeAlign left, TSeAlign right) {
        for (TSeSkinObject* c : kids) {
            const int w = c->width_;
            if (c->align_ == left) {
                c->SetBounds({f.left, f.top, f.left + w, f.bottom});
                f.left += w;
            } else if (c->align_ == right) {
                c->SetBounds({f.right - w, f.top, f.right, f.bottom});
                f.right -= w;
            }
        }
    };
    bands(saMostTop, saMostBottom);
    columns(saMostLeft, saMostRight);
    bands(saTop, saBottom);
    columns(saLeft, saRight);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        TSeSkinObject* c = *it;
        if (c->align_ != saText) continue;
        int w = c->textMarginLeft_ + c->textMarginRight_;
        if (!c->text_.empty()) {
            // The object's font is selected into the measuring context while its text is measured.
            TSeFontSelection font(measureDC(), *c->GetFont());
            w += textWidth(measureDC(), c->text_);
        }
        // Only the width changes; position and height stay. E.g. text margins 4+4 and text 50 wide
        // give a width of 58.
        c->SetBounds(gfx::Rect::fromSize(c->left_, c->top_, w, c->height_));
    }
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        TSeSkinObject* c = *it;
        if (c->align_ != saCenter) continue;
        // E.g. with F 100 wide and a child 31 wide, x = F.left + 34, and the odd pixel goes to the
        // right.
        const int x = f.left + (f.width() - c->width_) / 2;
        const int y = f.top + (f.height() - c->height_) / 2;
        c->SetBounds(gfx::Rect::fromSize(x, y, c->width_, c->height_));
    }
    for (TSeSkinObject* c : kids)
        if (c->align_ == saClient) c->SetBounds(f);

    // dx stays 0 until a width was known, so the first sizing from 0 does not shift saTopRight
    // children; dy has no such guard.
    const int dx = prevWidth_ > 0 ? width_ - prevWidth_ : 0;
    const int dy = height_ - prevHeight_;
    for (int i = 0; i < n; ++i) {
        TSeSkinObject* c = Child(i);
        if (!c) continue;
        // MoveBy shifts the child's whole subtree without re-aligning it.
        if (c->align_ == saTopRight && dx != 0) c->MoveBy(dx, 0);
        if (c->align_ == saBottomLeft && dy != 0) c->MoveBy(0, dy);
        if (c->align_ == saBottomRight && (dx != 0 || dy != 0)) c->MoveBy(dx, dy);
    }
    // The anchored children now match this size; aligning again (objects re-align on every draw)
    // must not move them a second time.
    prevWidth_ = width_;
    prevHeight_ = height_;
}

// ---- Virtual operations ----

TSeFont* TSeSkinObject::GetFont() {
    return font_.get();
}

void TSeSkinObject::SetState(TSeObjectState state) {
    // The state reaches every descendant, so one SetState on a copy sets all its parts.
    state_ = state;
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->SetState(state);
}

void TSeSkinObject::AfterLoad() {
    // The base class only passes the call on to the children.
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->AfterLoad();
}

void TSeSkinObject::Draw(HDC dc) {
    // A hidden or zero-size object draws nothing, children included.
    if (!visible_ || width_ <= 0 || height_ <= 0) return;
    // An object with children paints its own colour and text only when DrawIfOwner is set; a leaf
    // always does.
    if (ChildCount() == 0 || drawIfOwner_) {
        const TColor color = DrawColor();
        // clNone leaves the background as it is.
        if (color != clNone) fillRect(dc, BoundsRect(), ColorToRGB(color));
        DrawText(dc);
    }
    DrawChildren(dc);
}

HRGN TSeSkinObject::CreateRegion() {
    return CreateRectRgn(left_, top_, left_ + width_, top_ + height_);
}

void TSeSkinObject::ChangeHue(int delta) {
    // clNone colours are left unshifted.
    if (color_ != clNone) color_ = hueShifted(color_, delta);
    if (font_->Color() != clNone) font_->SetColor(hueShifted(font_->Color(), delta));
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->ChangeHue(delta);
}

void TSeSkinObject::SetFontCharset(int charset) {
    font_->SetCharset(charset);
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->SetFontCharset(charset);
}

// ---- Drawing steps ----

void TSeSkinObject::DrawChildren(HDC dc) {
    for (int i = 0; i < ChildCount(); ++i) {
        TSeSkinObject* c = Child(i);
        // The same checks as in Draw, made before the call.
        if (c && c->visible_ && c->width_ > 0 && c->height_ > 0) c->Draw(dc);
    }
}

WideString TSeSkinObject::EllipsisText(HDC dc, const WideString& text, int width) {
    static const WideString dots = u"...";
    // Text that already fits comes back unchanged, without dots.
    if (textWidth(dc, text) <= width) return text;
    // The longest prefix that still fits with the dots; widths grow with the prefix, so a binary
    // search finds it.
    size_t lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding mid up makes lo = mid always advance, so the loop ends. If no prefix fits, lo
        // ends at 0 and only "..." is returned.
        const size_t mid = (lo + hi + 1) / 2;
        if (textWidth(dc, text.substr(0, mid) + dots) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.substr(0, lo) + dots;
}

void TSeSkinObject::DrawTextLine(HDC dc, const WideString& text, gfx::Rect rect, TSeTextAlign align, TSeFont& font,
                                 bool shadow) {
    // Mirroring needs both a right-to-left system locale and an object not set to left-to-right.
    const bool rtlMirror = SeSysLocaleRightToLeft() && biDiMode_ != bdLeftToRight;
    if (rtlMirror) align = mirrored(align);
    unsigned format = DT_SINGLELINE | alignFlags(align);
    // Right-to-left reading order depends only on the object's two right-to-left BiDi modes, not
    // on the system locale.
    if (biDiMode_ == bdRightToLeft || biDiMode_ == bdRightToLeftReadingOnly) format |= DT_RTLREADING;
    // A window title shows its ampersands as they are.
    if (kind_ == skTitle) format |= DT_NOPREFIX;

    TSeFontSelection selection(dc, font);
    // A disabled object draws its text in mid grey, whatever the font colour.
    const COLORREF color = enabled_ ? ColorToRGB(font.Color()) : RGB(128, 128, 128);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = GetTextColor(dc);
    WideString shown = text;
    // Titles are cut to the object's width less its text margins, not to the rectangle passed in.
    if (kind_ == skTitle) shown = EllipsisText(dc, text, width_ - textMarginLeft_ - textMarginRight_);
    if (shadow) {
        // The shadow is a black copy one pixel right and down, drawn first so the text lies over
        // it.
        SetTextColor(dc, RGB(0, 0, 0));
        gfx::Rect r = rect.offset(1, 1);
        DrawTextW(dc, shown.data(), static_cast<int>(shown.size()), &r, format);
    }
    SetTextColor(dc, color);
    DrawTextW(dc, shown.data(), static_cast<int>(shown.size()), &rect, format);
    // The context's text colour and background mode are restored for the caller.
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void TSeSkinObject::DrawText(HDC dc) {
    if (text_ == u"-") {
        // A separator: one line across the middle, 3 pixels in from the sides.
        gfx::Rect r = BoundsRect();
        r.left += 3;
        r.right -= 3;
        // E.g. a height of 16 puts the one-pixel line at top + 7, drawn in the font colour.
        r.top += height_ / 2 - 1;
        r.bottom = r.top + 1;
        fillRect(dc, r, ColorToRGB(GetFont()->Color()));
        return;
    }
    gfx::Rect r = BoundsRect();
    // Text margins apply on the left, right and top only; the bottom stays at the object's edge.
    r.left += textMarginLeft_;
    r.right -= textMarginRight_;
    r.top += textMarginTop_;
    if (!text_.empty()) DrawTextLine(dc, text_, r, textAlign_, *DrawFont(), textEffect_ == teShadow);
    // altText_ uses the same rectangle with mirrored alignment and never a shadow; e.g. taLeft
    // text gets taRight alt text.
    if (!altText_.empty()) DrawTextLine(dc, altText_, r, mirrored(textAlign_), *DrawFont(), false);
}

TSeSkinObject::DrawOverride::DrawOverride(TSeSkinObject& object, const TColor* color, TSeFont* font)
    : object_(object), color_(object.drawColor_), font_(object.drawFont_) {
    if (color) object.drawColor_ = color;
    if (font) object.drawFont_ = font;
}

TSeSkinObject::DrawOverride::~DrawOverride() {
    object_.drawColor_ = color_;
    object_.drawFont_ = font_;
}

// ---- Copies ----

void TSeSkinObject::Assign(TPersistent* source) {
    auto* src = dynamic_cast<TSeSkinObject*>(source);
    // A source of another class goes to TComponent::Assign.
    if (!src) {
        TComponent::Assign(source);
        return;
    }
    // Self-assignment returns before DestroyComponents, which would otherwise free the very
    // children being copied.
    if (src == this) return;
    SetName(src->Name());
    masked_ = src->masked_;
    align_ = src->align_;
    kind_ = src->kind_;
    bitmapList_ = src->bitmapList_;
    color_ = src->color_;
    drawIfOwner_ = src->drawIfOwner_;
    font_->Assign(src->font_.get());
    textAlign_ = src->textAlign_;
    textEffect_ = src->textEffect_;
    textMarginLeft_ = src->textMarginLeft_;
    textMarginRight_ = src->textMarginRight_;
    textMarginTop_ = src->textMarginTop_;
    marginLeft_ = src->marginLeft_;
    marginRight_ = src->marginRight_;
    marginTop_ = src->marginTop_;
    marginBottom_ = src->marginBottom_;
    // The copy's children are clones of the source's, whatever it had before.
    DestroyComponents();
    for (int i = 0; i < src->ChildCount(); ++i)
        if (TSeSkinObject* c = src->Child(i)) CloneObject(c, this);
    // Bounds are set directly and after the children, so no re-alignment runs and the clones keep
    // the source's positions.
    left_ = src->left_;
    top_ = src->top_;
    width_ = src->width_;
    height_ = src->height_;
}

TSeSkinObject* TSeSkinObject::CloneObject(TSeSkinObject* source, TComponent* owner) {
    if (!source) return nullptr;
    // The class is looked up by name in the registry, so an unregistered or non-creatable class
    // gives null instead of a copy.
    const TClass cls = FindSkinObjectClass(source->ClassName());
    if (!cls || !cls->CanCreate()) return nullptr;
    auto* copy = dynamic_cast<TSeSkinObject*>(cls->Create(owner));
    if (!copy) return nullptr;
    try {
        copy->Assign(source);
    } catch (...) {
        // A failed Assign frees the new copy, which would otherwise stay owned by owner.
        copy->Free();
        throw;
    }
    return copy;
}

// ---- Lookups ----

TSeSkinObject* TSeSkinObject::FindObjectByName(std::string_view name) {
    // The match is case-insensitive. This object is checked first, then the children depth-first
    // in child order, so among duplicate names the first one found wins.
    if (AnsiSameText(Name(), name)) return this;
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i))
            if (TSeSkinObject* hit = c->FindObjectByName(name)) return hit;
    return nullptr;
}

TSeSkinObject* TSeSkinObject::FindObjectByKind(TSeKind kind) {
    // Searches in the same order as FindObjectByName.
    if (kind_ == kind) return this;
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i))
            if (TSeSkinObject* hit = c->FindObjectByKind(kind)) return hit;
    return nullptr;
}

TSeSkinObject* TSeSkinObject::ObjectAtPoint(gfx::Point p) {
    // An object of kind skTranparent hides its whole subtree from hit tests. Children are tried
    // last first, so the one drawn on top wins.
    if (!visible_ || !BoundsRect().contains(p) || kind_ == skTranparent) return nullptr;
    for (int i = ChildCount() - 1; i >= 0; --i)
        if (TSeSkinObject* c = Child(i))
            if (TSeSkinObject* hit = c->ObjectAtPoint(p)) return hit;
    // A point inside the object but in none of its children hits the object itself.
    return this;
}

// ---- Tree-wide settings ----

void TSeSkinObject::SetActive(bool value) {
    // An unchanged value returns without visiting the children.
    if (active_ == value) return;
    active_ = value;
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->SetActive(value);
}

void TSeSkinObject::SetControl(ISeSkinObjectHost* control) {
    control_ = control;
    // Each object copies the host's BiDi mode; without a host it becomes left-to-right.
    biDiMode_ = control ? control->SkinBiDiMode() : bdLeftToRight;
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->SetControl(control);
}

void TSeSkinObject::SetBitmapList(TseBitmapList* list) {
    bitmapList_ = list;
    for (int i = 0; i < ChildCount(); ++i)
        if (TSeSkinObject* c = Child(i)) c->SetBitmapList(list);
}

// ---- Window shape ----

// An object without children, one that paints itself under them (DrawIfOwner) and one that
// takes no part in shaping (Masked false) give their own CreateRegion; any other gives the union
// of its visible children's regions.
HRGN TSeSkinObject::GetRegion() {
    // An empty object gives no region.
    if (width_ <= 0 || height_ <= 0) return HRGN();
    if (ChildCount() == 0 || drawIfOwner_ || !masked_) return CreateRegion();
    HRGN result;
    for (int i = 0; i < ChildCount(); ++i) {
        TSeSkinObject* c = Child(i);
        if (!c || !c->visible_) continue;
        HRGN part = c->GetRegion();
        if (!part) continue;
        if (!result) {
            result = part;
        } else {
            CombineRgn(result, result, part, RGN_OR);
            DeleteObject(part);
        }
    }
    return result;
}

// ---- Messages to the control ----

void TSeSkinObject::Invalidate() {
    // A hidden or unhosted object sends nothing.
    if (visible_ && control_) control_->SkinObjectMessage(SM_INVALIDATEOBJECT, this);
}

ISeSkinForm* TSeSkinObject::GetForm() {
    // The form is requested from the host with SM_GETSKINFORM; without a host there is none.
    return control_ ? SkinFormFromResult(control_->SkinObjectMessage(SM_GETSKINFORM, this)) : nullptr;
}

// ---- Registration ----

#include "skin/SeActiveBitmap.h"
#include "skin/SeActiveObject.h"
#include "skin/SeActiveSkinObject.h"
#include "skin/SeBitmapBoxObject.h"
#include "skin/SeBitmapSkinObject.h"
#include "skin/SeButtonObject.h"
#include "skin/SeColorButtonObject.h"
#include "skin/SeLinkSkinObject.h"
#include "skin/SeRollPanelObject.h"
#include "skin/SeSysButtonSkinObject.h"
#include "skin/SeSystemButton.h"
#include "skin/SeTextObject.h"

// Enters each class in the registry that FindSkinObjectClass searches, so CloneObject can copy
// objects of these classes.
void RegisterSkinObjectClasses() {
    for (TClass cls :
         {&TSeSkinObject::StaticClass(), &TSeActiveObject::StaticClass(), &TSeBitmapObject::StaticClass(),
          &TSeActiveBitmap::StaticClass(), &TSeSystemButton::StaticClass(), &TSeButtonObject::StaticClass(),
          &TSeTextObject::StaticClass(), &TSeLinkSkinObject::StaticClass(), &TSeBitmapSkinObject::StaticClass(),
          &TSeFormBitmapSkinObject::StaticClass(), &TSeSysButtonSkinObject::StaticClass(),
          &TSeActiveSkinObject::StaticClass(), &TSeColorButtonObject::StaticClass(), &TSeBitmapBoxObject::StaticClass(),
          &TSeActiveBitmapBoxObject::StaticClass(), &TSeButtonBitmapBoxObject::StaticClass(),
          &TSeRollPanelObject::StaticClass()})
        RegisterSkinObjectClass(cls);
}

namespace {

// Start-up registration: this unit holds the root class, so any program that uses skin objects
// links it and gets every class registered before its first skin load.
const bool registered = (RegisterSkinObjectClasses(), true);

}  // namespace
