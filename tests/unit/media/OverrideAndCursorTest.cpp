// Replacing a picture or a sound with one's own file, and the cursor files.
#include <gtest/gtest.h>

#include <cstring>

#include "MediaTestSupport.h"
#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/sys/CursorFile.h"
#include "platform/sys/Wav.h"
#include "tools/mkmedia/Cursors.h"

using mediatest::TempDir;
using mediatest::writeAll;

namespace {

std::vector<uint8_t> jpegOf(int w, int h) {
    gfx::Surface s(w, h, gfx::PixelFormat::Rgb24);
    return gfx::encodeJpeg(s, 80);
}

std::string buildError(const TempDir& dir) {
    try {
        media::BuildOptions o;
        o.overrideDir = dir.str();
        media::buildMedia(o);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(MediaOverride, ReplacementsAreStoredAsGiven) {
    TempDir dir;
    const std::vector<uint8_t> intro = jpegOf(800, 600);
    writeAll(dir.file("intro.JPG"), intro);  // any case
    gfx::Surface mark(16, 16, gfx::PixelFormat::Rgb24, true);
    mark.setPixel(3, 3, RGB(10, 20, 30));
    writeAll(dir.file("CheckBox.bmp"), gfx::encodeBmp(mark));
    std::vector<uint8_t> pcm(2000, 0);
    const std::vector<uint8_t> wav = sys::makeWav({1, 22050, 16}, pcm);
    writeAll(dir.file("TRUE.wav"), wav);

    media::BuildOptions o;
    o.overrideDir = dir.str();
    const std::vector<media::BuiltItem> items = media::buildMedia(o);
    for (const media::BuiltItem& b : items) {
        if (b.item->name == "INTRO") {
            EXPECT_TRUE(b.bytes == intro);
        } else if (b.item->name == "TRUE") {
            EXPECT_TRUE(b.bytes == wav);
        } else if (b.item->name == "CheckBox") {
            // The bitmap file goes in as its bare DIB, as bitmap resources are stored.
            uint32_t header;
            std::memcpy(&header, b.bytes.data(), 4);
            EXPECT_EQ(header, 40u);
            EXPECT_EQ(gfx::decodeDib(b.bytes).pixel(3, 3), RGB(10, 20, 30));
        } else {
            EXPECT_TRUE(b.source == "painted" || b.source == "synthesised") << b.item->name << ": " << b.source;
        }
    }
}

TEST(MediaOverride, UnusableReplacementsStopTheBuildWithAReason) {
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* expect;
    };
    const Case cases[] = {
        {"ABOUT_LOGO.jpg", jpegOf(450, 256), "450 x 257"},
        {"BACKGROUND.jpg", {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}, "not a usable picture"},
        {"arrow.bmp", gfx::encodeBmp(gfx::Surface(17, 16, gfx::PixelFormat::Rgb24)), "16 x 16"},
        {"CLICK.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a usable WAVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        writeAll(dir.file(c.file), c.bytes);
        const std::string err = buildError(dir);
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
    }
}

TEST(MediaCursors, ThreeCursorFilesWithTheirHotSpots) {
    const std::vector<media::CursorPicture> cursors = media::paintCursors();
    ASSERT_EQ(cursors.size(), 3u);
    const struct {
        const char* file;
        int x, y;
    } expected[] = {{"arrow.cur", 1, 1}, {"hand.cur", 12, 1}, {"clock.cur", 16, 17}};  // tip, fingertip, middle
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].file);
        EXPECT_EQ(cursors[i].fileName, expected[i].file);
        const sys::CursorImage img = sys::parseCursor(media::cursorFile(cursors[i]));
        EXPECT_EQ(img.image.width(), 32);
        EXPECT_EQ(img.image.height(), 32);
        EXPECT_EQ(img.hotSpot.x, expected[i].x);
        EXPECT_EQ(img.hotSpot.y, expected[i].y);
        // The hot spot lies on the drawn shape; the top-right corner is see-through.
        const uint8_t* hot = img.image.scanLine(img.hotSpot.y) + 4 * img.hotSpot.x;
        EXPECT_GE(hot[3], 128);
        EXPECT_EQ(img.image.scanLine(0)[4 * 31 + 3], 0);
    }
}
