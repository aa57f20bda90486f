#include "skin/SeCustomButton.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/ControlMessages.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "framework/StringUtils.h"
#include "platform/gfx/Cp1251.h"

QUIZ_CLASS_INFO(TSeCustomButton) {
    c.message(CM_DIALOGKEY, &TSeCustomButton::CMDialogKey);
    c.message(CM_DIALOGCHAR, &TSeCustomButton::CMDialogChar);
    c.message(CM_FOCUSCHANGED, &TSeCustomButton::CMFocusChanged);
    c.message(CM_ENABLEDCHANGED, &TSeCustomButton::CMEnabledChanged);
    c.property("BlackAndWhiteGlyph", &TSeCustomButton::BlackAndWhiteGlyph, &TSeCustomButton::SetBlackAndWhiteGlyph)
        .defaultValue(false);
    c.property("Cancel", &TSeCustomButton::Cancel, &TSeCustomButton::SetCancel).defaultValue(false);
    c.property("Caption", &TSeCustomButton::Caption, &TSeCustomButton::SetCaption);
    c.property("Default", &TSeCustomButton::Default, &TSeCustomButton::SetDefault).defaultValue(false);
    c.property("Glyph", &TSeCustomButton::Glyph, &TSeCustomButton::SetGlyph);
    c.property("Kind", &TSeCustomButton::Kind, &TSeCustomButton::SetKind).defaultValue(se::bkCustom);
    c.property("Layout", &TSeCustomButton::Layout, &TSeCustomButton::SetLayout).defaultValue(blGlyphLeft);
    c.property("ModalResult", &TSeCustomButton::ModalResult, &TSeCustomButton::SetModalResult).defaultValue(0);
    c.property("NumGlyphs", &TSeCustomButton::NumGlyphs, &TSeCustomButton::SetNumGlyphs).defaultValue(1);
    c.property("Spacing", &TSeCustomButton::Spacing, &TSeCustomButton::SetSpacing).defaultValue(4);
    c.property("WordWrap", &TSeCustomButton::WordWrap, &TSeCustomButton::SetWordWrap).defaultValue(false);
    c.property("OnClick", &TSeCustomButton::OnClick, &TSeCustomButton::OnClick);
    c.property("OnMouseEnter", &TSeCustomButton::OnMouseEnter, &TSeCustomButton::OnMouseEnter);
    c.property("OnMouseLeave", &TSeCustomButton::OnMouseLeave, &TSeCustomButton::OnMouseLeave);
}

namespace {

// Lightness of a colour as a grey.
COLORREF greyOf(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int l = (std::max({r, g, b}) + std::min({r, g, b})) / 2;
    return RGB(l, l, l);
}

}  // namespace

