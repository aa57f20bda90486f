#include "skin/SeBitmap.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/Picture.h"
#include "skin/SeHue.h"
#include "skin/SeSkinStreamIO.h"

QUIZ_CLASS_INFO(TseBitmap) {}

namespace {

// Every bitmap that has a context, by context handle: a draw onto a context finds the bitmap
// behind it here. Never destroyed, so bitmaps freed during static destruction can still leave it.
std::unordered_map<uint64_t, TseBitmap*>& registry() {
    static auto* map = new std::unordered_map<uint64_t, TseBitmap*>();
    return *map;
}

gfx::Rect toDevice(HDC dc, const gfx::Rect& r) {
    POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
    LPtoDP(dc, pts, 2);
    return {pts[0].x, pts[0].y, pts[1].x, pts[1].y};
}

// The bits of a 32-bit bottom-up section selected into `dc`, as a top-first view.
bool sectionView(HDC dc, se::PixelView& view) {
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap) return false;
    DIBSECTION ds;
    if (GetObject(bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds)) return false;
    if (ds.dsBm.bmBitsPixel != 32 || ds.dsBmih.biHeight <= 0 || !ds.dsBm.bmBits || ds.dsBm.bmWidthBytes % 4 != 0)
        return false;
    const ptrdiff_t stride = ds.dsBm.bmWidthBytes / 4;
    auto* base = static_cast<se::Pixel*>(ds.dsBm.bmBits);
    view = {base + (ds.dsBm.bmHeight - 1) * stride, ds.dsBm.bmWidth, ds.dsBm.bmHeight, -stride};
    return true;
}

}  // namespace

TseBitmap::TseBitmap() = default;

TseBitmap::~TseBitmap() {
    release();
}

void TseBitmap::release() {
    if (dc_) {
        registry().erase(dc_.v);
        if (oldBitmap_) SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
    }
    if (handle_) DeleteObject(handle_);
    dc_ = HDC();
    handle_ = HBITMAP();
    oldBitmap_ = HGDIOBJ();
    bits_ = nullptr;
    width_ = height_ = 0;
}

void TseBitmap::SetSize(int width, int height) {
    // The absolute value of INT_MIN does not exist; no section could hold it anyway.
    const int64_t w = width < 0 ? -int64_t{width} : width, h = height < 0 ? -int64_t{height} : height;
    if (w == 0 || h == 0 || (w == width_ && h == height_)) return;
    release();

    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = static_cast<LONG>(std::min<int64_t>(w, INT32_MAX));
    info.bmiHeader.biHeight = -static_cast<LONG>(std::min<int64_t>(h, INT32_MAX));
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP handle = w <= INT32_MAX && h <= INT32_MAX
                               ? CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                               : HBITMAP();
    if (!handle || !bits) throw Exception("Can't allocate the DIB handle");
    const HDC dc = CreateCompatibleDC(HDC());
    if (!dc) {
        DeleteObject(handle);
        throw Exception("Can't create compatible DC");
    }
    const HGDIOBJ old = SelectObject(dc, handle);
    if (!old) {
        DeleteDC(dc);
        DeleteObject(handle);
        throw Exception("Can't select an object into DC");
    }
    handle_ = handle;
    dc_ = dc;
    oldBitmap_ = old;
    bits_ = static_cast<se::Pixel*>(bits);
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    registry()[dc_.v] = this;
}

TseBitmap* TseBitmap::FromDC(HDC dc) {
    if (!dc) return nullptr;
    const auto it = registry().find(dc.v);
    return it == registry().end() ? nullptr : it->second;
}

se::DrawMode TseBitmap::Mode() const {
    if (hasPartialAlpha_) return se::DrawMode::Alpha;
    return hasKeyColor_ ? se::DrawMode::Key : se::DrawMode::Plain;
}

void TseBitmap::Fill(se::Pixel value) {
    std::fill_n(bits_, PixelCount(), value);
}

void TseBitmap::SetAlpha(uint8_t alpha) {
    SetAlpha(alpha, BoundsRect());
}

void TseBitmap::SetAlpha(uint8_t alpha, const gfx::Rect& rect) {
    const gfx::Rect r = rect.intersect(BoundsRect());
    const se::Pixel a = se::Pixel{alpha} << 24;
    for (int y = r.top; y < r.bottom; ++y) {
        se::Pixel* row = bits_ + static_cast<size_t>(y) * width_;
        for (int x = r.left; x < r.right; ++x) row[x] = (row[x] & 0x00FFFFFFu) | a;
    }
}

se::Pixel TseBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return bits_[static_cast<size_t>(y) * width_ + x];
}

void TseBitmap::SetPixel(int x, int y, se::Pixel value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    bits_[static_cast<size_t>(y) * width_ + x] = value;
}

void TseBitmap::ReplaceKeyColor(COLORREF c) {
    hasKeyColor_ = se::replaceKeyColor(bits_, PixelCount(), c);
}

void TseBitmap::UpdateAlphaFlag() {
    hasPartialAlpha_ = se::hasPartialAlpha(bits_, PixelCount());
}

