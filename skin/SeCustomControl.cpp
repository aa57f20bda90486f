#include "skin/SeCustomControl.h"

#include "framework/ClassBuilder.h"
#include "framework/ControlMessages.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"

QUIZ_CLASS_INFO(TSeCustomControl) {
    c.message(WM_ERASEBKGND, &TSeCustomControl::WMEraseBkgnd);
    c.message(CM_MOUSEENTER, &TSeCustomControl::CMMouseEnter);
    c.message(CM_MOUSELEAVE, &TSeCustomControl::CMMouseLeave);
}

namespace {

constexpr COLORREF kClearColor = RGB(127, 0, 127);

void fill(HDC dc, const TRect& r, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    const RECT rr = r;
    FillRect(dc, &rr, brush);
    DeleteObject(brush);
}

}  // namespace

TSeCustomControl::TSeCustomControl(TComponent* owner) : TCustomControl(owner), workFont_(new TFont) {}

TSeCustomControl::~TSeCustomControl() = default;

TseBitmap& TSeCustomControl::SharedBuffer() {
    static TseBitmap* buffer = new TseBitmap();  // lives as long as the program
    return *buffer;
}

void TSeCustomControl::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Invalidate();
}

void TSeCustomControl::PaintWindow(HDC dc) {
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return;
    workFont_->Assign(Font());
    if (performance_ == se::kspNoBuffer) {
        PaintComposed(dc);
        return;
    }
    TseBitmap local;
    TseBitmap& buffer = performance_ == se::kspSharedBuffer ? SharedBuffer() : local;
    if (buffer.Width() < w || buffer.Height() < h)
        buffer.SetSize(std::max(w, buffer.Width()), std::max(h, buffer.Height()));
    fill(buffer.DC(), TRect(0, 0, w, h), kClearColor);
    PaintComposed(buffer.DC());
    BitBlt(dc, 0, 0, w, h, buffer.DC(), 0, 0, SRCCOPY);
}

void TSeCustomControl::PaintComposed(HDC dc) {
    if (transparent_) PaintParentBackground(dc);
    TRect content = ClientRect();
    PaintBorder(dc, content);
    PaintContent(dc, content);
}

void TSeCustomControl::PaintParentBackground(HDC dc) {
    SePaintUnder(this, dc);
}

namespace {

// Reaches a window control's own paint (without its children), which only its class may call.
struct PaintAccess : TWinControl {
    using TWinControl::PaintWindow;
};

}  // namespace

void SePaintUnder(TControl* control, HDC dc) {
    TWinControl* parent = control->Parent();
    if (!parent) return;
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, -control->Left(), -control->Top(), nullptr);
    TRect bounds = control->BoundsRect();
    // Only what lies under the control: the parent's windowless children elsewhere are skipped.
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    // What shows under the control is everything the parent paints there: its background, its own
    // drawing and its windowless children (a picture on a form, labels). The erase alone left the
    // buffer's clear colour, the key colour, wherever the parent's brush paints nothing (bsClear)
    // and hid the picture under the button.
    if (auto* skinned = dynamic_cast<TSeCustomControl*>(parent)) {
        // A skinned parent composes itself completely straight into this context (never into the
        // shared buffer, which may be the one the control is composing on).
        skinned->Perform(WM_ERASEBKGND, dc.toParam(), reinterpret_cast<LPARAM>(&bounds));
    } else {
        parent->Perform(WM_ERASEBKGND, dc.toParam(), dc.toParam());
        const int own = SaveDC(dc);
        (parent->*&PaintAccess::PaintWindow)(dc);
        RestoreDC(dc, own);
    }
    // The windowless children come first in the parent's list and lie under every windowed one; a
    // windowless control has only those before it under it.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == control || dynamic_cast<TWinControl*>(c)) break;
        const RECT r = c->BoundsRect();
        if (!c->Visible() || !RectVisible(dc, &r)) continue;
        const int one = SaveDC(dc);
        OffsetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, dc.toParam(), 0);
        RestoreDC(dc, one);
    }
    RestoreDC(dc, saved);
}

void TSeCustomControl::PaintContent(HDC dc, const TRect& content) {
    if (!transparent_) fill(dc, content, ColorToRGB(Color()));
}

void TSeCustomControl::WMEraseBkgnd(TMessage& m) {
    m.Result = 1;
    if (m.LParam == 0 || m.LParam == static_cast<LPARAM>(m.WParam)) return;
    // A child asks for what lies under it: the whole of this control, in this control's place.
    const HDC dc = HDC::fromParam(m.WParam);
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, Left(), Top(), nullptr);
    workFont_->Assign(Font());
    PaintComposed(dc);
    RestoreDC(dc, saved);
}

void TSeCustomControl::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam != 0 && m.LParam != reinterpret_cast<LPARAM>(this)) return;  // a child's
    MouseEnter();
}

void TSeCustomControl::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam != 0 && m.LParam != reinterpret_cast<LPARAM>(this)) return;
    MouseLeave();
}

void TSeCustomControl::MouseEnter() {
    hot_ = true;
    Invalidate();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TSeCustomControl::MouseLeave() {
    hot_ = false;
    Invalidate();
    if (OnMouseLeave) OnMouseLeave(this);
}

void TSeCustomControl::DoEnter() {
    focused_ = true;
    Invalidate();
    TCustomControl::DoEnter();
}

void TSeCustomControl::DoExit() {
    focused_ = false;
    Invalidate();
    TCustomControl::DoExit();
}
