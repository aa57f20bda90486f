// TShape and TPaintBox: drawing on the parent with the control's own tools or the program's code.
#include "framework/ClassBuilder.h"
#include "framework/ExtCtrls.h"

QUIZ_CLASS_INFO(TShape) {
    c.property("Align", &TShape::Align, &TShape::SetAlign).defaultValue(alNone);
    c.property("Brush", &TShape::Brush, &TShape::SetBrush);
    c.property("Enabled", &TShape::Enabled, &TShape::SetEnabled).defaultValue(true);
    c.property("ParentShowHint", &TShape::ParentShowHint, &TShape::SetParentShowHint).defaultValue(true);
    c.property("Pen", &TShape::Pen, &TShape::SetPen);
    c.property("Shape", &TShape::Shape, &TShape::SetShape).defaultValue(stRectangle);
    c.property("ShowHint", &TShape::ShowHint, &TShape::SetShowHint).defaultValue(false);
    c.property("Visible", &TShape::Visible, &TShape::SetVisible).defaultValue(true);
    c.property("OnMouseDown", &TShape::OnMouseDown, &TShape::OnMouseDown);
    c.property("OnMouseMove", &TShape::OnMouseMove, &TShape::OnMouseMove);
    c.property("OnMouseUp", &TShape::OnMouseUp, &TShape::OnMouseUp);
}

QUIZ_CLASS_INFO(TPaintBox) {
    c.property("Align", &TPaintBox::Align, &TPaintBox::SetAlign).defaultValue(alNone);
    c.color("Color", &TPaintBox::Color, &TPaintBox::SetColor);
    c.property("Font", &TPaintBox::Font, &TPaintBox::SetFont);
    c.property("ParentColor", &TPaintBox::ParentColor, &TPaintBox::SetParentColor).defaultValue(true);
    c.property("ParentFont", &TPaintBox::ParentFont, &TPaintBox::SetParentFont).defaultValue(true);
    c.property("Visible", &TPaintBox::Visible, &TPaintBox::SetVisible).defaultValue(true);
    c.property("OnClick", &TPaintBox::OnClick, &TPaintBox::OnClick);
    c.property("OnPaint", &TPaintBox::OnPaint, &TPaintBox::OnPaint);
}

TShape::TShape(TComponent* owner) : TGraphicControl(owner), brush_(new TBrush), pen_(new TPen) {
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    width_ = 65;
    height_ = 65;
    brush_->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
    pen_->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
}

void TShape::SetShape(TShapeType value) {
    if (value == shape_) return;
    shape_ = value;
    Invalidate();
}

void TShape::Paint() {
    TCanvas* c = TGraphicControl::Canvas();
    c->SetPen(pen_.get());
    c->SetBrush(brush_.get());
    // The pen's width is inside the bounds: the outline's middle runs half a width in.
    int x = pen_->Width() / 2, y = x;
    int w = Width() - pen_->Width() + 1, h = Height() - pen_->Width() + 1;
    if (pen_->Width() == 0) {
        --w;
        --h;
    }
    const int s = std::min(w, h);
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    switch (shape_) {
        case stRectangle:
        case stSquare:
            c->Rectangle(x, y, x + w, y + h);
            break;
        case stRoundRect:
        case stRoundSquare:
            c->RoundRect(x, y, x + w, y + h, s / 4, s / 4);
            break;
        case stEllipse:
        case stCircle:
            c->Ellipse(x, y, x + w, y + h);
            break;
    }
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    width_ = 105;
    height_ = 105;
}

void TPaintBox::Paint() {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->Brush()->SetColor(Color());
    if (OnPaint) OnPaint(this);
}