void TseBitmap::FlipVertical() {
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bits_ + static_cast<size_t>(top) * width_, bits_ + static_cast<size_t>(top + 1) * width_,
                         bits_ + static_cast<size_t>(bottom) * width_);
}

void TseBitmap::ChangeHue(int delta) {
    const size_t n = PixelCount();
    for (size_t i = 0; i < n; ++i)
        if (se::alphaOf(bits_[i]) != 0) bits_[i] = se::RotateHue(bits_[i], delta);
}

void TseBitmap::DrawTo(HDC dc, int x, int y) {
    DrawTo(dc, x, y, BoundsRect());
}

void TseBitmap::DrawTo(HDC dc, int x, int y, const gfx::Rect& src) {
    StretchTo(dc, gfx::Rect::fromSize(x, y, src.width(), src.height()), src);
}

void TseBitmap::StretchTo(HDC dc, const gfx::Rect& dst, const gfx::Rect& src) {
    if (IsEmpty() || dst.empty() || src.empty() || !BoundsRect().contains(src)) return;
    drawOnto(dc, dst, src);
}

void TseBitmap::drawOnto(HDC dc, const gfx::Rect& dst, const gfx::Rect& src) {
    // Route 1: another skin bitmap.
    if (TseBitmap* target = FromDC(dc)) {
        StretchToBitmap(*target, toDevice(dc, dst), src);
        return;
    }
    // Route 2: the bits of a bottom-up 32-bit section.
    se::PixelView view;
    if (sectionView(dc, view)) {
        se::drawPixels(view, toDevice(dc, dst), View(), src, Mode());
        return;
    }
    // Route 3: through the drawing interface.
    switch (Mode()) {
        case se::DrawMode::Plain:
            StretchBlt(dc, dst.left, dst.top, dst.width(), dst.height(), dc_, src.left, src.top, src.width(),
                       src.height(), SRCCOPY);
            break;
        case se::DrawMode::Key:
            TransparentBlt(dc, dst.left, dst.top, dst.width(), dst.height(), dc_, src.left, src.top, src.width(),
                           src.height(), se::kKeyColor);
            break;
        case se::DrawMode::Alpha: {
            // Only the part the context can show is copied out and back.
            RECT box;
            if (GetClipBox(dc, &box) == ERROR) return;
            const gfx::Rect c = dst.intersect(box);
            if (c.empty()) return;
            TseBitmap temp;
            temp.SetSize(c.width(), c.height());
            BitBlt(temp.dc_, 0, 0, c.width(), c.height(), dc, c.left, c.top, SRCCOPY);
            StretchToBitmap(temp, dst.offset(-c.left, -c.top), src);
            BitBlt(dc, c.left, c.top, c.width(), c.height(), temp.dc_, 0, 0, SRCCOPY);
            break;
        }
    }
}

void TseBitmap::TileTo(HDC dc, const gfx::Rect& dst, const gfx::Rect& src) {
    if (IsEmpty() || dst.empty() || src.empty()) return;
    const int sw = src.width(), sh = src.height();
    for (int top = dst.top; top < dst.bottom; top += sh) {
        for (int left = dst.left; left < dst.right; left += sw) {
            const gfx::Rect tile = gfx::Rect::fromSize(left, top, sw, sh).intersect(dst);
            if (tile.empty()) continue;
            DrawTo(dc, tile.left, tile.top, gfx::Rect::fromSize(src.left, src.top, tile.width(), tile.height()));
        }
    }
}

void TseBitmap::DrawTo(TCanvas* canvas, int x, int y) {
    if (canvas) DrawTo(canvas->Handle(), x, y);
}

void TseBitmap::DrawTo(TCanvas* canvas, int x, int y, const gfx::Rect& src) {
    if (canvas) DrawTo(canvas->Handle(), x, y, src);
}

void TseBitmap::StretchTo(TCanvas* canvas, const gfx::Rect& dst, const gfx::Rect& src) {
    if (canvas) StretchTo(canvas->Handle(), dst, src);
}

void TseBitmap::TileTo(TCanvas* canvas, const gfx::Rect& dst, const gfx::Rect& src) {
    if (canvas) TileTo(canvas->Handle(), dst, src);
}

void TseBitmap::DrawToBitmap(TseBitmap& target, int x, int y) {
    DrawToBitmap(target, x, y, BoundsRect());
}

void TseBitmap::DrawToBitmap(TseBitmap& target, int x, int y, const gfx::Rect& src) {
    StretchToBitmap(target, gfx::Rect::fromSize(x, y, src.width(), src.height()), src);
}

void TseBitmap::StretchToBitmap(TseBitmap& target, const gfx::Rect& dst, const gfx::Rect& src) {
    if (IsEmpty() || target.IsEmpty()) return;
    se::drawPixels(target.View(), dst, View(), src, Mode());
}