TSeCustomButton::TSeCustomButton(TComponent* owner) : TSeCustomControl(owner), glyph_(new TBitmap) {
    SetBounds(Left(), Top(), 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
    SetPerformance(se::kspDoubleBuffer);
    // The button clicks itself when a tracked press ends over it; the control's own click on
    // release would make a second one.
    TControlStyle style = ControlStyle() + TControlStyle{csCaptureMouse, csDoubleClicks};
    style.Exclude(csClickEvents);
    SetControlStyle(style);
    glyph_->OnChange = TNotifyEvent(this, &TSeCustomButton::GlyphChanged);
}

TSeCustomButton::~TSeCustomButton() = default;

void TSeCustomButton::SetCaption(const WideString& value) {
    if (value == caption_) return;
    caption_ = value;
    Invalidate();
}

void TSeCustomButton::GlyphChanged(TObject*) {
    const int w = glyph_->Width(), h = glyph_->Height();
    numGlyphs_ = 1;
    if (h > 0 && w % h == 0 && w / h < 5 && w / h >= 1) numGlyphs_ = w / h;
    Invalidate();
}

void TSeCustomButton::SetNumGlyphs(int value) {
    if (value < 1 || value > 4 || value == numGlyphs_) return;
    numGlyphs_ = value;
    Invalidate();
}

void TSeCustomButton::SetLayout(TButtonLayout value) {
    layout_ = value;
    Invalidate();
}

void TSeCustomButton::SetSpacing(int value) {
    spacing_ = value;
    Invalidate();
}

void TSeCustomButton::SetBlackAndWhiteGlyph(bool value) {
    blackAndWhite_ = value;
    Invalidate();
}

void TSeCustomButton::SetWordWrap(bool value) {
    wordWrap_ = value;
    Invalidate();
}

void TSeCustomButton::SetDefault(bool value) {
    default_ = value;
    if (TCustomForm* form = GetParentForm(this)) {
        TWinControl* active = form->ActiveControl();
        activeDefault_ = value && !dynamic_cast<TSeCustomButton*>(active);
    }
    Invalidate();
}

void TSeCustomButton::SetKind(se::TSeButtonKind value) {
    if (value == kind_) return;
    kind_ = value;
    static constexpr int results[] = {mrNone, mrOk,    mrCancel, mrNone,   mrYes, mrNo,
                                      mrNone, mrAbort, mrRetry,  mrIgnore, mrAll};
    if (value != se::bkCustom) SetModalResult(results[value]);
    if (value == se::bkOK || value == se::bkYes) SetDefault(true);
    Invalidate();
}

void TSeCustomButton::SetState(se::TSeButtonState value) {
    if (value == state_) return;
    state_ = value;
    Invalidate();
}

se::TSeObjectState TSeCustomButton::ObjectState() const {
    if (!Enabled()) return se::osDisabled;
    if (state_ == se::kbsPressed) return se::osPressed;
    if (Hot()) return se::osHot;
    if (IsFocused() || activeDefault_) return se::osFocused;
    return se::osNormal;
}

void TSeCustomButton::Click() {
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TSeCustomControl::Click();
}

// ---- Painting -------------------------------------------------------------------------------------

void TSeCustomButton::PaintContent(HDC dc, const TRect& content) {
    PaintFace(dc, content);
    TRect captionArea, glyphArea;
    LayoutParts(dc, content, captionArea, glyphArea);
    if (CaptionShown() && !caption_.empty()) PaintCaption(dc, captionArea);
    if (GlyphShown() && !glyph_->Empty()) PaintGlyph(dc, glyphArea);
}

void TSeCustomButton::PaintFace(HDC dc, const TRect& content) {
    const HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
    RECT r = content;
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    if (IsFocused() || activeDefault_) {
        const HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(dc, &r, frame);
        DeleteObject(frame);
        InflateRect(&r, -1, -1);
    }
    DrawEdge(dc, &r, state_ == se::kbsPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (IsFocused()) {
        RECT f = content;
        InflateRect(&f, -4, -4);
        DrawFocusRect(dc, &f);
    }
}

HFONT TSeCustomButton::CaptionFont(COLORREF& color) {
    color = ColorToRGB(WorkFont()->Color());
    return WorkFont()->Handle();
}

TSize TSeCustomButton::MeasureCaption(HDC dc, int maxWidth) {
    if (caption_.empty() || !CaptionShown()) return {0, 0};
    COLORREF color;
    const HGDIOBJ old = SelectObject(dc, CaptionFont(color));
    TRect r(0, 0, wordWrap_ ? maxWidth : 0, 0);
    gfx::Rect rr = r;
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &rr,
              DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    return {rr.width(), rr.height()};
}

TSize TSeCustomButton::GlyphImageSize() const {
    if (glyph_->Empty() || !GlyphShown()) return {0, 0};
    return {glyph_->Width() / numGlyphs_, glyph_->Height()};
}

void TSeCustomButton::LayoutParts(HDC dc, const TRect& content, TRect& captionArea, TRect& glyphArea) {
    const TSize g = GlyphImageSize();
    const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    // The spacing separates two parts; with one of them missing there is nothing to separate.
    const bool both = g.cx > 0 && !caption_.empty() && CaptionShown();
    const int gap = both ? spacing_ : 0;
    captionArea = content;
    const int taken = (horizontal ? g.cx : g.cy) + (g.cx > 0 ? gap : 0);
    switch (layout_) {
        case blGlyphLeft:
            captionArea.left += taken;
            break;
        case blGlyphRight:
            captionArea.right -= taken;
            break;
        case blGlyphTop:
            captionArea.top += taken;
            break;
        case blGlyphBottom:
            captionArea.bottom -= taken;
            break;
    }
    const TSize t = MeasureCaption(dc, captionArea.width());
    const int blockW = horizontal ? std::max(g.cx + gap + t.cx, g.cx) : std::max({g.cx, t.cx});
    const int blockH = horizontal ? std::max(g.cy, t.cy) : std::max(g.cy + gap + t.cy, g.cy);
    int left = content.left + (content.width() - blockW) / 2;
    int top = content.top + (content.height() - blockH) / 2;
    if (state_ == se::kbsPressed) {
        ++left;
        ++top;
        captionArea = TRect(captionArea).offset(1, 1);
    }
    switch (layout_) {
        case blGlyphLeft:
            glyphArea = TRect::fromSize(left, top, g.cx, blockH);
            break;
        case blGlyphRight:
            glyphArea = TRect::fromSize(left + blockW - g.cx, top, g.cx, blockH);
            break;
        case blGlyphTop:
            glyphArea = TRect::fromSize(left, top, blockW, g.cy);
            break;
        case blGlyphBottom:
            glyphArea = TRect::fromSize(left, top + blockH - g.cy, blockW, g.cy);
            break;
    }
}

void TSeCustomButton::PaintCaption(HDC dc, const TRect& area) {
    COLORREF color;
    const HFONT font = CaptionFont(color);
    const TSize t = MeasureCaption(dc, area.width());
    TRect r = TRect::fromSize(area.left + (area.width() - t.cx) / 2, area.top + (area.height() - t.cy) / 2, t.cx, t.cy);
    const unsigned format = wordWrap_ ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE;
    const HGDIOBJ old = SelectObject(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const int len = static_cast<int>(caption_.size());
    // Only the working font's caption (no skin font) is engraved.
    const bool plainDisabled = !Enabled() && font == WorkFont()->Handle();
    if (plainDisabled) {
        // Without a skin a disabled caption is engraved: a highlight copy below and right.
        gfx::Rect shifted = r.offset(1, 1);
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawTextW(dc, caption_.c_str(), len, &shifted, format);
        color = ColorToRGB(clGrayText);
    }
    SetTextColor(dc, color);
    gfx::Rect rr = r;
    DrawTextW(dc, caption_.c_str(), len, &rr, format);
    SetBkMode(dc, oldMode);
    SelectObject(dc, old);
}

void TSeCustomButton::PaintGlyph(HDC dc, const TRect& area) {
    const TSize g = GlyphImageSize();
    int image = 0;
    if (!Enabled() && numGlyphs_ > 1)
        image = 1;
    else if (state_ == se::kbsPressed && numGlyphs_ > 2)
        image = 2;
    const HDC src = glyph_->Canvas()->Handle();
    const COLORREF transparent = GetPixel(src, 0, glyph_->Height() - 1);
    const int x0 = area.left + (area.width() - g.cx) / 2;
    const int y0 = area.top + (area.height() - g.cy) / 2;
    const bool grey = blackAndWhite_ && !Hot();
    const bool faded = !Enabled() && numGlyphs_ == 1;
    for (int y = 0; y < g.cy; ++y)
        for (int x = 0; x < g.cx; ++x) {
            COLORREF p = GetPixel(src, image * g.cx + x, y);
            if (p == transparent) continue;
            if (grey || faded) p = greyOf(p);
            if (faded) {
                const int l = (GetRValue(p) + 2 * 192) / 3;
                p = RGB(l, l, l);
            }
            SetPixel(dc, x0 + x, y0 + y, p);
        }
}

// ---- Mouse and keyboard ---------------------------------------------------------------------------

void TSeCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSeCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) return;
    if (CanFocus()) SetFocus();
    tracking_ = true;
    SetState(se::kbsPressed);
}

void TSeCustomButton::MouseMove(TShiftState shift, int x, int y) {
    TSeCustomControl::MouseMove(shift, x, y);
    if (!tracking_) return;
    SetState(ClientRect().contains(TPoint{x, y}) ? se::kbsPressed : se::kbsNormal);
}

void TSeCustomButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const bool wasTracking = tracking_ && button == mbLeft;
    if (wasTracking) {
        tracking_ = false;
        SetState(se::kbsNormal);
        Invalidate();
    }
    TSeCustomControl::MouseUp(button, shift, x, y);
    if (wasTracking && ClientRect().contains(TPoint{x, y})) Click();
}

