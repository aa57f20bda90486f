#include <gtest/gtest.h>

#include "platform/gfx/TextFlags.h"
#include "platform/gfx/TextLayout.h"

using namespace gfx;

namespace {

// Every character 10 pixels wide except '.', 4 pixels, so ellipsis arithmetic is visible.
int fakeAdvance(char32_t c) {
    return c == U'.' ? 4 : 10;
}

std::vector<TextLine> lay(std::u32string_view text, unsigned format, int width, int tab = 80) {
    TextLayoutOptions o;
    o.format = format;
    o.width = width;
    o.tabWidth = tab;
    return layoutText(text, o, fakeAdvance);
}

std::u32string joined(const std::vector<TextLine>& lines) {
    std::u32string r;
    for (size_t i = 0; i < lines.size(); ++i) r += (i ? U"|" : U"") + lines[i].text;
    return r;
}

}  // namespace

TEST(TextLayout, LinesBreaksWrappingAndEllipses) {
    struct Case {
        unsigned format;
        int width;
        std::u32string text;
        std::u32string expected;  // lines joined by '|'
    };
    const Case cases[] = {
        {0, 1000, U"ab\r\ncd\ref\ngh", U"ab|cd|ef|gh"},
        {0, 1000, U"ab\r\n", U"ab"},  // a break at the very end adds no line
        {0, 1000, U"ab\r\n\r\n", U"ab|"},
        {0, 1000, U"\r\nab", U"|ab"},
        {DT_SINGLELINE, 1000, U"ab\r\ncd", U"ab\r\ncd"},
        {DT_WORDBREAK, 50, U"aaa bbb  ccc", U"aaa|bbb|ccc"},  // blanks at a break vanish
        {DT_WORDBREAK, 70, U"aaa bbb ccc", U"aaa bbb|ccc"},   // exactly the width still fits
        {DT_WORDBREAK, 30, U"abcdefgh ij", U"abcdefgh|ij"},   // a long word stays whole
        {DT_WORDBREAK | DT_EDITCONTROL, 30, U"abcdefgh", U"abc|def|gh"},
        {DT_WORDBREAK, 50, U"aa bb\r\ncc", U"aa bb|cc"},
        {DT_WORDBREAK | DT_SINGLELINE, 30, U"aaa bbb", U"aaa bbb"},
        {DT_END_ELLIPSIS, 52, U"abcdefgh", U"abcd..."},
        {DT_END_ELLIPSIS, 80, U"abcdefgh", U"abcdefgh"},
        {DT_END_ELLIPSIS, 8, U"abcdefgh", U".."},
        {DT_PATH_ELLIPSIS, 100, U"c:/dir/sub/file", U"c:/.../file"},
        {DT_PATH_ELLIPSIS, 30, U"c:/dir/sub/file", U"c..."},
        {0, 1000, U"&File &&Save&", U"File &Save"},
        {DT_NOPREFIX, 1000, U"a&&b", U"a&&b"},
        {0, 1000, U"", U""},
    };
    for (const Case& c : cases) {
        const auto lines = lay(c.text, c.format, c.width);
        EXPECT_EQ(joined(lines), c.expected) << "format " << std::hex << c.format << " width " << std::dec << c.width;
        if (c.format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) {
            for (const TextLine& l : lines) EXPECT_LE(l.width, c.width);
        }
    }
}

TEST(TextLayout, PrefixMarksTheFollowingCharacterUnlessHidden) {
    auto lines = lay(U"&Файл &&x &Да", 0, 1000);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, U"Файл &x Да");
    std::vector<bool> expected(lines[0].text.size(), false);
    expected[0] = expected[8] = true;
    EXPECT_EQ(lines[0].prefixed, expected);

    lines = lay(U"&Файл", DT_HIDEPREFIX, 1000);
    EXPECT_EQ(lines[0].text, U"Файл");
    EXPECT_EQ(lines[0].prefixed, std::vector<bool>(4, false));
}

TEST(TextLayout, PositionsAccumulateAdvancesAndExpandTabs) {
    auto lines = lay(U"a\tbc\td", DT_EXPANDTABS, 1000, 80);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, (std::vector<int>{0, 10, 80, 90, 100, 160}));
    EXPECT_EQ(lines[0].width, 170);

    lines = lay(U"a.b", 0, 1000);
    EXPECT_EQ(lines[0].x, (std::vector<int>{0, 10, 14}));
    EXPECT_EQ(lines[0].width, 24);
}