void TseBitmap::MergeUnder(const TseBitmap& source, int x, int y, const gfx::Rect& src) {
    if (IsEmpty() || source.IsEmpty()) return;
    gfx::Rect s = src;
    // Negative corners move to 0 and the target position with them.
    if (s.left < 0) {
        x -= s.left;
        s.left = 0;
    }
    if (s.top < 0) {
        y -= s.top;
        s.top = 0;
    }
    s = s.intersect(source.BoundsRect());
    if (s.empty()) return;
    const se::AlphaBlender& blend = se::currentAlphaBlender();
    for (int sy = s.top; sy < s.bottom; ++sy) {
        const int ty = y + (sy - s.top);
        if (ty < 0 || ty >= height_) continue;
        const se::Pixel* in = source.bits_ + static_cast<size_t>(sy) * source.width_;
        se::Pixel* out = bits_ + static_cast<size_t>(ty) * width_;
        for (int sx = s.left; sx < s.right; ++sx) {
            const int tx = x + (sx - s.left);
            if (tx < 0 || tx >= width_) continue;
            const uint8_t a = se::alphaOf(out[tx]);
            if (a == 0)
                out[tx] = in[sx];
            else if (a < 255)
                out[tx] = blend.pixel(out[tx], in[sx]);
        }
    }
}

void TseBitmap::TintRect(const gfx::Rect& rect, se::Pixel color) {
    const gfx::Rect r = rect.intersect(BoundsRect());
    if (r.empty()) return;
    const se::AlphaBlender& blend = se::currentAlphaBlender();
    for (int y = r.top; y < r.bottom; ++y) {
        se::Pixel* row = bits_ + static_cast<size_t>(y) * width_;
        if (hasPartialAlpha_)
            for (int x = r.left; x < r.right; ++x) row[x] = blend.pixel(color, row[x]);
        else
            std::fill(row + r.left, row + r.right, color);
    }
}

HRGN TseBitmap::CreateRegion(int x, int y) const {
    if (IsEmpty()) return HRGN();
    // One buffer for every call; it grows when a bitmap has more runs than it has held so far.
    thread_local std::vector<gfx::Rect> runs;
    runs.clear();
    runs.reserve(5001);
    se::collectOpaqueRuns(View(), x, y, runs);
    thread_local std::vector<uint8_t> data;
    data.assign(sizeof(RGNDATAHEADER) + runs.size() * sizeof(gfx::Rect), 0);
    RGNDATAHEADER header;
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(runs.size());
    header.nRgnSize = 0;
    header.rcBound = BoundsRect();
    std::memcpy(data.data(), &header, sizeof header);
    if (!runs.empty()) std::memcpy(data.data() + sizeof header, runs.data(), runs.size() * sizeof(gfx::Rect));
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

void TseBitmap::Assign(TPersistent* source) {
    if (auto* picture = dynamic_cast<TPicture*>(source)) source = picture->Graphic();
    if (auto* other = dynamic_cast<TseBitmap*>(source)) {
        if (other == this || other->IsEmpty()) return;
        SetSize(other->width_, other->height_);
        std::memcpy(bits_, other->bits_, PixelCount() * sizeof(se::Pixel));
        SetAlpha(255);
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        AssignFromDC(bitmap->Canvas()->Handle(), bitmap->Width(), bitmap->Height());
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        AssignFromDrawing(graphic->Width(), graphic->Height(), [&](HDC dc, const RECT& rect) {
            TCanvas canvas;
            canvas.SetHandle(dc);
            canvas.StretchDraw(rect, graphic);
            canvas.SetHandle(HDC());
        });
        return;
    }
    TPersistent::Assign(source);
}

void TseBitmap::AssignTo(TPersistent* dest) {
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
        bitmap->SetPixelFormat(pf32bit);
        bitmap->SetSize(width_, height_);
        if (!IsEmpty()) DrawTo(bitmap->Canvas()->Handle(), 0, 0);
        return;
    }
    if (dynamic_cast<TGraphic*>(dest) || dynamic_cast<TPicture*>(dest)) {
        TOwned<TBitmap> temp(new TBitmap());
        AssignTo(temp.get());
        dest->Assign(temp.get());
        return;
    }
    TPersistent::AssignTo(dest);
}

void TseBitmap::AssignFromDC(HDC dc, int width, int height) {
    SetSize(width, height);
    if (IsEmpty()) return;
    BitBlt(dc_, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
    SetAlpha(255);
}

void TseBitmap::AssignFromDrawing(int width, int height, const std::function<void(HDC dc, const RECT& rect)>& draw) {
    TseBitmap temp;
    temp.SetSize(width, height);
    if (temp.IsEmpty()) return;
    constexpr se::Pixel kMagentaPixel = 0x00FF00FF;
    temp.Fill(kMagentaPixel);
    draw(temp.dc_, temp.BoundsRect());
    SetSize(width, height);
    const size_t n = PixelCount();
    for (size_t i = 0; i < n; ++i)
        if ((temp.bits_[i] & 0x00FFFFFFu) != kMagentaPixel) bits_[i] = temp.bits_[i];
    SetAlpha(255);
}

void TseBitmap::LoadFromStream(TStream& stream) {
    ReadBitmapRecord(stream, *this);
}

void TseBitmap::SaveToStream(TStream& stream) const {
    WriteBitmapRecord(stream, *this);
}
