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
    TseBitmap local;
    TseBitmap& buffer = performance_ == se::kspSharedBuffer ? TSeCustomControl::SharedBuffer() : local;
    if (buffer.Width() < w || buffer.Height() < h)
        buffer.SetSize(std::max(w, buffer.Width()), std::max(h, buffer.Height()));
    const HBRUSH clear = CreateSolidBrush(RGB(127, 0, 127));
    const RECT all{0, 0, w, h};
    FillRect(buffer.DC(), &all, clear);
    DeleteObject(clear);
    compose(buffer.DC());
    BitBlt(target, 0, 0, w, h, buffer.DC(), 0, 0, SRCCOPY);
}

void TSeGraphicControl::compose(HDC dc) {
    if (transparent_) {
        if (TWinControl* parent = Parent()) {
            const int saved = SaveDC(dc);
            OffsetViewportOrgEx(dc, -Left(), -Top(), nullptr);
            TRect bounds = BoundsRect();
            if (dynamic_cast<TCustomForm*>(parent))
                parent->Perform(WM_ERASEBKGND, dc.toParam(), dc.toParam());
            else
                parent->Perform(WM_ERASEBKGND, dc.toParam(), reinterpret_cast<LPARAM>(&bounds));
            RestoreDC(dc, saved);
        }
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