void TSeCustomButton::KeyDown(WORD& key, TShiftState shift) {
    if (key == VK_SPACE && !shift.Contains(ssAlt)) SetState(se::kbsPressed);
    TSeCustomControl::KeyDown(key, shift);
}

void TSeCustomButton::KeyUp(WORD& key, TShiftState shift) {
    if (key == VK_SPACE && state_ == se::kbsPressed) {
        SetState(se::kbsNormal);
        Click();
        key = 0;
        return;
    }
    TSeCustomControl::KeyUp(key, shift);
}

void TSeCustomButton::CMDialogKey(TMessage& m) {
    const auto key = static_cast<int>(m.WParam);
    if (((key == VK_RETURN && (activeDefault_ || IsFocused())) || (key == VK_ESCAPE && cancel_)) && CanFocus()) {
        Click();
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TSeCustomButton::CMDialogChar(TMessage& m) {
    // The character after a single '&' in the caption focuses and clicks the button.
    char16_t accel = 0;
    for (size_t i = 0; i + 1 < caption_.size(); ++i)
        if (caption_[i] == u'&') {
            if (caption_[i + 1] != u'&') {
                accel = caption_[i + 1];
                break;
            }
            ++i;
        }
    const std::u16string typed = gfx::ansiToUtf16(std::string(1, static_cast<char>(m.WParam)));
    const auto upper = [](char16_t c) {
        const std::string a = gfx::utf16ToAnsi(std::u16string(1, c));
        const std::u16string u = gfx::ansiToUtf16(AnsiUpperCase(a));
        return u.empty() ? c : u[0];
    };
    if (accel && !typed.empty() && upper(accel) == upper(typed[0]) && CanFocus()) {
        SetFocus();
        Click();
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TSeCustomButton::CMFocusChanged(TMessage& m) {
    auto* focused = reinterpret_cast<TWinControl*>(m.LParam);
    const bool show = default_ && !dynamic_cast<TSeCustomButton*>(focused);
    if (show != activeDefault_) {
        activeDefault_ = show;
        Invalidate();
    }
    InheritedMessage(m);
}

void TSeCustomButton::CMEnabledChanged(TMessage& m) {
    InheritedMessage(m);
    if (!Enabled()) {
        tracking_ = false;
        state_ = se::kbsNormal;
    }
    Invalidate();
}
