#pragma once
// Vector outlines for the painters: straight and curved segments in pixel coordinates (y down),
// the usual shapes, affine transforms, and flattening into closed polygons for the rasterizer.
#include <vector>

namespace media {

struct Vec2 {
    double x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
};

// x' = a*x + c*y + e, y' = b*x + d*y + f
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine scale(double s) { return scale(s, s); }
    static Affine rotate(double radians);
    // Rotation about a point.
    static Affine rotate(double radians, Vec2 about);
    // Maps a design box (0,0)-(size,size) onto the square of side `side` at (x, y).
    static Affine fit(double size, double x, double y, double side);

    // This transform applied first, then `next`.
    Affine then(const Affine& next) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
};

using Polygon = std::vector<Vec2>;

class Path {
public:
    Path& moveTo(double x, double y);
    Path& lineTo(double x, double y);
    Path& quadTo(double cx, double cy, double x, double y);
    Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // Arc of the ellipse centred at (cx, cy) from angle a0 to a1 (radians, y down so positive
    // angles turn clockwise on screen); joins the current point with a line.
    Path& arcTo(double cx, double cy, double rx, double ry, double a0, double a1);
    Path& close();

    // Closed shapes, each one sub-path, all turning the same way (clockwise on screen) so that
    // overlapping shapes of one path add up instead of cancelling.
    Path& rect(double x, double y, double w, double h);
    Path& roundRect(double x, double y, double w, double h, double r);
    Path& ellipse(double cx, double cy, double rx, double ry);
    Path& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    Path& polygon(const std::vector<Vec2>& points);
    // A hole: the same shapes turning the other way.
    Path& ellipseHole(double cx, double cy, double rx, double ry);
    Path& rectHole(double x, double y, double w, double h);
    Path& roundRectHole(double x, double y, double w, double h, double r);

    // Adds every sub-path of another path.
    Path& append(const Path& other);
    // A band of the given width along a polyline or curve path (round joins and caps); the result
    // is a union of quads and discs, filled as one shape.
    static Path stroke(const Path& centre, double width, bool closed = false);

    Path transformed(const Affine& t) const;
    Path& transform(const Affine& t);
    bool empty() const { return cmds_.empty(); }

    // Closed polygons approximating the path within `tolerance` pixels.
    std::vector<Polygon> flatten(double tolerance = 0.02) const;

private:
    enum class Op { Move, Line, Quad, Cubic, Close };
    struct Cmd {
        Op op;
        Vec2 p[3];
    };
    Vec2 current() const;
    std::vector<Cmd> cmds_;
};

}  // namespace media
