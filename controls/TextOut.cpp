#include "controls/TextOut.h"

#include "framework/ClassBuilder.h"
#include "framework/Graphics.h"
#include "platform/gfx/Gdi.h"

QUIZ_CLASS_INFO(TTextOut) {
    c.property("Align", &TTextOut::Align, &TTextOut::SetAlign).defaultValue(alNone);
    c.color("Color", &TTextOut::Color, &TTextOut::SetColor);
    c.property("Font", &TTextOut::Font, &TTextOut::SetFont);
    c.property("MaxFontSize", &TTextOut::MaxFontSize, &TTextOut::SetMaxFontSize).defaultValue(0);
    c.property("ParentColor", &TTextOut::ParentColor, &TTextOut::SetParentColor).defaultValue(true);
    c.property("ParentFont", &TTextOut::ParentFont, &TTextOut::SetParentFont).defaultValue(true);
    c.property("Text", &TTextOut::Text, &TTextOut::SetText);
    c.property("Visible", &TTextOut::Visible, &TTextOut::SetVisible).defaultValue(true);
}

namespace {

// Player texts may hold '&'; it is shown, not taken for an accelerator.
constexpr unsigned kMeasure = DT_CALCRECT | DT_NOPREFIX;
constexpr unsigned kDraw = DT_CENTER | DT_NOPREFIX;

std::vector<AnsiString> splitLines(const AnsiString& text) {
    std::vector<AnsiString> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find("\r\n", start);
        if (at == AnsiString::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
}

TSize measure(TCanvas* canvas, const AnsiString& text) {
    TRect r(0, 0, 0, 0);
    canvas->DrawText(r, text, kMeasure);
    return {r.width(), r.height()};
}

}  // namespace

TTextOut::TTextOut(TComponent* owner) : TGraphicControl(owner) {}

int TTextOut::FittedSize() const {
    return Canvas()->Font()->Size();
}

void TTextOut::SetText(const AnsiString& value) {
    text_ = value;
    TCanvas* c = Canvas();
    // Measured on a context of its own, so the text fits before the control has a parent window.
    auto* canvas = static_cast<TControlCanvas*>(c);
    canvas->FreeHandle();
    const HDC dc = CreateCompatibleDC(HDC());
    c->SetHandle(dc);
    try {
        c->SetFont(Font());
        const std::vector<AnsiString> lines = splitLines(text_);
        size_t widest = 0;
        int widestWidth = -1, w = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            w = measure(c, lines[i]).cx;
            if (w > widestWidth) {
                widestWidth = w;
                widest = i;
            }
        }
        const TRect client = ClientRect();
        const int start = maxFontSize_ == 0 ? 60 : maxFontSize_;
        // A cap below 6 tries no size: the starting font stays, and the offset comes from the
        // widest line at that font (not from whichever line was measured last).
        w = widestWidth;
        for (int s = start; s >= 6; --s) {
            c->Font()->SetSize(s);
            w = measure(c, lines[widest]).cx;
            if (client.width() >= w + 12) break;
        }
        x0_ = (client.width() - (w + 12)) / 2;
        // A starting font below 6 tries no size either; the block is still centred on its height.
        int h = measure(c, text_).cy;
        for (int s = c->Font()->Size(); s >= 6; --s) {
            c->Font()->SetSize(s);
            h = measure(c, text_).cy;
            if (client.height() >= h) break;
        }
        y0_ = (client.height() - h) / 2;
    } catch (...) {
        c->SetHandle(HDC());
        DeleteDC(dc);
        throw;
    }
    c->SetHandle(HDC());
    DeleteDC(dc);
    Invalidate();
}

void TTextOut::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(Font()->Color());
    if (text_.empty()) return;
    const TRect client = ClientRect();
    TRect r(x0_, y0_, client.right, client.bottom);
    c->DrawText(r, text_, kDraw);
}
