// Media.dll as the game reads it: the 45 resources with their types, names and sizes, found
// through the module calls the game uses; the same bytes from every build.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "MediaTestSupport.h"
#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/sys/PeImage.h"
#include "platform/sys/PeModule.h"
#include "platform/sys/Wav.h"

using mediatest::builtLibrary;

namespace {

struct Expected {
    std::string name;
    int kind;  // 0 sound, 1 JPEG, 2 bitmap
    int width, height;
    int maxMs;  // sounds: longest allowed length
};

std::vector<Expected> expectedTable() {
    std::vector<Expected> v = {
        {"CLICK", 0, 0, 0, 60},        {"OVER", 0, 0, 0, 80},          {"SIGNAL", 0, 0, 0, 300},
        {"TRUE", 0, 0, 0, 700},        {"FALSE", 0, 0, 0, 700},        {"BACKGROUND", 1, 800, 600, 0},
        {"INTRO", 1, 800, 600, 0},     {"ABOUT_LOGO", 1, 450, 257, 0}, {"DialogBackground", 2, 330, 95, 0},
        {"TrueAnswer", 2, 224, 75, 0}, {"FalseAnswer", 2, 224, 75, 0},
    };
    for (int n = 1; n <= 8; ++n)
        for (int s = 1; s <= 3; ++s) v.push_back({"IMAGE" + std::to_string(n * 10 + s), 1, 137, 161, 0});
    for (const char* n : {"FSArrow1", "FSArrow2", "FSArrow3", "FSArrow4", "ExitB1", "ExitB2", "AboutB1"})
        v.push_back({n, 2, -1, -1, 0});
    for (const char* n : {"arrow", "arrow2", "CheckBox"}) v.push_back({n, 2, 16, 16, 0});
    return v;
}

std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(MediaLibrary, HoldsExactlyTheFortyFiveResourcesByType) {
    const sys::PeImage img = sys::PeImage::parse(builtLibrary());
    std::map<std::string, int> byType;
    for (const sys::PeResource& r : img.resources()) byType[r.type.toString()]++;
    EXPECT_EQ(img.resources().size(), 45u);
    EXPECT_EQ(byType["WAVE"], 5);
    EXPECT_EQ(byType["#10"], 27);  // RT_RCDATA
    EXPECT_EQ(byType["#2"], 13);   // RT_BITMAP
    EXPECT_EQ(byType.size(), 3u);
}

TEST(MediaLibrary, EveryResourceHasItsTypeFormatAndSize) {
    const sys::PeImage img = sys::PeImage::parse(builtLibrary());
    for (const Expected& e : expectedTable()) {
        SCOPED_TRACE(e.name);
        const sys::ResId type = e.kind == 0 ? sys::ResId("WAVE") : e.kind == 1 ? RT_RCDATA : RT_BITMAP;
        // Looked up in another case, as the platform matches names.
        const std::string other = lowered(e.name);
        const sys::PeResource* r = img.find(sys::ResId(other), type);
        ASSERT_NE(r, nullptr);
        const auto data = img.data(*r);
        if (e.kind == 0) {
            const sys::WavSound w = sys::parseWav(data.data(), data.size());
            EXPECT_EQ(w.format.bitsPerSample, 16);
            EXPECT_EQ(w.format.channels, 1);
            EXPECT_EQ(sys::riffImageSize(data.data()), data.size());  // a complete RIFF image
            EXPECT_GT(w.durationMs(), 15u);
            EXPECT_LT(w.durationMs(), static_cast<uint32_t>(e.maxMs));
        } else if (e.kind == 1) {
            const gfx::Size s = gfx::jpegSize(data);
            EXPECT_EQ(s.cx, e.width);
            EXPECT_EQ(s.cy, e.height);
            EXPECT_EQ(gfx::decodeJpeg(data).width(), e.width);
        } else {
            // A bare DIB: it starts with its 40-byte info header, no "BM" file header.
            ASSERT_GE(data.size(), 40u);
            uint32_t headerSize;
            std::memcpy(&headerSize, data.data(), 4);
            EXPECT_EQ(headerSize, 40u);
            const gfx::Surface s = gfx::decodeDib(data);
            if (e.width > 0) {
                EXPECT_EQ(s.width(), e.width);
                EXPECT_EQ(s.height(), e.height);
            }
        }
    }
}

TEST(MediaLibrary, LoadsThroughTheModuleCallsFromAFile) {
    mediatest::TempDir dir;
    const std::string path = dir.file("Media.dll");
    mediatest::writeAll(path, builtLibrary());
    HMODULE m = LoadLibraryA(path.c_str());
    ASSERT_TRUE(m) << sys::moduleLoadError();
    HRSRC click = FindResourceA(m, "CLICK", "WAVE");
    ASSERT_TRUE(click);
    HGLOBAL loaded = LoadResource(m, click);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    EXPECT_TRUE(FindResourceA(m, "FSArrow1", RT_BITMAP));
    EXPECT_TRUE(FindResourceA(m, "INTRO", RT_RCDATA));
    EXPECT_FALSE(FindResourceA(m, "INTRO", RT_BITMAP));  // each name under its own type only
    FreeResource(loaded);
    FreeLibrary(m);
}

TEST(MediaLibrary, IsTheSameBytesOnEveryBuild) {
    // A second build in this process, and the library the build wrote beside the game.
    const std::vector<uint8_t> again = media::mediaLibrary(media::buildMedia());
    EXPECT_TRUE(again == builtLibrary());
#ifdef QUIZ_MEDIA_DLL
    const std::vector<uint8_t> built = mediatest::readAll(QUIZ_MEDIA_DLL);
    if (!built.empty()) {
        EXPECT_TRUE(built == builtLibrary()) << QUIZ_MEDIA_DLL << " differs from this build";
    }
#endif
}
