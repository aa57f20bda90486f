#include "tools/mkmedia/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/sys/Wav.h"
#include "tools/mkmedia/Cursors.h"
#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Style.h"
#include "tools/mkmedia/Synth.h"

namespace media {

namespace {

constexpr int kSheetWidth = 1330;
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
                g.fill(Path().rect(i, j, 1, 1),
                       Rgba{GetRValue(v) / 255.f, GetGValue(v) / 255.f, GetBValue(v) / 255.f, 1});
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

// The topic choice screen as the game composes it: the background, the two title lines, the
// picture buttons and their caption buttons (drawn here as plain steel plates).
Canvas choiceScreen(const std::function<Canvas(const std::string&)>& jpeg) {
    Canvas screen = jpeg("BACKGROUND");
    const Typeface& comic = Typeface::roundedLight();
    screen.fill(comic.text("Выберите тему, в которой", 27, 232, 10 + 29), Rgba::hex(0x000000));
    screen.fill(comic.centred("Вы хотите проверить свои знания.", 27, 183 + 224, 42 + 29), Rgba::hex(0x000000));
    const char* names[] = {"Литература", "Живопись",  "Архитектура", "Кино, Театр",
                           "Приметы",    "Мифология", "Мода",        "Кулинария"};
    const Gradient steel{{0.0f, Rgba::hex(0xf0f2f5)}, {0.5f, Rgba::hex(0xc9ced6)}, {1.0f, Rgba::hex(0x9aa1ad)}};
    for (int n = 1; n <= 8; ++n) {
        const Vec2 p = topicButtonPlace(n);
        const int state = n == 2 ? 2 : n == 7 ? 3 : 1;
        screen.draw(jpeg("IMAGE" + std::to_string(n * 10 + state)), static_cast<int>(p.x), static_cast<int>(p.y));
        const double by = p.y + 176;
        Path plate;
        plate.roundRect(p.x, by, 137, 49, 5);
        screen.fill(plate, steel.linear({0, by}, {0, by + 49}));
        screen.fill(Typeface::sans().centred(names[n - 1], 14, p.x + 68.5, by + 30), Rgba::hex(0x1d2440));
    }
    return screen;
}

}  // namespace

gfx::Surface contactSheet(const std::vector<BuiltItem>& items) {
    std::map<std::string, const BuiltItem*> byName;
    for (const BuiltItem& b : items) byName[b.item->name] = &b;
    std::function<Canvas(const std::string&)> jpeg = [&](const std::string& n) {
        return Canvas::fromSurface(gfx::decodeJpeg(byName.at(n)->bytes));
    };
    auto dib = [&](const std::string& n) { return gfx::decodeDib(byName.at(n)->bytes); };

    Sheet s(1800);
    s.canvas().fill(Typeface::rounded().text("Квизарий — Media.dll", 26, 20, 38), style::kGoldPale);
    s.label("every picture and glyph of the media library, decoded from the stored bytes", 330, 36, kNote, 13);

    s.heading("Screens", 78);
    s.picture(jpeg("BACKGROUND"), 20, 96, "BACKGROUND", 0.5, "800 x 600, shown at half size");
    s.picture(jpeg("INTRO"), 440, 96, "INTRO", 0.5, "800 x 600, shown at half size");
    s.picture(jpeg("ABOUT_LOGO"), 860, 96, "ABOUT_LOGO", 1, "450 x 257, full size");

    s.heading("Topic buttons: normal, under the mouse, pressed (three quarters of their size)", 460);
    for (int n = 1; n <= 8; ++n) {
        const int col = (n - 1) % 4, row = (n - 1) / 4;
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "IMAGE" + std::to_string(n * 10 + k);
            s.picture(jpeg(name), 20 + col * 327 + (k - 1) * 107, 478 + row * 160, name, 0.75);
        }
    }

    s.heading("The choice screen composed (IMAGE22 under the mouse, IMAGE73 pressed), full size", 810);
    s.picture(choiceScreen(jpeg), 20, 828, "BACKGROUND with the eight buttons");

