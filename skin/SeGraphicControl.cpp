#include "skin/SeGraphicControl.h"

#include "framework/ClassBuilder.h"
#include "framework/ControlMessages.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"

QUIZ_CLASS_INFO(TSeGraphicControl) {
    c.message(CM_MOUSEENTER, &TSeGraphicControl::CMMouseEnter);
    c.message(CM_MOUSELEAVE, &TSeGraphicControl::CMMouseLeave);
}

TSeGraphicControl::TSeGraphicControl(TComponent* owner) : TGraphicControl(owner) {
    SetColor(clBtnFace);
}

TSeGraphicControl::~TSeGraphicControl() = default;

void TSeGraphicControl::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Invalidate();
}

void TSeGraphicControl::Paint() {
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return;
    const HDC target = Canvas()->Handle();
    if (performance_ == se::kspNoBuffer) {
        compose(target);
        return;
    }
    // A sibling painted under this control while it composes on the shared bitmap takes its own.
    static bool sharedInUse = false;
    const bool shared = performance_ == se::kspSharedBuffer && !sharedInUse;
    TseBitmap local;
    TseBitmap& buffer = shared ? TSeCustomControl::SharedBuffer() : local;
    if (buffer.Width() < w || buffer.Height() < h)
        buffer.SetSize(std::max(w, buffer.Width()), std::max(h, buffer.Height()));
    const HBRUSH clear = CreateSolidBrush(RGB(127, 0, 127));
    const RECT all{0, 0, w, h};
    FillRect(buffer.DC(), &all, clear);
    DeleteObject(clear);
    if (shared) sharedInUse = true;
    try {
        compose(buffer.DC());
    } catch (...) {
        if (shared) sharedInUse = false;
        throw;
    }
    if (shared) sharedInUse = false;
    BitBlt(target, 0, 0, w, h, buffer.DC(), 0, 0, SRCCOPY);
}

void TSeGraphicControl::PaintParentBackground(HDC dc) {
    SePaintUnder(this, dc);
}

void TSeGraphicControl::compose(HDC dc) {
    if (transparent_) {
        PaintParentBackground(dc);
    } else {
        const HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
        const RECT r = ClientRect();
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    PaintContent(dc);
}

void TSeGraphicControl::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam == 0 || m.LParam == reinterpret_cast<LPARAM>(this)) MouseEnter();
}

void TSeGraphicControl::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam == 0 || m.LParam == reinterpret_cast<LPARAM>(this)) MouseLeave();
}

void TSeGraphicControl::MouseEnter() {
    hot_ = true;
    if (OnMouseEnter) OnMouseEnter(this);
}

void TSeGraphicControl::MouseLeave() {
    hot_ = false;
    if (OnMouseLeave) OnMouseLeave(this);
}
