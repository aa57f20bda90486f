// TCustomLabel: a caption drawn on the parent.
#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"

QUIZ_CLASS_INFO(TCustomLabel) {
    c.message(CM_TEXTCHANGED, &TCustomLabel::CMTextChanged);
    c.message(CM_FONTCHANGED, &TCustomLabel::CMFontChanged);
    c.message(CM_DIALOGCHAR, &TCustomLabel::CMDialogChar);
}

QUIZ_CLASS_INFO(TLabel) {
    c.property("Align", &TLabel::Align, &TLabel::SetAlign).defaultValue(alNone);
    c.property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).defaultValue(taLeftJustify);
    c.property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).defaultValue(true);
    c.property("BiDiMode", &TLabel::BiDiMode, &TLabel::SetBiDiMode).defaultValue(bdLeftToRight);
    c.property("Caption", &TLabel::Caption, &TLabel::SetCaption);
    c.color("Color", &TLabel::Color, &TLabel::SetColor);
    c.property("Enabled", &TLabel::Enabled, &TLabel::SetEnabled).defaultValue(true);
    c.property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    c.property("Font", &TLabel::Font, &TLabel::SetFont);
    c.property("Layout", &TLabel::Layout, &TLabel::SetLayout).defaultValue(tlTop);
    c.property("ParentBiDiMode", &TLabel::ParentBiDiMode, &TLabel::SetParentBiDiMode).defaultValue(true);
    c.property("ParentColor", &TLabel::ParentColor, &TLabel::SetParentColor).defaultValue(true);
    c.property("ParentFont", &TLabel::ParentFont, &TLabel::SetParentFont).defaultValue(true);
    c.property("ParentShowHint", &TLabel::ParentShowHint, &TLabel::SetParentShowHint).defaultValue(true);
    c.property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).defaultValue(true);
    c.property("ShowHint", &TLabel::ShowHint, &TLabel::SetShowHint).defaultValue(false);
    c.property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).defaultValue(false);
    c.property("Visible", &TLabel::Visible, &TLabel::SetVisible).defaultValue(true);
    c.property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).defaultValue(false);
    c.property("OnClick", &TLabel::OnClick, &TLabel::OnClick);
    c.property("OnDblClick", &TLabel::OnDblClick, &TLabel::OnDblClick);
    c.property("OnMouseDown", &TLabel::OnMouseDown, &TLabel::OnMouseDown);
    c.property("OnMouseMove", &TLabel::OnMouseMove, &TLabel::OnMouseMove);
    c.property("OnMouseUp", &TLabel::OnMouseUp, &TLabel::OnMouseUp);
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
    width_ = 65;
    height_ = 17;
}

void TCustomLabel::DoDrawText(TRect& rect, unsigned flags) {
    AnsiString text = GetLabelText();
    // An empty caption still measures one line high.
    if ((flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == "&"))) text += ' ';
    if (!showAccelChar_) flags |= DT_NOPREFIX;
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    if (!Enabled() && !(flags & DT_CALCRECT)) {
        // Disabled: the text embossed in the highlight and shadow colours.
        TRect shifted = rect.offset(1, 1);
        c->Font()->SetColor(clBtnHighlight);
        c->DrawText(shifted, text, flags);
        c->Font()->SetColor(clBtnShadow);
    }
    c->DrawText(rect, text, flags);
}

void TCustomLabel::Paint() {
    TCanvas* c = Canvas();
    if (!Transparent()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ClientRect());
    }
    c->Brush()->SetStyle(bsClear);
    TRect r = ClientRect();
    static constexpr unsigned kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    const unsigned style = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | kAlignments[alignment_];
    if (layout_ != tlTop) {
        TRect calc = r;
        DoDrawText(calc, style | DT_CALCRECT);
        const int room = Height() - calc.bottom;
        r = r.offset(0, layout_ == tlBottom ? room : room / 2);
    }
    DoDrawText(r, style);
}

void TCustomLabel::AdjustBounds() {
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !autoSize_) return;
    TRect r = ClientRect();
    // Measured on a screen context, so a label can size itself before it has a parent window.
    const HDC dc = CreateCompatibleDC(HDC());
    TCanvas* c = Canvas();
    auto* canvas = static_cast<TControlCanvas*>(c);
    canvas->FreeHandle();
    c->SetHandle(dc);
    DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
    c->SetHandle(HDC());
    DeleteDC(dc);
    int x = Left();
    if (alignment_ == taRightJustify) x += Width() - r.right;
    SetBounds(x, Top(), r.right, r.bottom);
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (value == Transparent()) return;
    if (value)
        SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    else
        SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (value == layout_) return;
    layout_ = value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (value == showAccelChar_) return;
    showAccelChar_ = value;
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
    if (value == focusControl_) return;
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = value;
    if (value) value->FreeNotification(this);
}

void TCustomLabel::CMTextChanged(TMessage&) {
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& m) {
    InheritedMessage(m);
    AdjustBounds();
}

namespace {

// Whether `ch` is the character after the '&' of a caption (ignoring case).
bool isAccel(uint8_t ch, const AnsiString& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto lower = [](uint8_t c) {
            if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + 32);
            if (c >= 0xC0 && c <= 0xDF) return static_cast<uint8_t>(c + 32);  // Cyrillic capitals in 1251
            return c;
        };
        return lower(static_cast<uint8_t>(caption[i + 1])) == lower(ch);
    }
    return false;
}

}  // namespace

void TCustomLabel::CMDialogChar(TMessage& m) {
    if (focusControl_ && Enabled() && showAccelChar_ && isAccel(static_cast<uint8_t>(m.WParam), Caption()) &&
        focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        m.Result = 1;
    }
}
