// TSpeedButton: press, track and click without a window; glyph and caption drawn in the classic
// or the flat look.
#include "framework/Buttons.h"
#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TSpeedButton) {
    c.message(CM_MOUSEENTER, &TSpeedButton::CMMouseEnter);
    c.message(CM_MOUSELEAVE, &TSpeedButton::CMMouseLeave);
    c.message(CM_ENABLEDCHANGED, &TSpeedButton::CMEnabledChanged);
    c.message(CM_BUTTONPRESSED, &TSpeedButton::CMButtonPressed);
    c.message(CM_TEXTCHANGED, &TSpeedButton::CMTextChanged);

    c.property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).defaultValue(false);
    c.property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).defaultValue(0);
    c.property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).defaultValue(false);
    c.property("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption);
    c.property("Enabled", &TSpeedButton::Enabled, &TSpeedButton::SetEnabled).defaultValue(true);
    c.property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).defaultValue(false);
    c.property("Font", &TSpeedButton::Font, &TSpeedButton::SetFont);
    c.property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
    c.property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).defaultValue(blGlyphLeft);
    c.property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).defaultValue(-1);
    c.property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).defaultValue(1);
    c.property("ParentFont", &TSpeedButton::ParentFont, &TSpeedButton::SetParentFont).defaultValue(true);
    c.property("ParentShowHint", &TSpeedButton::ParentShowHint, &TSpeedButton::SetParentShowHint).defaultValue(true);
    c.property("ShowHint", &TSpeedButton::ShowHint, &TSpeedButton::SetShowHint).defaultValue(false);
    c.property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).defaultValue(4);
    c.property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).defaultValue(true);
    c.property("Visible", &TSpeedButton::Visible, &TSpeedButton::SetVisible).defaultValue(true);
    c.property("OnClick", &TSpeedButton::OnClick, &TSpeedButton::OnClick);
    c.property("OnDblClick", &TSpeedButton::OnDblClick, &TSpeedButton::OnDblClick);
    c.property("OnMouseDown", &TSpeedButton::OnMouseDown, &TSpeedButton::OnMouseDown);
    c.property("OnMouseMove", &TSpeedButton::OnMouseMove, &TSpeedButton::OnMouseMove);
    c.property("OnMouseUp", &TSpeedButton::OnMouseUp, &TSpeedButton::OnMouseUp);
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), glyph_(new TBitmap) {
    // Clicks come from MouseUp alone, so a click is only a release over the button.
    SetControlStyle({csCaptureMouse, csDoubleClicks});
    width_ = 23;
    height_ = 22;
    glyph_->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::GlyphChanged(TObject*) {
    // A strip of square images says how many it holds.
    if (!glyph_->Empty() && glyph_->Height() > 0 && glyph_->Width() % glyph_->Height() == 0) {
        const int n = glyph_->Width() / glyph_->Height();
        if (n >= 1 && n <= 4) numGlyphs_ = n;
    }
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
    value = std::clamp(value, 1, 4);
    if (value == numGlyphs_) return;
    numGlyphs_ = value;
    Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
    if (value == flat_) return;
    flat_ = value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
    if (value == layout_) return;
    layout_ = value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
    if (value == spacing_) return;
    spacing_ = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value) {
    if (value == margin_ || value < -1) return;
    margin_ = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    if (value)
        SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    else
        SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    Invalidate();
}

void TSpeedButton::SetDown(bool value) {
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = value;
    if (value) {
        if (state_ == bsUp) Invalidate();
        state_ = bsExclusive;
        updateExclusive();
    } else {
        state_ = bsUp;
        Repaint();
    }
}

void TSpeedButton::updateExclusive() {
    if (groupIndex_ == 0 || !Parent()) return;
    TMessage m{CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex_), reinterpret_cast<LPARAM>(this), 0};
    Parent()->Broadcast(m);
}

void TSpeedButton::CMButtonPressed(TMessage& m) {
    if (m.WParam != static_cast<WPARAM>(groupIndex_)) return;
    auto* sender = reinterpret_cast<TSpeedButton*>(m.LParam);
    if (sender == this) return;
    if (sender->down_ && down_) {
        down_ = false;
        state_ = bsUp;
        Invalidate();
    }
    allowAllUp_ = sender->allowAllUp_;
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) return;
    if (!down_) {
        state_ = bsDown;
        Invalidate();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    const TButtonState next = inside ? (down_ ? bsExclusive : bsDown) : (down_ ? bsExclusive : bsUp);
    if (next != state_) {
        state_ = next;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!dragging_) return;
    dragging_ = false;
    const bool click = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    if (groupIndex_ == 0) {
        state_ = bsUp;
        Invalidate();
    } else if (click) {
        SetDown(!down_);
        if (down_) Repaint();
    } else {
        if (down_) state_ = bsExclusive;
        Repaint();
    }
    if (click) Click();
    // A leave that came while the button was held counts now.
    if (flat_ && mouseInControl_) {
        POINT p;
        GetCursorPos(&p);
        if (FindDragTarget(p, true) != this) {
            mouseInControl_ = false;
            Invalidate();
        }
    }
}

