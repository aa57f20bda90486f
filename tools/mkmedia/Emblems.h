#pragma once
// The emblems of the eight topics, drawn from shapes in a 100 x 100 design box that `place`
// maps onto the canvas. Each draws its own colours only; the caller adds the common rim and
// shadow (see drawEmblemWithRim), so every emblem gets the same finish.
#include "tools/mkmedia/Canvas.h"

namespace media {

// Topic n (1..8): book, palette and brush, temple front, theatre masks, black cat under the
// moon, crested helmet, dress on a hanger, chef's hat with spoon and fork.
void drawEmblem(int topic, Canvas& layer, const Affine& place);

// The emblem on its own layer, then onto the canvas with a dark rim of `rim` pixels and a soft
// shadow below.
void drawEmblemWithRim(int topic, Canvas& canvas, const Affine& place, double rim, float shadow);

// The deep colour of a topic's backdrop (1..8).
Rgba topicColour(int topic);

// Tools the emblem painters share: shapes in design units through the placement transform.
class Pen {
public:
    Pen(Canvas& canvas, const Affine& place);

    Mask mask(const Path& p) const { return c_.mask(p.transformed(t_)); }
    Vec2 at(double x, double y) const { return t_.apply({x, y}); }
    double unit() const { return unit_; }  // pixels per design unit

    void fill(const Path& p, const Rgba& colour, float opacity = 1) const;
    // Linear gradient between two design points.
    void fill(const Path& p, const Gradient& g, Vec2 from, Vec2 to, float opacity = 1) const;
    void radial(const Path& p, const Gradient& g, Vec2 centre, double radius, float opacity = 1) const;
    // A line of `width` design units along a centre path.
    void stroke(const Path& centre, double width, const Rgba& colour, float opacity = 1) const;
    // A soft light or shade inside a shape: the shape's mask minus itself moved by (dx, dy)
    // design units, blurred a little.
    void edgeLight(const Path& p, double dx, double dy, const Rgba& colour, float opacity) const;

    Canvas& canvas() const { return c_; }

private:
    Canvas& c_;
    Affine t_;
    double unit_;
};

}  // namespace media
