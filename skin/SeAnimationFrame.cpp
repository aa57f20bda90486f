// One frame of a window animation (see SeAnimationFrame.h).
#include "skin/SeAnimationFrame.h"

#include <algorithm>

#include "skin/SeAlphaBlend.h"
#include "skin/SeBitmap.h"
#include "skin/SeEffectProcs.h"
#include "skin/SePixelDraw.h"

namespace se {

namespace {

// Offset maps address cells with 16-bit numbers and move them by up to a whole map.
constexpr int kMaxMapCells = 16383;

bool turnsSides(TseRotation r) {
    return r == krRotate90 || r == krRotate270;
}

}  // namespace

TseFrameComposer::TseFrameComposer(const TseAnimationRec& Settings, const TseProcItem* Item, const TseBitmap& Window)
    : settings_(Settings),
      item_(Item),
      window_(Window),
      rotation_(Settings.Rotation()),
      res_(std::clamp(Settings.Resolution(), 1, 10)),
      tiles_(std::clamp(Settings.TileCount(), 1, 20)) {
    w_ = Window.Width() / res_ / tiles_ + 1;
    h_ = Window.Height() / res_ / tiles_ + 1;
    bw_ = turnsSides(rotation_) ? h_ : w_;
    bh_ = turnsSides(rotation_) ? w_ : h_;
    const size_t cells = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    const int kind = item_ ? item_->Kind : ekMask;
    if (kind == ekOffsetMap) {
        map_.resize(cells);
    } else if (kind == ekMask) {
        mask_.resize(cells);
        if (rotation_ != krNone) turned_.resize(cells);
    }
    if (!item_) {
        // The wipe map, stretched to the buffer once for the whole animation.
        gray_.assign(cells, 0);
        TBitmap* map = Settings.Bitmap();
        if (map && !map->Empty()) {
            TseBitmap source;
            source.Assign(map);
            const int sw = source.Width(), sh = source.Height();
            for (int v = 0; v < bh_; ++v) {
                const int sy = stretchSource(0, sh, bh_, v);
                for (int u = 0; u < bw_; ++u)
                    gray_[static_cast<size_t>(v) * bw_ + u] = blueOf(source.GetPixel(stretchSource(0, sw, bw_, u), sy));
            }
        }
    }
    row_.resize(static_cast<size_t>(std::max(0, Window.Width())));
    cellOfColumn_.resize(row_.size());
    for (size_t px = 0; px < cellOfColumn_.size(); ++px)
        cellOfColumn_[px] = static_cast<int>((px % static_cast<size_t>(w_ * res_)) / static_cast<size_t>(res_));
}

void TseFrameComposer::toBuffer(int x, int y, int& u, int& v) const {
    u = x, v = y;
    switch (rotation_) {
        case krNone:
            break;
        case krRotate90:
            u = h_ - 1 - y, v = x;
            break;
        case krRotate180:
            u = w_ - 1 - x, v = h_ - 1 - y;
            break;
        case krRotate270:
            u = y, v = w_ - 1 - x;
            break;
    }
}

void TseFrameComposer::fromBuffer(int u, int v, int& x, int& y) const {
    x = u, y = v;
    switch (rotation_) {
        case krNone:
            break;
        case krRotate90:
            x = v, y = h_ - 1 - u;
            break;
        case krRotate180:
            x = w_ - 1 - u, y = h_ - 1 - v;
            break;
        case krRotate270:
            x = w_ - 1 - v, y = u;
            break;
    }
}

void TseFrameComposer::Compose(TseBitmap& Work, int P) {
    P = std::clamp(P, 0, 100);
    if (Work.IsEmpty() || window_.IsEmpty()) return;
    const int kind = item_ ? item_->Kind : ekMask;
    if (kind == ekDirect) {
        if (auto* proc = std::get_if<TseDirectProc>(&item_->Proc)) (*proc)(Work, window_, settings_, P);
    } else if (kind == ekOffsetMap) {
        if (w_ > kMaxMapCells || h_ > kMaxMapCells) return;
        fillMap(P);
        applyMap(Work);
    } else {
        fillMask(P);
        applyMask(Work);
    }
}

void TseFrameComposer::fillMask(int P) {
    std::vector<uint8_t>& target = rotation_ == krNone ? mask_ : turned_;
    std::fill(target.begin(), target.end(), 0);
    if (!item_)
        BitmapWipeMask(target.data(), gray_.data(), bw_, bh_, P);
    else if (auto* proc = std::get_if<TseMaskProc>(&item_->Proc))
        (*proc)(target.data(), bw_, bh_, P);
    if (rotation_ == krNone) return;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int u, v;
            toBuffer(x, y, u, v);
            mask_[static_cast<size_t>(y) * w_ + x] = turned_[static_cast<size_t>(v) * bw_ + u];
        }
}

