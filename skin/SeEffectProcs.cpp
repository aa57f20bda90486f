// The built-in window animation effects.
//
// Mask effects are a shape and an edge. A shape gives every cell the progress d (0..1) at which it
// joins the shape, and a span in cells that sets how wide a soft edge is; the edge turns that into
// an opacity: Slide 255 inside, Fade P * 255 / 100 inside, Smooth a band that fades out over
// 1.5 spans ahead of the shape and reaches 255 everywhere at P = 100. Every shape is empty at
// P = 0 and whole at P = 100.
#include "skin/SeEffectProcs.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "framework/MathUtils.h"
#include "framework/Random.h"
#include "skin/SeBitmap.h"
#include "skin/SePixelDraw.h"

namespace se {

namespace {

enum class Edge { Slide, Fade, Smooth };

bool reached(double d, int P) {
    return P >= 100 || d * 100.0 <= P + 1e-9;
}

uint8_t clampByte(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// The soft edge of SmoothDown, with e the cell's distance from where the shape starts and
// span + 1 the extent (the mask height for SmoothDown): N = round(1.5 * extent) * P / 100 cells,
// cell e (0..N) at round(2P - e * 2P / N) percent, 255 once that passes 100 %.
class SmoothEdge {
public:
    SmoothEdge(double span, int P) : P_(P), n_(static_cast<int>(Round(1.5 * (span + 1)) * P / 100)) {}
    uint8_t level(double e) const {
        if (P_ >= 100) return 255;
        int v;
        if (n_ <= 0) {
            // No band yet: only where the shape starts.
            if (e > 1e-9) return 0;
            v = 2 * P_;
        } else {
            if (e > n_) return 0;
            // Halves to even, as Round does.
            v = static_cast<int>(std::nearbyint(2.0 * P_ - e * 2.0 * P_ / n_));
        }
        const int o = v * 255 / 100;
        return o >= 256 ? 255 : clampByte(o);
    }

private:
    int P_;
    int n_;
};

double unit(int i, int n) {
    return n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
}
// Distance of cell i from the centre line of n cells, 0 on it and below 1 at the edges.
double fromCentre(int i, int n) {
    return n > 0 ? std::abs(2.0 * i - (n - 1)) / n : 0.0;
}

// ---- Shapes --------------------------------------------------------------------------------------

struct Down {
    static double d(int, int y, int, int H) { return unit(y, H); }
    static double span(int, int H) { return H - 1; }
};
struct In {
    static double d(int, int y, int, int H) {
        const int s = H / 2;
        return s > 0 ? std::min(y, H - 1 - y) / static_cast<double>(s) : 0.0;
    }
    static double span(int, int H) { return H / 2; }
};
struct Out {
    static double d(int, int y, int, int H) {
        const int s = H / 2;
        return s > 0 ? std::abs(2 * y - (H - 1)) / 2.0 / s : 0.0;
    }
    static double span(int, int H) { return H / 2; }
};
struct CrossOut {
    static double d(int x, int y, int W, int H) { return std::min(fromCentre(x, W), fromCentre(y, H)); }
    static double span(int W, int H) { return std::max(W, H) / 2; }
};
struct CrossIn {
    static double d(int x, int y, int W, int H) { return 1.0 - std::min(fromCentre(x, W), fromCentre(y, H)); }
    static double span(int W, int H) { return std::max(W, H) / 2; }
};
struct RectOut {
    static double d(int x, int y, int W, int H) { return std::max(fromCentre(x, W), fromCentre(y, H)); }
    static double span(int W, int H) { return std::max(W, H) / 2; }
};
struct RectIn {
    static double d(int x, int y, int W, int H) { return 1.0 - std::max(fromCentre(x, W), fromCentre(y, H)); }
    static double span(int W, int H) { return std::max(W, H) / 2; }
};
// The triangle at the top-left whose far side runs from (2 (W - 1) P / 100, 0) to
// (0, 2 (H - 1) P / 100).
struct Diagonal {
    static double d(int x, int y, int W, int H) { return (unit(x, W) + unit(y, H)) / 2; }
    static double span(int W, int H) { return (W + H) / 2; }
};
// Two such triangles from the bottom-left and the top-right corners; they meet at P = 50.
struct DiagonalIn {
    static double d(int x, int y, int W, int H) {
        const double u = unit(x, W), v = unit(y, H);
        return std::min((u + 1 - v) / 2, (1 - u + v) / 2);
    }
    static double span(int W, int H) { return (W + H) / 2; }
};
// A band along the diagonal from the top-left to the bottom-right corner, widening to both sides.
struct DiagonalOut {
    static double d(int x, int y, int W, int H) { return std::abs(unit(x, W) - unit(y, H)); }
    static double span(int W, int H) { return (W + H) / 2; }
};
// Cell distances are small: the plain square root is exact enough and far quicker than hypot.
double length(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}
double halfDiagonal(int W, int H) {
    return length(W, H) / 2;
}
// A disc around the centre whose radius is P % of half the diagonal.
struct CircleOut {
    static double d(int x, int y, int W, int H) {
        return std::min(1.0, length(x + 0.5 - W / 2.0, y + 0.5 - H / 2.0) / halfDiagonal(W, H));
    }
    static double span(int W, int H) { return halfDiagonal(W, H); }
};
// The outside of a shrinking disc.
struct CircleIn {
    static double d(int x, int y, int W, int H) { return 1.0 - CircleOut::d(x, y, W, H); }
    static double span(int W, int H) { return halfDiagonal(W, H); }
};
// Four discs growing from the corners.
struct Circle {
    static double d(int x, int y, int W, int H) {
        const double cx = x + 0.5, cy = y + 0.5;
        const double r = std::min({length(cx, cy), length(W - cx, cy), length(cx, H - cy), length(W - cx, H - cy)});
        return std::min(1.0, r / halfDiagonal(W, H));
    }
    static double span(int W, int H) { return halfDiagonal(W, H); }
};
struct DiamondOut {
    static double d(int x, int y, int W, int H) {
        const double dx = std::abs(x + 0.5 - W / 2.0) / (W / 2.0);
        const double dy = std::abs(y + 0.5 - H / 2.0) / (H / 2.0);
        return std::min(1.0, (dx + dy) / 2);
    }
    static double span(int W, int H) { return (W + H) / 2; }
};
struct DiamondIn {
    static double d(int x, int y, int W, int H) { return 1.0 - DiamondOut::d(x, y, W, H); }
    static double span(int W, int H) { return (W + H) / 2; }
};
// Lines fanned from the lower-left corner to the top edge (left to right) and then to the right
// edge (top to bottom): a cell joins with the line that passes through it.
struct Rotate {
    static double d(int x, int y, int W, int H) {
        const double total = W + H - 2;
        if (total <= 0) return 0.0;
        const double dx = x, dy = (H - 1) - y;
        if (dx == 0) return 0.0;
        if (dy == 0) return 1.0;
        const double top = dx * (H - 1) / dy;
        double index;
        if (top <= W - 1)
            index = top;
        else
            index = (W - 1) + (H - 1) - dy * (W - 1) / dx;
        return std::clamp(index / total, 0.0, 1.0);
    }
    static double span(int W, int H) { return W + H; }
};

template <class Shape, Edge E>
void shapeMask(uint8_t* Mask, int W, int H, int P) {
    if (P <= 0 || W <= 0 || H <= 0) return;
    const double span = Shape::span(W, H);
    const SmoothEdge smooth(span, P);
    const uint8_t fade = clampByte(P * 255 / 100);
    for (int y = 0; y < H; ++y) {
        uint8_t* row = Mask + static_cast<size_t>(y) * W;
        for (int x = 0; x < W; ++x) {
            const double d = Shape::d(x, y, W, H);
            if constexpr (E == Edge::Smooth) {
                row[x] = smooth.level(d * span);
            } else if (reached(d, P)) {
                row[x] = E == Edge::Slide ? 255 : fade;
            }
        }
    }
}

void fadeMask(uint8_t* Mask, int W, int H, int P) {
    if (P <= 0 || W <= 0 || H <= 0) return;
    std::fill_n(Mask, static_cast<size_t>(W) * H, clampByte(static_cast<int>(Round(P / 100.0 * 255.0))));
}

// The cells 0 .. n-1 in the order the shared generator, seeded with W * H, shuffles them, so that
// every frame grows the same set.
const std::vector<int>& shuffled(int n, int seed) {
    static std::vector<int> order;
    order.resize(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    RandSeed = seed;
    for (int i = n - 1; i > 0; --i) std::swap(order[i], order[Random(i + 1)]);
    return order;
}

void pixelCells(uint8_t* Mask, int W, int H, int P, uint8_t level) {
    if (P <= 0 || W <= 0 || H <= 0) return;
    const int n = W * H;
    const int count = static_cast<int>(Round(static_cast<double>(n) * P / 100.0));
    const std::vector<int>& order = shuffled(n, n);
    for (int i = 0; i < count && i < n; ++i) Mask[order[i]] = level;
}

void pixelMask(uint8_t* Mask, int W, int H, int P) {
    pixelCells(Mask, W, H, P, 255);
}
void pixelFadeMask(uint8_t* Mask, int W, int H, int P) {
    pixelCells(Mask, W, H, P, clampByte(static_cast<int>(Round(P * 255 / 100.0))));
}
// Whole rows in a shuffled order.
void pixelLineMask(uint8_t* Mask, int W, int H, int P) {
    if (P <= 0 || W <= 0 || H <= 0) return;
    const int count = static_cast<int>(Round(static_cast<double>(H) * P / 100.0));
    const std::vector<int>& order = shuffled(H, W * H);
    for (int i = 0; i < count && i < H; ++i) std::fill_n(Mask + static_cast<size_t>(order[i]) * W, W, 255);
}

// Each column runs down from the top after its own delay of 0..79 rows; neighbouring delays are
// smoothed so the front looks like a flowing stream.
void streamMask(uint8_t* Mask, int W, int H, int P) {
    if (P <= 0 || W <= 0 || H <= 0) return;
    std::vector<int> delay(static_cast<size_t>(W));
    RandSeed = W * H;
    for (int& v : delay) v = Random(80);
    std::vector<int> next(delay.size());
    for (int pass = 0; pass < 8; ++pass) {
        for (int x = 0; x < W; ++x) {
            const int l = delay[std::max(0, x - 1)], r = delay[std::min(W - 1, x + 1)];
            next[x] = (l + 2 * delay[x] + r) / 4;
        }
        delay.swap(next);
    }
    const int progress = (H + 79) * P / 100 + 1;
    for (int x = 0; x < W; ++x) {
        const int rows = std::clamp(progress - delay[x], 0, H);
        for (int y = 0; y < rows; ++y) Mask[static_cast<size_t>(y) * W + x] = 255;
    }
}

const std::array<uint8_t, 512>& sineTable() {
    static const std::array<uint8_t, 512> table = [] {
        std::array<uint8_t, 512> t{};
        for (int i = 0; i < 512; ++i) t[i] = static_cast<uint8_t>(Round(127.5 + 127.5 * std::sin(2 * M_PI * i / 512)));
        return t;
    }();
    return table;
}

// A sine-and-cosine plasma (0..255 per cell) that the rising level burns through.
void plasmaMask(uint8_t* Mask, int W, int H, int P) {
    if (P <= 0 || W <= 0 || H <= 0) return;
    const auto& s = sineTable();
    const int level = 2 * P * 255 / 100;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int v = (s[(x * 8) & 511] + s[(y * 8 + 128) & 511] + s[((x + y) * 5) & 511] +
                           s[(std::abs(x - y) * 3 + 128) & 511]) /
                          4;
            Mask[static_cast<size_t>(y) * W + x] = clampByte(level - v);
        }
}

// ---- Offset maps ---------------------------------------------------------------------------------

// Even rows come in from the right, odd rows from the left.
void interlaceMap(TseOffsetCell* Map, int W, int H, int P) {
    const int shift = (100 - P) * W / 100;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) Map[static_cast<size_t>(y) * W + x].Set(255, y % 2 == 0 ? x + shift : x - shift, y);
}

// The window moves in from the top-left corner.
void cornerMap(TseOffsetCell* Map, int W, int H, int P) {
    const int dx = W - W * P / 100, dy = H - H * P / 100;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) Map[static_cast<size_t>(y) * W + x].Set(255, x + dx, y + dy);
}

// ---- Direct effects ------------------------------------------------------------------------------

// Where the window stands at P: coming in from the left, bottom, right or top.
void windowOffset(const TseBitmap& Work, TseRotation rotation, int P, int& dx, int& dy) {
    const int w = Work.Width(), h = Work.Height();
    dx = dy = 0;
    switch (rotation) {
        case krNone:
            dx = w * P / 100 - w;
            break;
        case krRotate90:
            dy = h - h * P / 100;
            break;
        case krRotate180:
            dx = w - w * P / 100;
            break;
        case krRotate270:
            dy = h * P / 100 - h;
            break;
    }
}

void drawAt(TseBitmap& target, const TseBitmap& source, int dx, int dy, DrawMode mode) {
    const gfx::Rect s = source.BoundsRect();
    drawPixels(target.View(), {dx, dy, dx + s.width(), dy + s.height()}, source.View(), s, mode);
}

void slideDirect(TseBitmap& Work, const TseBitmap& Window, const TseAnimationRec& Settings, int P) {
    int dx, dy;
    windowOffset(Work, Settings.Rotation(), P, dx, dy);
    drawAt(Work, Window, dx, dy, DrawMode::Key);
}

// The window pushes the background out ahead of it.
void pushDirect(TseBitmap& Work, const TseBitmap& Window, const TseAnimationRec& Settings, int P) {
    int dx, dy;
    windowOffset(Work, Settings.Rotation(), P, dx, dy);
    const int w = Work.Width(), h = Work.Height();
    int bx = 0, by = 0;
    switch (Settings.Rotation()) {
        case krNone:
            bx = w * P / 100;
            break;
        case krRotate90:
            by = -(h * P / 100);
            break;
        case krRotate180:
            bx = -(w * P / 100);
            break;
        case krRotate270:
            by = h * P / 100;
            break;
    }
    if (bx != 0 || by != 0) {
        std::vector<Pixel> background(Work.Bits(), Work.Bits() + Work.PixelCount());
        const PixelView from = PixelView::topDown(background.data(), w, h);
        drawPixels(Work.View(), {bx, by, bx + w, by + h}, from, from.bounds(), DrawMode::Plain);
    }
    drawAt(Work, Window, dx, dy, DrawMode::Key);
}

}  // namespace

