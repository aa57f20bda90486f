// "arrow", "arrow2", "CheckBox": the 16 x 16 marks at the left of the game's list items,
// drawn opaque over the list's white: a solid blue pointer for the selected item, a lighter
// outlined pointer for the item under the mouse (whose text turns navy), and a green tick in
// a small box for an item already answered.
#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"

namespace media {

namespace {

constexpr int kSize = 16;
const Rgba kListColour = Rgba::hex(0xffffff);

Path pointer() {
    Path p;
    p.moveTo(3, 2.5).lineTo(13.5, 8).lineTo(3, 13.5).lineTo(5.6, 8).close();
    return p;
}

}  // namespace

Canvas paintMarkArrow() {
    Canvas c(kSize, kSize, kListColour);
    const Mask m = c.mask(pointer());
    c.shadow(m, 0.6, 0.8, 0.7, {0.05f, 0.1f, 0.3f, 0.35f});
    c.paint(m.grown(0.6), Rgba::hex(0x0f2a6e));
    c.paint(m, Gradient{{0.0f, Rgba::hex(0x6f9bff)}, {1.0f, Rgba::hex(0x1f4fc0)}}.linear({0, 2}, {0, 14}));
    return c;
}

Canvas paintMarkArrowHot() {
    Canvas c(kSize, kSize, kListColour);
    const Mask m = c.mask(pointer());
    c.paint(m.grown(0.6), Rgba::hex(0x000080));
    c.paint(m, Gradient{{0.0f, Rgba::hex(0xe6eeff)}, {1.0f, Rgba::hex(0xa9c1f5)}}.linear({0, 2}, {0, 14}));
    return c;
}

Canvas paintMarkCheck() {
    Canvas c(kSize, kSize, kListColour);
    Path box;
    box.roundRect(2.5, 2.5, 11, 11, 2.2);
    const Mask bm = c.mask(box);
    c.paint(bm.grown(0.8), Rgba::hex(0x7c8aa6));
    c.paint(bm, Gradient{{0.0f, Rgba::hex(0xffffff)}, {1.0f, Rgba::hex(0xdfe6f3)}}.linear({0, 2}, {0, 14}));
    Path tick;
    tick.moveTo(4.6, 8).lineTo(7.2, 10.8).lineTo(13.6, 3.2);
    c.fill(Path::stroke(tick, 2.3),
           Gradient{{0.0f, Rgba::hex(0x37c45a)}, {1.0f, Rgba::hex(0x157a30)}}.linear({0, 3}, {0, 11}));
    return c;
}

}  // namespace media
