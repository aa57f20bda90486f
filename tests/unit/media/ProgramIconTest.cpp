// The program's icon file: three 32-bit pictures (16, 32, 48) that read back as painted, and the
// file the build put beside the game is the one the painter makes now.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/sys/CursorFile.h"
#include "tools/mkmedia/Icon.h"

namespace {

uint32_t le(const std::vector<uint8_t>& v, size_t at, int bytes) {
    uint32_t x = 0;
    for (int i = bytes - 1; i >= 0; --i) x = (x << 8) | v.at(at + static_cast<size_t>(i));
    return x;
}

// Entry `i` of an icon file as a one-entry cursor file, so the cursor reader decodes it alone.
std::vector<uint8_t> entryAsCursor(const std::vector<uint8_t>& ico, size_t i) {
    const size_t dir = 6 + 16 * i;
    const uint32_t size = le(ico, dir + 8, 4), offset = le(ico, dir + 12, 4);
    std::vector<uint8_t> cur = {0, 0, 2, 0, 1, 0};
    cur.insert(cur.end(), ico.begin() + static_cast<ptrdiff_t>(dir), ico.begin() + static_cast<ptrdiff_t>(dir + 4));
    cur.insert(cur.end(), {0, 0, 0, 0});  // hot spot
    cur.insert(cur.end(), {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                           static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24), 22, 0, 0, 0});
    cur.insert(cur.end(), ico.begin() + offset, ico.begin() + offset + size);
    return cur;
}

TEST(ProgramIcon, ThreeSizesReadBackAsPainted) {
    const std::vector<uint8_t> ico = media::programIconFile();
    ASSERT_GE(ico.size(), 6u + 3 * 16);
    EXPECT_EQ(le(ico, 0, 2), 0u);
    EXPECT_EQ(le(ico, 2, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(le(ico, 4, 2), 3u);
    const int sizes[] = {16, 32, 48};
    uint32_t end = 6 + 3 * 16;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(sizes[i]);
        const size_t dir = 6 + 16 * i;
        EXPECT_EQ(ico[dir], sizes[i]);
        EXPECT_EQ(ico[dir + 1], sizes[i]);
        EXPECT_EQ(le(ico, dir + 4, 2), 1u);    // planes
        EXPECT_EQ(le(ico, dir + 6, 2), 32u);   // bits per pixel
        EXPECT_EQ(le(ico, dir + 12, 4), end);  // pictures follow each other without gaps
        end += le(ico, dir + 8, 4);

        const sys::CursorImage img = sys::parseCursor(entryAsCursor(ico, i));
        ASSERT_EQ(img.image.width(), sizes[i]);
        ASSERT_EQ(img.image.height(), sizes[i]);
        // Read back pixel for pixel as painted: see-through corner, opaque indigo-and-gold middle.
        const media::Canvas painted = media::paintIcon(sizes[i]);
        int differing = 0;
        for (int y = 0; y < sizes[i]; ++y)
            for (int x = 0; x < sizes[i]; ++x) {
                const int alpha = static_cast<int>(painted.pixel(x, y).a * 255 + 0.5f);
                differing += std::abs(img.image.scanLine(y)[4 * x + 3] - alpha) > 1;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(img.image.scanLine(0)[3], 0);
        const uint8_t* mid = img.image.scanLine(sizes[i] * 3 / 4) + sizes[i];  // on the square, left of the dot
        EXPECT_EQ(mid[3], 255);
        EXPECT_GT(mid[0], mid[2]);  // blue over red: the night indigo
    }
    EXPECT_EQ(end, ico.size());
}

TEST(ProgramIcon, TheBuildsFileIsTheOneThePainterMakes) {
    std::ifstream f(QUIZ_ICON_FILE, std::ios::binary);
    ASSERT_TRUE(f) << QUIZ_ICON_FILE;
    const std::vector<uint8_t> built((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(built, media::programIconFile());
}

TEST(ProgramIcon, AnEmptyOrOversizedSetIsRefused) {
    EXPECT_THROW(media::iconFile({}), std::runtime_error);
    EXPECT_THROW(media::iconFile({media::Canvas(300, 300)}), sys::CursorError);
}

}  // namespace