void BitmapWipeMask(uint8_t* Mask, const uint8_t* Gray, int W, int H, int P) {
    const int rise = 510 * P / 100 - 255;
    const size_t n = static_cast<size_t>(std::max(0, W)) * static_cast<size_t>(std::max(0, H));
    for (size_t i = 0; i < n; ++i) Mask[i] = clampByte(Gray[i] + rise);
}

const std::vector<NamedEffect>& BuiltInEffects() {
    static const std::vector<NamedEffect> effects = {
        {"SmoothDiagonal", ekMask, &shapeMask<Diagonal, Edge::Smooth>},
        {"SmoothDiagonalIn", ekMask, &shapeMask<DiagonalIn, Edge::Smooth>},
        {"SmoothDiagonalOut", ekMask, &shapeMask<DiagonalOut, Edge::Smooth>},
        {"SmoothDown", ekMask, &shapeMask<Down, Edge::Smooth>},
        {"SmoothIn", ekMask, &shapeMask<In, Edge::Smooth>},
        {"SmoothOut", ekMask, &shapeMask<Out, Edge::Smooth>},
        {"SmoothCrossOut", ekMask, &shapeMask<CrossOut, Edge::Smooth>},
        {"SmoothCrossIn", ekMask, &shapeMask<CrossIn, Edge::Smooth>},
        {"SmoothRectIn", ekMask, &shapeMask<RectIn, Edge::Smooth>},
        {"SmoothRectOut", ekMask, &shapeMask<RectOut, Edge::Smooth>},
        {"SlideDiagonal", ekMask, &shapeMask<Diagonal, Edge::Slide>},
        {"SlideDiagonalIn", ekMask, &shapeMask<DiagonalIn, Edge::Slide>},
        {"SlideDiagonalOut", ekMask, &shapeMask<DiagonalOut, Edge::Slide>},
        {"SlideDown", ekMask, &shapeMask<Down, Edge::Slide>},
        {"SlideIn", ekMask, &shapeMask<In, Edge::Slide>},
        {"SlideOut", ekMask, &shapeMask<Out, Edge::Slide>},
        {"SlideCrossOut", ekMask, &shapeMask<CrossOut, Edge::Slide>},
        {"SlideCrossIn", ekMask, &shapeMask<CrossIn, Edge::Slide>},
        {"SlideRectOut", ekMask, &shapeMask<RectOut, Edge::Slide>},
        {"SlideRectIn", ekMask, &shapeMask<RectIn, Edge::Slide>},
        {"Fade", ekMask, &fadeMask},
        {"FadeDiagonal", ekMask, &shapeMask<Diagonal, Edge::Fade>},
        {"FadeDiagonalIn", ekMask, &shapeMask<DiagonalIn, Edge::Fade>},
        {"FadeDiagonalOut", ekMask, &shapeMask<DiagonalOut, Edge::Fade>},
        {"FadeDown", ekMask, &shapeMask<Down, Edge::Fade>},
        {"FadeIn", ekMask, &shapeMask<In, Edge::Fade>},
        {"FadeOut", ekMask, &shapeMask<Out, Edge::Fade>},
        {"FadeCrossOut", ekMask, &shapeMask<CrossOut, Edge::Fade>},
        {"FadeCrossIn", ekMask, &shapeMask<CrossIn, Edge::Fade>},
        {"FadeRectOut", ekMask, &shapeMask<RectOut, Edge::Fade>},
        {"FadeRectIn", ekMask, &shapeMask<RectIn, Edge::Fade>},
        {"Pixel", ekMask, &pixelMask},
        {"Pixel fade", ekMask, &pixelFadeMask},
        {"Pixel line", ekMask, &pixelLineMask},
        {"CircleSlideOut", ekMask, &shapeMask<CircleOut, Edge::Slide>},
        {"CircleFadeOut", ekMask, &shapeMask<CircleOut, Edge::Fade>},
        {"CircleSmoothOut", ekMask, &shapeMask<CircleOut, Edge::Smooth>},
        {"CircleSlideIn", ekMask, &shapeMask<CircleIn, Edge::Slide>},
        {"CircleFadeIn", ekMask, &shapeMask<CircleIn, Edge::Fade>},
        {"CircleSmoothIn", ekMask, &shapeMask<CircleIn, Edge::Smooth>},
        {"CircleSlide", ekMask, &shapeMask<Circle, Edge::Slide>},
        {"CircleFade", ekMask, &shapeMask<Circle, Edge::Fade>},
        {"CircleSmooth", ekMask, &shapeMask<Circle, Edge::Smooth>},
        {"DiamondSlideIn", ekMask, &shapeMask<DiamondIn, Edge::Slide>},
        {"DiamondFadeIn", ekMask, &shapeMask<DiamondIn, Edge::Fade>},
        {"DiamondSmoothIn", ekMask, &shapeMask<DiamondIn, Edge::Smooth>},
        {"DiamondSlideOut", ekMask, &shapeMask<DiamondOut, Edge::Slide>},
        {"DiamondFadeOut", ekMask, &shapeMask<DiamondOut, Edge::Fade>},
        {"DiamondSmoothOut", ekMask, &shapeMask<DiamondOut, Edge::Smooth>},
        {"RotateSlide", ekMask, &shapeMask<Rotate, Edge::Slide>},
        {"RotateFade", ekMask, &shapeMask<Rotate, Edge::Fade>},
        {"RotateSmooth", ekMask, &shapeMask<Rotate, Edge::Smooth>},
        {"Stream", ekMask, &streamMask},
        {"Plasma", ekMask, &plasmaMask},
        {"Interlace", ekOffsetMap, &interlaceMap},
        {"Corner", ekOffsetMap, &cornerMap},
        {"Slide", ekDirect, &slideDirect},
        {"Push", ekDirect, &pushDirect},
    };
    return effects;
}

}  // namespace se
