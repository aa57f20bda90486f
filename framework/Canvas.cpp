#include "framework/Canvas.h"

#include <algorithm>
#include <cmath>

#include "framework/ClassBuilder.h"
#include "framework/Graphic.h"

QUIZ_CLASS_INFO(TCanvas) {}

TCanvas::TCanvas() : font_(new TFont), pen_(new TPen), brush_(new TBrush) {
    font_->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
    pen_->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
    brush_->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
}

TCanvas::~TCanvas() {
    SetHandle(HDC());
}

HDC TCanvas::Handle() {
    if (!handle_) CreateHandle();
    return handle_;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == handle_) return;
    DeselectHandles();
    handle_ = dc;
    state_ = dc ? static_cast<unsigned>(csHandleValid) : 0u;
}

void TCanvas::DeselectHandles() {
    if (handle_ && (state_ & (csFontValid | csPenValid | csBrushValid)) && gfx::Gdi::instance().dc(handle_)) {
        SelectObject(handle_, GetStockObject(BLACK_PEN));
        SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
        SelectObject(handle_, GetStockObject(SYSTEM_FONT));
    }
    state_ &= ~(csFontValid | csPenValid | csBrushValid);
}

void TCanvas::RequiredState(unsigned states) {
    const unsigned needed = states & ~state_;
    if (!needed) return;
    if (needed & csHandleValid) {
        CreateHandle();
        if (!handle_) throw EInvalidOperation("Canvas does not allow drawing");
        state_ |= csHandleValid;
    }
    if (needed & csFontValid) {
        SelectObject(handle_, font_->Handle());
        SetTextColor(handle_, ColorToRGB(font_->Color()));
        state_ |= csFontValid;
    }
    if (needed & csPenValid) {
        SelectObject(handle_, pen_->Handle());
        SetROP2(handle_, pen_->Rop2());
        state_ |= csPenValid;
    }
    if (needed & csBrushValid) {
        SelectObject(handle_, brush_->Handle());
        if (brush_->Style() == bsSolid && !brush_->Bitmap()) {
            SetBkColor(handle_, ColorToRGB(brush_->Color()));
            SetBkMode(handle_, OPAQUE);
        } else {
            // Hatches keep their gaps: the background shows through them.
            SetBkColor(handle_, ~ColorToRGB(brush_->Color()) & 0xFFFFFF);
            SetBkMode(handle_, TRANSPARENT);
        }
        state_ |= csBrushValid;
    }
}

void TCanvas::FontChanged(TObject*) {
    if (state_ & csFontValid) {
        state_ &= ~csFontValid;
        if (handle_ && gfx::Gdi::instance().dc(handle_)) SelectObject(handle_, GetStockObject(SYSTEM_FONT));
    }
}

void TCanvas::PenChanged(TObject*) {
    if (state_ & csPenValid) {
        state_ &= ~csPenValid;
        if (handle_ && gfx::Gdi::instance().dc(handle_)) SelectObject(handle_, GetStockObject(BLACK_PEN));
    }
}

