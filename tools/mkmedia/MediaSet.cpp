#include "tools/mkmedia/MediaSet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/ImageError.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/sys/PeWriter.h"
#include "platform/sys/ResourceId.h"
#include "platform/sys/Wav.h"
#include "tools/mkmedia/Pictures.h"
#include "tools/mkmedia/Sounds.h"

namespace media {

namespace {

std::vector<MediaItem> makeItems() {
    std::vector<MediaItem> v;
    for (const char* s : {"CLICK", "OVER", "SIGNAL", "TRUE", "FALSE"}) v.push_back({s, MediaType::Wave});
    v.push_back({"BACKGROUND", MediaType::Jpeg, 800, 600});
    v.push_back({"INTRO", MediaType::Jpeg, 800, 600});
    v.push_back({"ABOUT_LOGO", MediaType::Jpeg, 450, 257});
    for (int n = 1; n <= 8; ++n)
        for (int s = 1; s <= 3; ++s) v.push_back({"IMAGE" + std::to_string(n * 10 + s), MediaType::Jpeg, 137, 161});
    for (const char* s : {"FSArrow1", "FSArrow2", "FSArrow3", "FSArrow4", "ExitB1", "ExitB2", "AboutB1"})
        v.push_back({s, MediaType::Bitmap, 20, 18, true});
    v.push_back({"DialogBackground", MediaType::Bitmap, 330, 95});
    for (const char* s : {"arrow", "arrow2", "CheckBox"}) v.push_back({s, MediaType::Bitmap, 16, 16});
    v.push_back({"TrueAnswer", MediaType::Bitmap, 224, 75});
    v.push_back({"FalseAnswer", MediaType::Bitmap, 224, 75});
    return v;
}

std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The replacement file for a resource, if the folder has one (file names compared in any case).
std::filesystem::path findOverride(const std::string& dir, const MediaItem& item) {
    if (dir.empty()) return {};
    const std::string ext = item.type == MediaType::Wave ? ".wav" : item.type == MediaType::Jpeg ? ".jpg" : ".bmp";
    const std::string want = lower(item.name + ext);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string fn = lower(e.path().filename().string());
        if (fn == want || (item.type == MediaType::Jpeg && fn == lower(item.name + ".jpeg"))) return e.path();
    }
    return {};
}

std::vector<uint8_t> wavBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> raw(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto v = static_cast<uint16_t>(samples[i]);
        raw[2 * i] = static_cast<uint8_t>(v);
        raw[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return sys::makeWav({1, kSoundRate, 16}, raw);
}

std::vector<int16_t> synthesise(const std::string& name) {
    if (name == "CLICK") return soundClick();
    if (name == "OVER") return soundOver();
    if (name == "SIGNAL") return soundSignal();
    if (name == "TRUE") return soundTrue();
    return soundFalse();
}

Canvas paintBitmap(const std::string& name) {
    if (name == "FSArrow1") return paintFullScreenGlyph(true, false);
    if (name == "FSArrow2") return paintFullScreenGlyph(true, true);
    if (name == "FSArrow3") return paintFullScreenGlyph(false, false);
    if (name == "FSArrow4") return paintFullScreenGlyph(false, true);
    if (name == "ExitB1") return paintExitGlyph(false);
    if (name == "ExitB2") return paintExitGlyph(true);
    if (name == "AboutB1") return paintAboutGlyph();
    if (name == "DialogBackground") return paintDialogBackground();
    if (name == "arrow") return paintMarkArrow();
    if (name == "arrow2") return paintMarkArrowHot();
    if (name == "CheckBox") return paintMarkCheck();
    if (name == "TrueAnswer") return paintVerdict(true);
    if (name == "FalseAnswer") return paintVerdict(false);
    throw std::logic_error("no painter for " + name);
}

void checkSize(const MediaItem& item, int w, int h, const std::string& file) {
    if (w != item.width || h != item.height)
        throw std::runtime_error(file + ": " + item.name + " must be " + std::to_string(item.width) + " x " +
                                 std::to_string(item.height) + " pixels, the file is " + std::to_string(w) + " x " +
                                 std::to_string(h));
}

}  // namespace

const std::vector<MediaItem>& mediaItems() {
    static const std::vector<MediaItem> items = makeItems();
    return items;
}

gfx::Surface keyGlyph(const Canvas& glyph) {
    gfx::Surface s(glyph.width(), glyph.height(), gfx::PixelFormat::Rgb24, true);
    const float fr = GetRValue(kGlyphFace) / 255.f, fg = GetGValue(kGlyphFace) / 255.f,
                fb = GetBValue(kGlyphFace) / 255.f;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            const Rgba c = glyph.pixel(x, y);
            if (c.a < 0.04f) {
                s.setPixel(x, y, kGlyphKey);
                continue;
            }
            auto q = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L)); };
            COLORREF v =
                RGB(q(c.r * c.a + fr * (1 - c.a)), q(c.g * c.a + fg * (1 - c.a)), q(c.b * c.a + fb * (1 - c.a)));
            if (v == kGlyphKey) v = RGB(254, 0, 255);  // never the key by accident
            s.setPixel(x, y, v);
        }
    // The key is taken from the bottom-left pixel: it must be there.
    s.setPixel(0, glyph.height() - 1, kGlyphKey);
    return s;
}