    {
        // The quit question as the dialog shows it.
        Canvas dlg = Canvas::fromSurface(dib("DialogBackground"));
        dlg.fill(Typeface::roundedLight().centred("Вы хотите выйти в Windows?", 19, 164.5, 20 + 19),
                 Rgba::hex(0x000000));
        const Gradient steel{{0.0f, Rgba::hex(0xf0f2f5)}, {0.5f, Rgba::hex(0xc9ced6)}, {1.0f, Rgba::hex(0x9aa1ad)}};
        dlg.fill(Path().roundRect(86, 59, 70, 25, 4), steel.linear({0, 59}, {0, 84}));
        dlg.fill(Path().roundRect(168, 60, 71, 24, 4), steel.linear({0, 60}, {0, 84}));
        dlg.fill(Typeface::sans().centred("нет", 13, 121, 76), Rgba::hex(0x1d2440));
        dlg.fill(Typeface::sans().centred("да", 13, 203.5, 76), Rgba::hex(0x1d2440));
        s.picture(dlg, 20, 1478, "DialogBackground with the question and the buttons");
    }

    const int rx = 850;
    s.picture(Canvas::fromSurface(dib("DialogBackground")), rx, 828, "DialogBackground");
    s.picture(Canvas::fromSurface(dib("TrueAnswer")), rx, 958, "TrueAnswer");
    s.picture(Canvas::fromSurface(dib("FalseAnswer")), rx + 240, 958, "FalseAnswer");
    int i = 0;
    for (const char* n : {"FSArrow1", "FSArrow2", "FSArrow3", "FSArrow4", "ExitB1", "ExitB2", "AboutB1"}) {
        s.glyph(dib(n), rx + (i % 3) * 155, 1068 + (i / 3) * 105, n, true);
        ++i;
    }
    i = 0;
    for (const char* n : {"arrow", "arrow2", "CheckBox"}) {
        s.glyph(dib(n), rx + i * 155, 1383, n, false);
        ++i;
    }
    i = 0;
    for (const CursorPicture& c : paintCursors()) {
        const int x = rx + i * 155, y = 1490;
        Canvas swatch(32, 32, Rgba::hex(0xdde5f2));
        swatch.draw(c.picture, 0, 0);
        s.canvas().draw(swatch, x, y);
        Canvas big(96, 96, Rgba::hex(0x737986));
        big.drawScaled(c.picture, 0, 0, 96, 96);
        s.picture(big, x + 42, y, c.fileName);
        ++i;
    }

    s.heading("Sounds: waveforms at full scale (the lines mark full scale and -6 dBFS)", 1640);
    i = 0;
    for (const char* n : {"CLICK", "OVER", "SIGNAL", "TRUE", "FALSE"}) {
        const std::vector<uint8_t>& bytes = byName.at(n)->bytes;
        const sys::WavSound w = sys::parseWav(bytes.data(), bytes.size());
        std::vector<int16_t> samples(w.samples.size() / 2);
        for (size_t k = 0; k < samples.size(); ++k)
            samples[k] = static_cast<int16_t>(w.samples[2 * k] | (w.samples[2 * k + 1] << 8));
        const WaveSummary sum = summarise(samples, w.format.sampleRate);
        const int x0 = 20 + i * 262, y0 = 1660, sw = 250, sh = 80;
        Canvas& c = s.canvas();
        c.fill(Path().rect(x0, y0, sw, sh), Rgba::hex(0x1b1e25));
        const double mid = y0 + sh / 2.0;
        for (double level : {1.0, 0.5})
            c.fill(Path().rect(x0, mid - level * sh / 2, sw, 1).rect(x0, mid + level * sh / 2 - 1, sw, 1), kNote,
                   0.35f);
        // Sounds are drawn on one time scale: 700 ms across the strip.
        const double perPixel = w.format.sampleRate * 0.7 / sw;
        Path wave;
        for (int px = 0; px < sw; ++px) {
            const size_t a = static_cast<size_t>(px * perPixel), b = static_cast<size_t>((px + 1) * perPixel);
            if (a >= samples.size()) break;
            int lo = 0, hi = 0;
            for (size_t k = a; k < b && k < samples.size(); ++k) {
                lo = std::min<int>(lo, samples[k]);
                hi = std::max<int>(hi, samples[k]);
            }
            const double top = mid - hi / 32768.0 * sh / 2, bottom = mid - lo / 32768.0 * sh / 2;
            wave.rect(x0 + px, top, 1, std::max(1.0, bottom - top));
        }
        c.fill(wave, style::kGold);
        char info[96];
        std::snprintf(info, sizeof info, "%.0f ms, peak %.1f dBFS, rms %.1f dBFS", sum.durationMs, sum.peakDb,
                      sum.rmsDb);
        s.label(n, x0, y0 + sh + 16);
        s.label(info, x0, y0 + sh + 31, kNote, 11);
        ++i;
    }
    return s.canvas().toSurface();
}

}  // namespace media