void TCanvas::BrushChanged(TObject*) {
    if (state_ & csBrushValid) {
        state_ &= ~csBrushValid;
        if (handle_ && gfx::Gdi::instance().dc(handle_)) SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
    }
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

TPoint TCanvas::PenPos() {
    RequiredState(csHandleValid);
    POINT p;
    GetCurrentPositionEx(handle_, &p);
    return p;
}

TRect TCanvas::ClipRect() {
    RequiredState(csHandleValid);
    RECT r;
    GetClipBox(handle_, &r);
    return r;
}

TColor TCanvas::Pixels(int x, int y) {
    RequiredState(csHandleValid);
    return GetPixel(handle_, x, y);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Changing();
    RequiredState(csHandleValid | csPenValid);
    SetPixel(handle_, x, y, ColorToRGB(color));
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    RequiredState(csHandleValid);
    MoveToEx(handle_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::LineTo(handle_, x, y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    ::Polyline(handle_, points.data(), static_cast<int>(points.size()));
    Changed();
}

// Fills the inside of a closed outline (even-odd rule) row by row with the brush, sampling each
// row at its middle, so a shape drawn from its corner points covers the pixels inside its edges.
void TCanvas::fillSpans(const std::vector<TPoint>& pts) {
    if (pts.size() < 3 || brush_->Style() == bsClear) return;
    int minY = pts[0].y, maxY = pts[0].y;
    for (const TPoint& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const TRect clip = ClipRect();
    minY = std::max(minY, clip.top);
    maxY = std::min(maxY, clip.bottom);
    const HBRUSH brush = brush_->Handle();
    std::vector<double> xs;
    for (int y = minY; y < maxY; ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.y <= sy) == (b.y <= sy)) continue;
            xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
            const int x1 = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
            if (x1 <= x0) continue;
            RECT span{x0, y, x1, y + 1};
            ::FillRect(handle_, &span, brush);
        }
    }
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    fillSpans(points);
    if (pen_->Style() != psClear) {
        std::vector<TPoint> closed = points;
        closed.push_back(points.front());
        ::Polyline(handle_, closed.data(), static_cast<int>(closed.size()));
    }
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Changing();
    RequiredState(csHandleValid | csBrushValid | csPenValid);
    ::Rectangle(handle_, left, top, right, bottom);
    Changed();
}

namespace {

// The outline of an ellipse inscribed in [l, r) x [t, b), as a closed polygon through pixel
// centres, walked clockwise from the top.
std::vector<TPoint> ellipsePoints(double cx, double cy, double rx, double ry, double fromDeg, double toDeg,
                                  std::vector<TPoint>& out) {
    const int steps = std::max(8, static_cast<int>((rx + ry) * (toDeg - fromDeg) / 90.0));
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * 3.14159265358979323846 / 180.0;
        const TPoint p{static_cast<int>(std::lround(cx + rx * std::cos(a))),
                       static_cast<int>(std::lround(cy + ry * std::sin(a)))};
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    }
    return out;
}

}  // namespace

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 2 || bottom - top < 2) return;
    // Corner points of the fill lie on pixel edges; the outline runs through pixel centres.
    std::vector<TPoint> fill, outline;
    ellipsePoints((left + right) / 2.0, (top + bottom) / 2.0, (right - left) / 2.0, (bottom - top) / 2.0, 0, 360, fill);
    ellipsePoints((left + right - 1) / 2.0, (top + bottom - 1) / 2.0, (right - left - 1) / 2.0,
                  (bottom - top - 1) / 2.0, 0, 360, outline);
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    fillSpans(fill);
    if (pen_->Style() != psClear) {
        outline.push_back(outline.front());
        ::Polyline(handle_, outline.data(), static_cast<int>(outline.size()));
    }
    Changed();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cw, int ch) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const double rx = std::min(cw, right - left) / 2.0, ry = std::min(ch, bottom - top) / 2.0;
    if (rx < 1 || ry < 1) {
        Rectangle(left, top, right, bottom);
        return;
    }
    auto corners = [&](double l, double t, double r, double b) {
        std::vector<TPoint> pts;
        ellipsePoints(r - rx, t + ry, rx, ry, 270, 360, pts);
        ellipsePoints(r - rx, b - ry, rx, ry, 0, 90, pts);
        ellipsePoints(l + rx, b - ry, rx, ry, 90, 180, pts);
        ellipsePoints(l + rx, t + ry, rx, ry, 180, 270, pts);
        return pts;
    };
    std::vector<TPoint> fill = corners(left, top, right, bottom);
    std::vector<TPoint> outline = corners(left, top, right - 1, bottom - 1);
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    fillSpans(fill);
    if (pen_->Style() != psClear) {
        outline.push_back(outline.front());
        ::Polyline(handle_, outline.data(), static_cast<int>(outline.size()));
    }
    Changed();
}

void TCanvas::FillRect(const TRect& r) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    RECT rr = r;
    ::FillRect(handle_, &rr, brush_->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& r) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    RECT rr = r;
    ::FrameRect(handle_, &rr, brush_->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    RECT rr = r;
    ::DrawFocusRect(handle_, &rr);
    Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    ExtTextOutA(handle_, x, y, TextFlags, nullptr, text.data(), static_cast<unsigned>(text.size()), nullptr);
    MoveToEx(handle_, x + TextWidth(text), y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    unsigned options = ETO_CLIPPED | TextFlags;
    if (brush_->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOutA(handle_, x, y, options, &r, text.data(), static_cast<unsigned>(text.size()), nullptr);
    Changed();
}

int TCanvas::DrawText(TRect& r, std::string_view text, unsigned format) {
    const bool measure = (format & DT_CALCRECT) != 0;
    if (!measure) Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    const int h = DrawTextA(handle_, text.data(), static_cast<int>(text.size()), &r, format | TextFlags);
    if (!measure) Changed();
    return h;
}

TSize TCanvas::TextExtent(std::string_view text) {
    RequiredState(csHandleValid | csFontValid);
    TSize size;
    GetTextExtentPoint32A(handle_, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState(csHandleValid);
    graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState(csHandleValid);
    graphic->Draw(this, r);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source) {
    if (!canvas) return;
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    canvas->RequiredState(csHandleValid | csBrushValid);
    StretchBlt(handle_, dest.left, dest.top, dest.width(), dest.height(), canvas->Handle(), source.left, source.top,
               source.width(), source.height(), copyMode_);
    Changed();
}
