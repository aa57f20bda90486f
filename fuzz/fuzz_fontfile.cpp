// Font files handed to AddFontResourceA come from outside the program: a damaged or hostile file
// must add nothing or work, never crash. The input is written to a temporary file, added,
// rendered at a few sizes and styles (every code page byte, plus the text calls), and removed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontCatalog.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/Text.h"

using namespace gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/quiz-fuzz-font-" + std::to_string(::getpid()) + ".ttf";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    const int faces = AddFontResourceA(path.c_str());
    for (int index = 0; index < faces && index < 2; ++index) {
        FontSource src;
        src.path = path;
        src.index = index;
        for (int height : {-13, 40, 0}) {
            for (int weight : {400, 700}) {
                LogFont lf;
                lf.height = height;
                lf.weight = weight;
                lf.italic = weight == 700;
                try {
                    FontFace face(src, lf);
                    for (int b = 0; b < 256; ++b) (void)face.ansiGlyph(static_cast<uint8_t>(b));
                    (void)face.glyph(0x10FFFF);
                } catch (const std::runtime_error&) {
                }
            }
        }
    }
    if (faces > 0) {
        // Through the text calls too, by the family the file declares (if it names one).
        auto surface = std::make_shared<Surface>(64, 32, PixelFormat::Rgb32);
        HDC dc = Gdi::instance().addDc(DeviceContext::window(surface, {}, Region(surface->bounds())));
        LogFont lf;
        lf.faceName = FontCatalog::instance().resolve("Comic Sans MS", false, false).family;
        lf.height = -20;
        lf.underline = true;
        HFONT font = CreateFontIndirect(lf);
        Gdi::instance().dc(dc)->state().font = font;
        const char text[] = "A\xC4\xE0 &x\r\ny";
        TextOutA(dc, 1, 1, text, static_cast<int>(sizeof text - 1));
        gfx::Rect r{0, 0, 30, 30};
        DrawTextA(dc, text, -1, &r, DT_WORDBREAK | DT_END_ELLIPSIS);
        Gdi::instance().removeDc(dc);
        Gdi::instance().remove(font);
        RemoveFontResourceA(path.c_str());
    }
    std::remove(path.c_str());
    return 0;
}
