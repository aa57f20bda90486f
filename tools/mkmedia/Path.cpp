#include "tools/mkmedia/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {

namespace {

constexpr double kPi = std::numbers::pi;

// Twice the signed area; positive for shapes turning clockwise on screen (y down).
double signedArea(const std::vector<Vec2>& p) {
    double s = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

void flattenQuad(Vec2 p0, Vec2 p1, Vec2 p2, double tol, Polygon& out) {
    const double dd = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (8 * tol)))), 1, 200);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
}

void flattenCubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double tol, Polygon& out) {
    const double d1 = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
    const double d2 = std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y);
    const double dd = std::max(d1, d2) * 6;  // bound on the second derivative
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (8 * tol)))), 1, 300);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

}  // namespace

Affine Affine::rotate(double r) {
    const double c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

Affine Affine::rotate(double r, Vec2 about) {
    return translate(-about.x, -about.y).then(rotate(r)).then(translate(about.x, about.y));
}

Affine Affine::fit(double size, double x, double y, double side) {
    return scale(side / size).then(translate(x, y));
}

Affine Affine::then(const Affine& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

Vec2 Path::current() const {
    if (cmds_.empty()) return {};
    const Cmd& c = cmds_.back();
    switch (c.op) {
        case Op::Move:
        case Op::Line:
            return c.p[0];
        case Op::Quad:
            return c.p[1];
        case Op::Cubic:
            return c.p[2];
        case Op::Close:
            break;
    }
    // After a close the pen is back at the sub-path's start.
    for (auto it = cmds_.rbegin(); it != cmds_.rend(); ++it)
        if (it->op == Op::Move) return it->p[0];
    return {};
}

Path& Path::moveTo(double x, double y) {
    cmds_.push_back({Op::Move, {{x, y}}});
    return *this;
}
Path& Path::lineTo(double x, double y) {
    cmds_.push_back({Op::Line, {{x, y}}});
    return *this;
}
Path& Path::quadTo(double cx, double cy, double x, double y) {
    cmds_.push_back({Op::Quad, {{cx, cy}, {x, y}}});
    return *this;
}
Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    cmds_.push_back({Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    return *this;
}
Path& Path::close() {
    cmds_.push_back({Op::Close, {}});
    return *this;
}

Path& Path::arcTo(double cx, double cy, double rx, double ry, double a0, double a1) {
    // Cubic pieces of at most a quarter turn each.
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / (kPi / 2) - 1e-9)));
    const double step = (a1 - a0) / n;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    Vec2 start{cx + rx * std::cos(a0), cy + ry * std::sin(a0)};
    if (cmds_.empty() || cmds_.back().op == Op::Close)
        moveTo(start.x, start.y);
    else
        lineTo(start.x, start.y);
    for (int i = 0; i < n; ++i) {
        const double t0 = a0 + step * i, t1 = t0 + step;
        const double c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
        cubicTo(cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0), cx + rx * (c1 + k * s1), cy + ry * (s1 - k * c1),
                cx + rx * c1, cy + ry * s1);
    }
    return *this;
}

Path& Path::rect(double x, double y, double w, double h) {
    return moveTo(x, y).lineTo(x + w, y).lineTo(x + w, y + h).lineTo(x, y + h).close();
}

Path& Path::rectHole(double x, double y, double w, double h) {
    return moveTo(x, y).lineTo(x, y + h).lineTo(x + w, y + h).lineTo(x + w, y).close();
}

Path& Path::roundRect(double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) return rect(x, y, w, h);
    moveTo(x + r, y);
    arcTo(x + w - r, y + r, r, r, -kPi / 2, 0);
    arcTo(x + w - r, y + h - r, r, r, 0, kPi / 2);
    arcTo(x + r, y + h - r, r, r, kPi / 2, kPi);
    arcTo(x + r, y + r, r, r, kPi, 1.5 * kPi);
    return close();
}

Path& Path::roundRectHole(double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) return rectHole(x, y, w, h);
    moveTo(x + r, y);
    arcTo(x + r, y + r, r, r, 1.5 * kPi, kPi);
    arcTo(x + r, y + h - r, r, r, kPi, kPi / 2);
    arcTo(x + w - r, y + h - r, r, r, kPi / 2, 0);
    arcTo(x + w - r, y + r, r, r, 0, -kPi / 2);
    return close();
}

Path& Path::ellipse(double cx, double cy, double rx, double ry) {
    if (!cmds_.empty() && cmds_.back().op != Op::Close) close();
    cmds_.push_back({Op::Close, {}});  // so arcTo starts a new sub-path
    arcTo(cx, cy, rx, ry, 0, 2 * kPi);
    return close();
}

Path& Path::ellipseHole(double cx, double cy, double rx, double ry) {
    if (!cmds_.empty() && cmds_.back().op != Op::Close) close();
    cmds_.push_back({Op::Close, {}});
    arcTo(cx, cy, rx, ry, 2 * kPi, 0);
    return close();
}

Path& Path::polygon(const std::vector<Vec2>& points) {
    if (points.size() < 3) return *this;
    std::vector<Vec2> p = points;
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    moveTo(p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) lineTo(p[i].x, p[i].y);
    return close();
}

Path& Path::append(const Path& other) {
    cmds_.insert(cmds_.end(), other.cmds_.begin(), other.cmds_.end());
    return *this;
}

Path Path::stroke(const Path& centre, double width, bool closed) {
    Path out;
    const double h = width / 2;
    for (Polygon line : centre.flatten()) {
        if (line.empty()) continue;
        // flatten() closes every polygon; an open stroke drops the closing edge.
        const size_t segments = closed ? line.size() : line.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            const Vec2 a = line[i], b = line[(i + 1) % line.size()];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len < 1e-9) continue;
            const Vec2 n{-(b.y - a.y) / len * h, (b.x - a.x) / len * h};
            out.polygon({a + n, b + n, b - n, a - n});
        }
        for (size_t i = 0; i < line.size(); ++i) {
            if (!closed && i == line.size() - 1 && line.size() > 1 &&
                std::hypot(line[i].x - line[0].x, line[i].y - line[0].y) < 1e-9)
                continue;
            out.circle(line[i].x, line[i].y, h);
        }
    }
    return out;
}

Path Path::transformed(const Affine& t) const {
    Path p = *this;
    p.transform(t);
    return p;
}

Path& Path::transform(const Affine& t) {
    for (Cmd& c : cmds_)
        for (Vec2& v : c.p) v = t.apply(v);
    return *this;
}

std::vector<Polygon> Path::flatten(double tol) const {
    std::vector<Polygon> out;
    Polygon cur;
    Vec2 pen{}, start{};
    auto finish = [&] {
        if (cur.size() >= 2) out.push_back(std::move(cur));
        cur.clear();
    };
    for (const Cmd& c : cmds_) {
        switch (c.op) {
            case Op::Move:
                finish();
                pen = start = c.p[0];
                cur.push_back(pen);
                break;
            case Op::Line:
                if (cur.empty()) cur.push_back(pen);
                pen = c.p[0];
                cur.push_back(pen);
                break;
            case Op::Quad:
                if (cur.empty()) cur.push_back(pen);
                flattenQuad(pen, c.p[0], c.p[1], tol, cur);
                pen = c.p[1];
                break;
            case Op::Cubic:
                if (cur.empty()) cur.push_back(pen);
                flattenCubic(pen, c.p[0], c.p[1], c.p[2], tol, cur);
                pen = c.p[2];
                break;
            case Op::Close:
                finish();
                pen = start;
                break;
        }
    }
    finish();
    return out;
}

}  // namespace media