void TSpeedButton::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam) return;
    if (flat_ && !mouseInControl_ && Enabled() && !GetCapture()) {
        mouseInControl_ = true;
        Repaint();
    }
}

void TSpeedButton::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam) return;
    if (flat_ && mouseInControl_ && Enabled() && !dragging_) {
        mouseInControl_ = false;
        Invalidate();
    }
}

void TSpeedButton::CMEnabledChanged(TMessage&) {
    if (!Enabled()) mouseInControl_ = false;
    Repaint();
}

void TSpeedButton::CMTextChanged(TMessage&) {
    Invalidate();
}

void TSpeedButton::Paint() {
    if (!Enabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
    }
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    RECT paint = ClientRect();
    const bool pressed = state_ == bsDown || state_ == bsExclusive;
    if (!flat_) {
        DrawFrameControl(c->Handle(), &paint, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0));
    } else {
        if (pressed || (mouseInControl_ && state_ != bsDisabled)) {
            if (!transparent_) {
                c->Brush()->SetColor(Color());
                c->FillRect(paint);
            }
            DrawEdge(c->Handle(), &paint, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        } else if (!transparent_) {
            c->Brush()->SetColor(Color());
            c->FillRect(paint);
        }
        paint = TRect(paint).inflate(-1, -1);
    }
    c->Refresh();
    const int offset = pressed ? 1 : 0;

    // Where the glyph and the caption go.
    const int imageWidth = glyph_->Empty() ? 0 : glyph_->Width() / numGlyphs_;
    const int imageHeight = glyph_->Empty() ? 0 : glyph_->Height();
    TRect textRect{0, 0, 0, 0};
    const AnsiString caption = Caption();
    if (!caption.empty()) c->DrawText(textRect, caption, DT_CALCRECT | DT_SINGLELINE);
    const bool vertical = layout_ == blGlyphTop || layout_ == blGlyphBottom;
    const int gap = imageWidth > 0 && !caption.empty() ? spacing_ : 0;
    const TRect area = paint;
    const int total = vertical ? imageHeight + gap + textRect.height() : imageWidth + gap + textRect.width();
    const int room = vertical ? area.height() : area.width();
    int start = margin_ < 0 ? (room - total) / 2 : margin_;
    if (layout_ == blGlyphRight || layout_ == blGlyphBottom) start = room - start - total;
    TPoint glyphAt, textAt;
    if (vertical) {
        const int first = (layout_ == blGlyphTop ? start : start + textRect.height() + gap);
        const int second = (layout_ == blGlyphTop ? start + imageHeight + gap : start);
        glyphAt = {area.left + (area.width() - imageWidth) / 2, area.top + first};
        textAt = {area.left + (area.width() - textRect.width()) / 2, area.top + second};
    } else {
        const int first = (layout_ == blGlyphLeft ? start : start + textRect.width() + gap);
        const int second = (layout_ == blGlyphLeft ? start + imageWidth + gap : start);
        glyphAt = {area.left + first, area.top + (area.height() - imageHeight) / 2};
        textAt = {area.left + second, area.top + (area.height() - textRect.height()) / 2};
    }
    glyphAt = glyphAt + TPoint{offset, offset};
    textAt = textAt + TPoint{offset, offset};

    if (imageWidth > 0) {
        // Images: up, disabled, down, held down; missing ones fall back to up.
        int image = 0;
        if (state_ == bsDisabled && numGlyphs_ > 1) image = 1;
        if (state_ == bsDown && numGlyphs_ > 2) image = 2;
        if (state_ == bsExclusive) image = numGlyphs_ > 3 ? 3 : numGlyphs_ > 2 ? 2 : 0;
        const COLORREF key = glyph_->Canvas()->Pixels(0, glyph_->Height() - 1);
        TransparentBlt(c->Handle(), glyphAt.x, glyphAt.y, imageWidth, imageHeight, glyph_->Canvas()->Handle(),
                       image * imageWidth, 0, imageWidth, imageHeight, key);
    }
    if (!caption.empty()) {
        c->Brush()->SetStyle(bsClear);
        TRect r = Bounds(textAt.x, textAt.y, textRect.width(), textRect.height());
        if (state_ == bsDisabled) {
            TRect lit = r.offset(1, 1);
            c->Font()->SetColor(clBtnHighlight);
            c->DrawText(lit, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            c->Font()->SetColor(clBtnShadow);
        }
        c->DrawText(r, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