std::vector<BuiltItem> buildMedia(const BuildOptions& options) {
    std::vector<BuiltItem> out;
    auto log = [&](const std::string& s) {
        if (options.log) options.log(s);
    };
    // The topic buttons show the background at their corners, so it is made (or read) first.
    Canvas background(0, 0);
    for (const MediaItem& item : mediaItems()) {
        BuiltItem b;
        b.item = &item;
        const std::filesystem::path repl = findOverride(options.overrideDir, item);
        if (!repl.empty()) {
            b.bytes = readFile(repl);
            b.source = repl.string();
            const std::string file = repl.string();
            try {
                if (item.type == MediaType::Wave) {
                    sys::parseWav(b.bytes.data(), b.bytes.size());
                } else if (item.type == MediaType::Jpeg) {
                    const gfx::Surface s = gfx::decodeJpeg(b.bytes);
                    checkSize(item, s.width(), s.height(), file);
                } else {
                    // A .bmp file is stored as its bare DIB, as bitmap resources are.
                    const gfx::Surface s = gfx::decodeBitmap(b.bytes);
                    checkSize(item, s.width(), s.height(), file);
                    b.bytes = gfx::encodeDib(s);
                }
            } catch (const sys::WavError& e) {
                throw std::runtime_error(file + ": not a usable WAVE sound: " + e.what());
            } catch (const gfx::ImageError& e) {
                throw std::runtime_error(file + ": not a usable picture: " + e.what());
            }
        } else if (item.type == MediaType::Wave) {
            b.bytes = wavBytes(synthesise(item.name));
            b.source = "synthesised";
        } else if (item.type == MediaType::Jpeg) {
            Canvas pic(0, 0);
            if (item.name == "BACKGROUND")
                pic = paintBackground();
            else if (item.name == "INTRO")
                pic = paintIntro();
            else if (item.name == "ABOUT_LOGO")
                pic = paintAboutLogo();
            else
                pic = paintTopicButton(item.name[5] - '0', item.name[6] - '0', background);
            b.bytes = gfx::encodeJpeg(pic.toSurface(true), kJpegQuality);
            b.source = "painted";
        } else {
            const Canvas pic = paintBitmap(item.name);
            b.bytes = gfx::encodeDib(item.keyed ? keyGlyph(pic) : pic.toSurface(false, true));
            b.source = "painted";
        }
        if (item.name == "BACKGROUND") background = Canvas::fromSurface(gfx::decodeJpeg(b.bytes));
        log(item.name + ": " + std::to_string(b.bytes.size()) + " bytes, " + b.source);
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<uint8_t> mediaLibrary(const std::vector<BuiltItem>& items) {
    sys::PeWriter pe;
    for (const BuiltItem& b : items) {
        const std::string& name = b.item->name;
        switch (b.item->type) {
            case MediaType::Wave:
                pe.add(sys::ResId("WAVE"), sys::ResId(name), b.bytes);
                break;
            case MediaType::Jpeg:
                pe.add(RT_RCDATA, sys::ResId(name), b.bytes);
                break;
            case MediaType::Bitmap:
                pe.add(RT_BITMAP, sys::ResId(name), b.bytes);
                break;
        }
    }
    return pe.build();
}

}  // namespace media
