#include "tools/mkmedia/Pictures.h"
namespace media {
Canvas paintIntro() { return Canvas(800, 600, Rgba::hex(0x223366)); }
Canvas paintAboutLogo() { return Canvas(450, 257, Rgba::hex(0x223366)); }
Canvas paintDialogBackground() { return Canvas(330, 95, Rgba::hex(0xeeeeee)); }
Canvas paintVerdict(bool r) { return Canvas(224, 75, Rgba::hex(r ? 0x22aa22 : 0xaa2222)); }
Canvas paintMarkArrow() { return Canvas(16, 16, Rgba::hex(0x2222aa)); }
Canvas paintMarkArrowHot() { return Canvas(16, 16, Rgba::hex(0x2222aa)); }
Canvas paintMarkCheck() { return Canvas(16, 16, Rgba::hex(0x22aa22)); }
Canvas paintFullScreenGlyph(bool, bool) { Canvas c(20, 18); c.fill(Path().rect(3,3,14,12), Rgba::hex(0x334455)); return c; }
Canvas paintExitGlyph(bool) { Canvas c(20, 18); c.fill(Path().rect(3,3,14,12), Rgba::hex(0xaa3333)); return c; }
Canvas paintAboutGlyph() { Canvas c(20, 18); c.fill(Path().rect(3,3,14,12), Rgba::hex(0x3333aa)); return c; }
}