void TseFrameComposer::fillMap(int P) {
    std::fill(map_.begin(), map_.end(), TseOffsetCell{0, 0});
    if (auto* proc = std::get_if<TseOffsetProc>(&item_->Proc)) (*proc)(map_.data(), bw_, bh_, P);
}

void TseFrameComposer::applyMask(TseBitmap& Work) {
    const int width = std::min(window_.Width(), Work.Width());
    const int height = std::min(window_.Height(), Work.Height());
    const int pitchY = h_ * res_;
    const AlphaBlender& blender = currentAlphaBlender();
    const PixelView win = window_.View(), work = Work.View();
    for (int py = 0; py < height; ++py) {
        const uint8_t* maskRow = mask_.data() + static_cast<size_t>((py % pitchY) / res_) * w_;
        const Pixel* src = win.row(py);
        for (int px = 0; px < width; ++px) {
            const Pixel p = src[px];
            const uint32_t a = isKey(p) ? 0 : maskRow[cellOfColumn_[px]];
            row_[px] = (p & 0x00FFFFFFu) | (a << 24);
        }
        blender.row(work.row(py), row_.data(), static_cast<size_t>(width));
    }
}

void TseFrameComposer::applyMap(TseBitmap& Work) {
    const int width = std::min(window_.Width(), Work.Width());
    const int height = std::min(window_.Height(), Work.Height());
    const int pitchX = w_ * res_, pitchY = h_ * res_;
    const AlphaBlender& blender = currentAlphaBlender();
    const PixelView win = window_.View(), work = Work.View();
    for (int ty = 0; ty < height; ty += pitchY)
        for (int tx = 0; tx < width; tx += pitchX)
            for (int cy = 0; cy < h_; ++cy)
                for (int cx = 0; cx < w_; ++cx) {
                    int u, v;
                    toBuffer(cx, cy, u, v);
                    const TseOffsetCell& cell = map_[static_cast<size_t>(v) * bw_ + u];
                    const uint8_t a = cell.Alpha();
                    if (a == 0) continue;
                    int sx, sy;
                    fromBuffer(cell.Column(), cell.Row(), sx, sy);
                    for (int j = 0; j < res_; ++j) {
                        const int dy = ty + cy * res_ + j, oy = sy * res_ + j;
                        if (dy >= height || oy < 0 || oy >= pitchY || ty + oy >= height) continue;
                        Pixel* out = work.row(dy);
                        const Pixel* in = win.row(ty + oy);
                        for (int i = 0; i < res_; ++i) {
                            const int dx = tx + cx * res_ + i, ox = sx * res_ + i;
                            if (dx >= width || ox < 0 || ox >= pitchX || tx + ox >= width) continue;
                            const Pixel p = in[tx + ox];
                            if (isKey(p)) continue;
                            out[dx] = a == 255 ? p : blender.pixel((p & 0x00FFFFFFu) | (Pixel{a} << 24), out[dx]);
                        }
                    }
                }
}

}  // namespace se
