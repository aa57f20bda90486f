#include "skin/SeLinkSkinObject.h"

#include "framework/ClassBuilder.h"
#include "platform/gfx/Cp1251.h"

using namespace se;

QUIZ_CLASS_INFO(TSeLinkSkinObject) {
    c.property("LinkControl", &TSeLinkSkinObject::LinkControl, &TSeLinkSkinObject::SetLinkControl).noDefault();
}

TSeLinkSkinObject::TSeLinkSkinObject(TComponent* owner) : TSeSkinObject(owner) {}

void TSeLinkSkinObject::Draw(HDC dc) {
    if (State() != osDesign || Width() <= 0 || Height() <= 0) return;
    gfx::Rect r = BoundsRect();
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &r, white);
    FrameRect(dc, &r, black);
    DeleteObject(white);
    DeleteObject(black);

    TSeFont font;
    font.SetName("Arial");
    font.SetStyle(TFontStyles{fsItalic});
    TSeFontSelection selection(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, RGB(0, 0, 0));
    const WideString text = gfx::ansiToUtf16(linkControl_);
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void TSeLinkSkinObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeLinkSkinObject*>(source)) linkControl_ = src->linkControl_;
}
