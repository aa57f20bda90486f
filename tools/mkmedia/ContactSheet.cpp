#include "tools/mkmedia/ContactSheet.h"

#include <algorithm>
#include <map>

#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "tools/mkmedia/Cursors.h"
#include "tools/mkmedia/Style.h"

namespace media {

namespace {

constexpr int kSheetWidth = 1240;
const Rgba kSheetBack = Rgba::hex(0x2e323c);
const Rgba kLabel = Rgba::hex(0xe8ebf2);
const Rgba kNote = Rgba::hex(0x9aa3b5);

class Sheet {
public:
    explicit Sheet(int height) : c_(kSheetWidth, height, kSheetBack) {}

    void label(const std::string& text, double x, double y, const Rgba& colour = kLabel, double size = 13) {
        c_.fill(Typeface::sans().text(text, size, x, y), colour);
    }
    void heading(const std::string& text, double y) {
        c_.fill(Typeface::rounded().text(text, 20, 20, y), style::kGold);
        c_.fill(Path().rect(20, y + 7, kSheetWidth - 40, 1), kNote, 0.5f);
    }
    // A picture with a thin frame and its name under it.
    void picture(const Canvas& pic, int x, int y, const std::string& name, double scale = 1,
                 const std::string& note = {}) {
        const double w = pic.width() * scale, h = pic.height() * scale;
        c_.fill(Path().rect(x - 1, y - 1, w + 2, h + 2), Rgba::hex(0x111318));
        if (scale == 1)
            c_.draw(pic, x, y);
        else
            c_.drawScaled(pic, x, y, w, h);
        label(name, x, y + h + 16);
        if (!note.empty()) label(note, x, y + h + 31, kNote, 11);
    }
    // A small glyph twice: as the button shows it on a steel face, and magnified with its
    // transparent pixels as a checkerboard.
    void glyph(const gfx::Surface& s, int x, int y, const std::string& name, bool keyed) {
        const int zoom = 4;
        const COLORREF key = s.pixel(0, s.height() - 1);
        // On a button face 40 x 25.
        const Gradient steel{{0.0f, Rgba::hex(0xe9ecf1)}, {0.5f, Rgba::hex(0xc8ccd4)}, {1.0f, Rgba::hex(0xa9afba)}};
        c_.fill(Path().roundRect(x, y, 40, 25, 3), steel.linear({0, double(y)}, {0, y + 25.0}));
        const int gx = x + (40 - s.width()) / 2, gy = y + (25 - s.height()) / 2;
        Canvas g(s.width(), s.height());
        for (int j = 0; j < s.height(); ++j)
            for (int i = 0; i < s.width(); ++i) {
                const COLORREF v = s.pixel(i, j);
                if (keyed && v == key) continue;
                g.fill(Path().rect(i, j, 1, 1), Rgba{GetRValue(v) / 255.f, GetGValue(v) / 255.f, GetBValue(v) / 255.f, 1});
            }
        c_.draw(g, gx, gy);
        // Magnified.
        const int mx = x + 50;
        for (int j = 0; j < s.height(); ++j)
            for (int i = 0; i < s.width(); ++i) {
                const COLORREF v = s.pixel(i, j);
                Rgba col{GetRValue(v) / 255.f, GetGValue(v) / 255.f, GetBValue(v) / 255.f, 1};
                if (keyed && v == key) col = ((i + j) & 1) ? Rgba::hex(0x5a5f6b) : Rgba::hex(0x737986);
                c_.fill(Path().rect(mx + i * zoom, y + j * zoom, zoom, zoom), col);
            }
        label(name, x, y + std::max(25, s.height() * zoom) + 16);
    }

    Canvas& canvas() { return c_; }

private:
    Canvas c_;
};

}  // namespace

gfx::Surface contactSheet(const std::vector<BuiltItem>& items) {
    std::map<std::string, const BuiltItem*> byName;
    for (const BuiltItem& b : items) byName[b.item->name] = &b;
    auto jpeg = [&](const std::string& n) { return Canvas::fromSurface(gfx::decodeJpeg(byName.at(n)->bytes)); };
    auto dib = [&](const std::string& n) { return gfx::decodeDib(byName.at(n)->bytes); };

    Sheet s(1720);
    s.canvas().fill(Typeface::rounded().text("Квизарий — Media.dll", 26, 20, 38), style::kGoldPale);
    s.label("every picture and glyph of the media library, decoded from the stored bytes", 330, 36, kNote, 13);

    s.heading("Screens", 78);
    s.picture(jpeg("BACKGROUND"), 20, 96, "BACKGROUND", 0.5, "800 x 600, shown here at half size");
    s.picture(jpeg("INTRO"), 440, 96, "INTRO", 0.5, "800 x 600, shown here at half size");
    s.picture(jpeg("ABOUT_LOGO"), 860, 96, "ABOUT_LOGO", 0.5, "450 x 257, half size");
    s.picture(jpeg("ABOUT_LOGO").crop(0, 0, 360, 140), 860, 270, "ABOUT_LOGO (detail, full size)");

    s.heading("Topic buttons: normal, under the mouse, pressed", 470);
    for (int n = 1; n <= 8; ++n) {
        const int col = (n - 1) % 4, row = (n - 1) / 4;
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "IMAGE" + std::to_string(n * 10 + k);
            s.picture(jpeg(name), 20 + col * 302 + (k - 1) * 98, 490 + row * 250, name, 0.68);
        }
    }
    s.heading("Full-size topic buttons as the choice screen places them", 1000);
    {
        // The first row of the choice screen over its background, at full size.
        const Canvas bg = jpeg("BACKGROUND");
        Canvas strip = bg.crop(0, 70, 800, 200);
        for (int n = 1; n <= 4; ++n) {
            const Vec2 p = {32.0 + (n - 1) * 200, 88};
            strip.draw(jpeg("IMAGE" + std::to_string(n * 10 + (n == 2 ? 2 : n == 3 ? 3 : 1))), int(p.x), int(p.y) - 70);
        }
        s.picture(strip, 20, 1018, "BACKGROUND with IMAGE11, IMAGE22 (mouse over), IMAGE33 (pressed), IMAGE41");
    }
    const auto dlg = dib("DialogBackground");
    s.picture(Canvas::fromSurface(dlg), 850, 1018, "DialogBackground");
    s.picture(Canvas::fromSurface(dib("TrueAnswer")), 850, 1150, "TrueAnswer");
    s.picture(Canvas::fromSurface(dib("FalseAnswer")), 850, 1260, "FalseAnswer");

    s.heading("Glyphs (on a 40 x 25 button and magnified) and list marks", 1270);
    int x = 20;
    for (const char* n : {"FSArrow1", "FSArrow2", "FSArrow3", "FSArrow4", "ExitB1", "ExitB2", "AboutB1"}) {
        s.glyph(dib(n), x, 1290, n, true);
        x += 150;
        if (x > 700) x = 20;
    }
    x = 20;
    for (const char* n : {"arrow", "arrow2", "CheckBox"}) {
        s.glyph(dib(n), x, 1510, n, false);
        x += 150;
    }
    int cx = 500;
    for (const CursorPicture& c : paintCursors()) {
        Canvas big(32 * 3, 32 * 3, Rgba::hex(0x737986));
        big.drawScaled(c.picture, 0, 0, 96, 96);
        s.picture(c.picture, cx, 1510, "");
        s.picture(big, cx + 40, 1510, c.fileName);
        cx += 160;
    }
    return s.canvas().toSurface();
}

}  // namespace media
