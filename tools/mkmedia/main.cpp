// mkmedia: paints, synthesises and packs the game's media library.
//
//   mkmedia [--override DIR] [--dll Media.dll] [--cursors DIR] [--icon DIR] [--sheet sheet.png]
//           [--export DIR] [--summary]
//
// --dll writes the library, --cursors the three cursor files, --icon the program's icon
// "quizarium.ico", --sheet a contact sheet of every picture and glyph, --export every resource
// as a file (NAME.jpg, NAME.bmp, NAME.wav: the form --override takes back), --summary the peak
// level and length of each sound.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/sys/Wav.h"
#include "tools/mkmedia/ContactSheet.h"
#include "tools/mkmedia/Cursors.h"
#include "tools/mkmedia/Icon.h"
#include "tools/mkmedia/MediaSet.h"
#include "tools/mkmedia/Synth.h"

namespace {

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // Written beside and renamed, so a failed run never leaves half a file for the game.
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

int usage() {
    std::fprintf(
        stderr,
        "usage: mkmedia [--override DIR] [--dll FILE] [--cursors DIR] [--icon DIR] [--sheet FILE.png] [--export DIR] "
        "[--summary] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dll, cursors, icon, sheet, exportDir;
    bool summary = false, quiet = false;
    media::BuildOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--dll") {
            if (!value(dll)) return usage();
        } else if (a == "--cursors") {
            if (!value(cursors)) return usage();
        } else if (a == "--icon") {
            if (!value(icon)) return usage();
        } else if (a == "--sheet") {
            if (!value(sheet)) return usage();
        } else if (a == "--export") {
            if (!value(exportDir)) return usage();
        } else if (a == "--override") {
            if (!value(options.overrideDir)) return usage();
        } else if (a == "--summary") {
            summary = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            return usage();
        }
    }
    if (dll.empty() && cursors.empty() && icon.empty() && sheet.empty() && exportDir.empty() && !summary)
        return usage();
    try {
        if (!cursors.empty()) {
            for (const media::CursorPicture& c : media::paintCursors())
                writeFile(std::filesystem::path(cursors) / c.fileName, media::cursorFile(c));
        }
        if (!icon.empty()) writeFile(std::filesystem::path(icon) / media::kIconFileName, media::programIconFile());
        if (dll.empty() && sheet.empty() && exportDir.empty() && !summary) return 0;
        if (!quiet) options.log = [](const std::string& s) { std::printf("  %s\n", s.c_str()); };
        const std::vector<media::BuiltItem> items = media::buildMedia(options);
        if (!dll.empty()) writeFile(dll, media::mediaLibrary(items));
        if (!sheet.empty()) {
            if (!gfx::savePng(media::contactSheet(items), sheet)) throw std::runtime_error("cannot write " + sheet);
        }
        if (!exportDir.empty()) {
            for (const media::BuiltItem& b : items) {
                const char* ext = b.item->type == media::MediaType::Wave   ? ".wav"
                                  : b.item->type == media::MediaType::Jpeg ? ".jpg"
                                                                           : ".bmp";
                std::vector<uint8_t> bytes = b.bytes;
                if (b.item->type == media::MediaType::Bitmap) bytes = gfx::encodeBmp(gfx::decodeDib(b.bytes));
                writeFile(std::filesystem::path(exportDir) / (b.item->name + ext), bytes);
            }
        }
        if (summary) {
            for (const media::BuiltItem& b : items) {
                if (b.item->type != media::MediaType::Wave) continue;
                const sys::WavSound w = sys::parseWav(b.bytes.data(), b.bytes.size());
                std::vector<int16_t> s(w.samples.size() / 2);
                for (size_t i = 0; i < s.size(); ++i)
                    s[i] = static_cast<int16_t>(w.samples[2 * i] | (w.samples[2 * i + 1] << 8));
                const media::WaveSummary m = media::summarise(s, w.format.sampleRate);
                std::printf("%-7s %6.1f ms  peak %.3f (%5.1f dBFS)  rms %5.1f dBFS  clipped %d  %d Hz %d-bit\n",
                            b.item->name.c_str(), m.durationMs, m.peak, m.peakDb, m.rmsDb, m.clipped,
                            w.format.sampleRate, w.format.bitsPerSample);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkmedia: %s\n", e.what());
        return 1;
    }
    return 0;
}
