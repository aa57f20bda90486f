#include "tools/mkmedia/Mask.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Signed area accumulation (each edge deposits the area it covers to its right, a running sum
// along the row gives the winding-weighted coverage). acc has width + 2 cells per row.
void accumulateLine(std::vector<float>& acc, int w, int h, Vec2 p0, Vec2 p1) {
    if (p0.y == p1.y) return;
    float dir = 1;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1;
    }
    if (p1.y <= 0 || p0.y >= h) return;
    const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    const int stride = w + 2;
    double x = p0.x;
    double ytop = p0.y;
    if (ytop < 0) {
        x -= ytop * dxdy;
        ytop = 0;
    }
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    for (int y = static_cast<int>(ytop); y < yEnd; ++y) {
        float* row = acc.data() + static_cast<size_t>(y) * stride;
        const double dy = std::min(static_cast<double>(y + 1), p1.y) - std::max(static_cast<double>(y), ytop);
        const double xnext = x + dxdy * dy;
        const double d = dy * dir;
        double x0 = x, x1 = xnext;
        if (x0 > x1) std::swap(x0, x1);
        // Edges were clipped to [0, w] beforehand.
        const double x0floor = std::floor(x0);
        const int x0i = static_cast<int>(x0floor);
        const double x1ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1ceil);
        if (x1i <= x0i + 1) {
            const double xmf = 0.5 * (x + xnext) - x0floor;
            row[x0i] += static_cast<float>(d - d * xmf);
            row[x0i + 1] += static_cast<float>(d * xmf);
        } else {
            const double s = 1.0 / (x1 - x0);
            const double x0f = x0 - x0floor;
            const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
            const double x1f = x1 - x1ceil + 1;
            const double am = 0.5 * s * x1f * x1f;
            row[x0i] += static_cast<float>(d * a0);
            if (x1i == x0i + 2) {
                row[x0i + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                row[x0i + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (x1i - x0i - 3) * s;
                row[x1i - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            row[x1i] += static_cast<float>(d * am);
        }
        x = xnext;
    }
}

// Clips an edge to the columns [0, w]: the parts left or right of the canvas become vertical
// edges on its border, which leaves the winding of every pixel inside unchanged.
void clippedLine(std::vector<float>& acc, int w, int h, Vec2 a, Vec2 b) {
    const double W = w;
    double ts[4] = {0, 1, 0, 0};
    int n = 2;
    if (a.x != b.x) {
        for (double edge : {0.0, W}) {
            const double t = (edge - a.x) / (b.x - a.x);
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most four values
        for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
    for (int i = 0; i + 1 < n; ++i) {
        Vec2 p{a.x + (b.x - a.x) * ts[i], a.y + (b.y - a.y) * ts[i]};
        Vec2 q{a.x + (b.x - a.x) * ts[i + 1], a.y + (b.y - a.y) * ts[i + 1]};
        p.x = std::clamp(p.x, 0.0, W);
        q.x = std::clamp(q.x, 0.0, W);
        accumulateLine(acc, w, h, p, q);
    }
}

void boxBlurRow(const float* src, float* dst, int n, int step, int r) {
    if (r <= 0) {
        for (int i = 0; i < n; ++i) dst[i * step] = src[i * step];
        return;
    }
    const float inv = 1.f / (2 * r + 1);
    double sum = 0;
    auto get = [&](int i) -> float { return (i < 0 || i >= n) ? 0.f : src[i * step]; };
    for (int i = -r; i <= r; ++i) sum += get(i);
    for (int i = 0; i < n; ++i) {
        dst[i * step] = static_cast<float>(sum * inv);
        sum += get(i + r + 1) - get(i - r);
    }
}

// The quantile function of the standard normal distribution (Acklam's rational approximation,
// relative error below 1.2e-9).
double inverseNormal(double p) {
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                               1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                               6.680131188771972e+01, -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                               -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    const double lo = 0.02425, hi = 1 - lo;
    if (p < lo) {
        const double q = std::sqrt(-2 * std::log(p));
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    if (p > hi) {
        const double q = std::sqrt(-2 * std::log(1 - p));
        return -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    const double q = p - 0.5, t = q * q;
    return (((((a[0] * t + a[1]) * t + a[2]) * t + a[3]) * t + a[4]) * t + a[5]) * q /
           (((((b[0] * t + b[1]) * t + b[2]) * t + b[3]) * t + b[4]) * t + 1);
}

}  // namespace

Mask Mask::fill(const Path& path, int clipWidth, int clipHeight) {
    const std::vector<Polygon> polys = path.flatten();
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Polygon& poly : polys)
        for (const Vec2& p : poly) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    if (polys.empty()) return Mask();
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(clipWidth, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(clipHeight, static_cast<int>(std::ceil(maxY)) + 1);
    if (x1 <= x0 || y1 <= y0) return Mask();
    Mask m(x0, y0, x1 - x0, y1 - y0);
    const int width = m.w_, height = m.h_;
    std::vector<float> acc(static_cast<size_t>(width + 2) * height, 0.f);
    for (const Polygon& poly : polys) {
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            clippedLine(acc, width, height, {a.x - x0, a.y - y0}, {b.x - x0, b.y - y0});
        }
    }
    for (int y = 0; y < height; ++y) {
        const float* row = acc.data() + static_cast<size_t>(y) * (width + 2);
        float* out = m.v_.data() + static_cast<size_t>(y) * width;
        double sum = 0;
        for (int x = 0; x < width; ++x) {
            sum += row[x];
            out[x] = static_cast<float>(std::min(1.0, std::abs(sum)));
        }
    }
    return m;
}

namespace {

// Three box passes of radius r approximate a Gaussian of variance 3 * ((2r+1)^2 - 1) / 12.
int boxRadius(double sigma) {
    return std::max(1, static_cast<int>(std::lround(std::sqrt(4 * sigma * sigma + 1) / 2 - 0.5)));
}
double boxSigma(int r) {
    return std::sqrt(((2.0 * r + 1) * (2.0 * r + 1) - 1) / 4);
}

}  // namespace

Mask Mask::blurred(double sigma) const {
    if (sigma <= 0 || v_.empty()) return *this;
    const int r = boxRadius(sigma);
    const int margin = 3 * r + 1;
    Mask a(x0_ - margin, y0_ - margin, w_ + 2 * margin, h_ + 2 * margin);
    for (int y = 0; y < h_; ++y) std::copy_n(&v_[size_t(y) * w_], w_, &a.v_[size_t(y + margin) * a.w_ + margin]);
    Mask b = a;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.h_; ++y)
            boxBlurRow(a.v_.data() + size_t(y) * a.w_, b.v_.data() + size_t(y) * a.w_, a.w_, 1, r);
        for (int x = 0; x < a.w_; ++x) boxBlurRow(b.v_.data() + x, a.v_.data() + x, a.h_, a.w_, r);
    }
    return a;
}

Mask Mask::shifted(int dx, int dy) const {
    Mask m = *this;
    m.x0_ += dx;
    m.y0_ += dy;
    return m;
}

Mask Mask::grown(double r) const {
    if (r == 0 || v_.empty()) return *this;
    // Blur, then read each blurred value as a distance to the original edge: for a straight edge
    // the blurred profile is Phi(-d / sigma) at the signed distance d outside it, so
    // d = -sigma * Phi^-1(v). The grown shape covers what lies within r of the edge.
    // The blur's true spread (whole box widths) is what the values are read back with.
    const double sigma = boxSigma(boxRadius(std::max(0.8, std::abs(r) * 0.6)));
    Mask b = blurred(sigma);
    for (float& v : b.v_) {
        double cover;
        if (v <= 1e-6f)
            cover = 0;
        else if (v >= 1 - 1e-6f)
            cover = 1;
        else
            cover = r + sigma * inverseNormal(v) + 0.5;
        v = static_cast<float>(std::clamp(cover, 0.0, 1.0));
    }
    return b;
}

Mask& Mask::multiply(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) v_[size_t(y) * w_ + x] *= o.at(x + x0_, y + y0_);
    return *this;
}

Mask& Mask::subtract(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) v_[size_t(y) * w_ + x] *= 1 - o.at(x + x0_, y + y0_);
    return *this;
}

Mask& Mask::scale(float k) {
    for (float& v : v_) v *= k;
    return *this;
}

Mask Mask::united(const Mask& o) const {
    if (v_.empty()) return o;
    if (o.v_.empty()) return *this;
    const int x0 = std::min(x0_, o.x0_), y0 = std::min(y0_, o.y0_);
    const int x1 = std::max(x0_ + w_, o.x0_ + o.w_), y1 = std::max(y0_ + h_, o.y0_ + o.h_);
    Mask m(x0, y0, x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) m.v_[size_t(y - y0) * m.w_ + (x - x0)] = std::max(at(x, y), o.at(x, y));
    return m;
}

Mask Mask::inverted(int width, int height) const {
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) m.v_[size_t(y) * width + x] = 1 - at(x, y);
    return m;
}

}  // namespace media
