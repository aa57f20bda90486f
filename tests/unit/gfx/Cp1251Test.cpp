#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/Cp1251.h"

using namespace gfx;

// The literal is computed at compile time from the UTF-8 source.
static_assert("Квизарий"_cp.size() == 8);
static_assert("Квизарий"_cp.view() == "\xCA\xE2\xE8\xE7\xE0\xF0\xE8\xE9");
static_assert("Ёё №…«»"_cp.view() == "\xA8\xB8\x20\xB9\x85\xAB\xBB");
static_assert("a"_cp[0] == 'a' && ""_cp.empty());

TEST(Cp1251, EveryAssignedByteRoundTripsThroughUnicode) {
    int assigned = 0;
    for (int b = 0; b < 256; ++b) {
        const uint8_t byte = static_cast<uint8_t>(b);
        if (!cp1251::isAssigned(byte)) {
            EXPECT_EQ(b, 0x98);
            EXPECT_EQ(cp1251::toUnicode(byte), cp1251::kReplacement);
            continue;
        }
        ++assigned;
        const std::string one(1, static_cast<char>(byte));
        size_t lost = 99;
        EXPECT_EQ(utf8ToAnsi(ansiToUtf8(one), &lost), one) << std::hex << b;
        EXPECT_EQ(lost, 0u);
        EXPECT_EQ(utf16ToAnsi(ansiToUtf16(one), &lost), one) << std::hex << b;
        EXPECT_EQ(lost, 0u);
        EXPECT_EQ(cp1251::fromUnicode(cp1251::toUnicode(byte)), b);
    }
    EXPECT_EQ(assigned, 255);
}

TEST(Cp1251, TableMatchesKnownCharacters) {
    struct Case {
        uint8_t byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x80, u'Ђ'},   {0x82, u'‚'}, {0x85, u'…'},   {0x88, u'€'}, {0x8F, u'Џ'}, {0x96, u'–'},
        {0x97, u'—'},   {0x99, u'™'}, {0xA0, 0x00A0}, {0xA1, u'Ў'}, {0xA5, u'Ґ'}, {0xA8, u'Ё'},
        {0xAD, 0x00AD}, {0xB2, u'І'}, {0xB4, u'ґ'},   {0xB8, u'ё'}, {0xB9, u'№'}, {0xBF, u'ї'},
        {0xC0, u'А'},   {0xDF, u'Я'}, {0xE0, u'а'},   {0xFF, u'я'},
    };
    for (const Case& c : cases) EXPECT_EQ(cp1251::toUnicode(c.byte), c.unicode) << std::hex << int(c.byte);
}

TEST(Cp1251, UnrepresentableAndMalformedInputBecomesQuestionMarksAndIsCounted) {
    size_t lost = 0;
    // "中" has no byte; "\xC3" is a truncated sequence; "\xED\xA0\x80" an encoded surrogate.
    EXPECT_EQ(utf8ToAnsi("Да中\xC3!\xED\xA0\x80", &lost),
              "\xC4\xE0?"
              "?!???");
    EXPECT_EQ(lost, 5u);
    EXPECT_EQ(utf16ToAnsi(u"Я\U0001F600\xD800x", &lost), "\xDF??x");  // a pair, then a lone surrogate
    EXPECT_EQ(lost, 2u);
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80\xC0\xAF", &lost), u"\U0001F600\xFFFD\xFFFD");  // overlong '/'
    EXPECT_EQ(lost, 2u);
    // A genuine U+FFFD in the input is not a loss between Unicode forms.
    EXPECT_EQ(utf16ToUtf8(u"\xFFFDй", &lost), "\xEF\xBF\xBDй");
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(utf16ToUtf32(u"a\U0001F600", &lost), U"a\U0001F600");
}

TEST(Cp1251, CaseMappingCoversCyrillic) {
    EXPECT_EQ(ansiUpperCase("квизарий ёж abc ґєії ўџ 123"_cp), "КВИЗАРИЙ ЁЖ ABC ҐЄІЇ ЎЏ 123"_cp.str());
    EXPECT_EQ(ansiLowerCase("ЁЛКА Ђ Ѓ Љ XYZ"_cp), "ёлка ђ ѓ љ xyz"_cp.str());
    EXPECT_EQ(ansiUpperChar('\xB5'), '\xB5');  // µ has no capital in the page
    EXPECT_EQ(ansiUpperChar('\x98'), '\x98');
}

TEST(Cp1251, ComparisonFollowsTheAlphabetAndIgnoresCaseInTextForm) {
    EXPECT_TRUE(ansiSameText("Литература"_cp, "ЛИТЕРАТУРА"_cp));
    EXPECT_FALSE(ansiSameText("Мода"_cp, "Мода "_cp));
    EXPECT_EQ(ansiCompareText("ёлка"_cp, "ЁЛКА"_cp), 0);
    EXPECT_NE(ansiCompareStr("ёлка"_cp, "ЁЛКА"_cp), 0);
    // ё sorts between е and ж, Latin before Cyrillic, digits before letters, shorter prefix first.
    EXPECT_LT(ansiCompareText("ель"_cp, "ёж"_cp), 0);
    EXPECT_LT(ansiCompareText("ёж"_cp, "жук"_cp), 0);
    EXPECT_LT(ansiCompareText("zebra", "арбуз"_cp), 0);
    EXPECT_LT(ansiCompareText("9", "a"), 0);
    EXPECT_LT(ansiCompareText("Мод"_cp, "мода"_cp), 0);
    EXPECT_GT(ansiCompareText("Кино"_cp, "Живопись"_cp), 0);
}

TEST(Cp1251, LiteralBehavesAsAnAnsiString) {
    const std::string s = "Да"_cp;
    EXPECT_EQ(s, "\xC4\xE0");
    EXPECT_TRUE(s == "Да"_cp);
    EXPECT_EQ("Вопрос "_cp + std::string("1"), "\xC2\xEE\xEF\xF0\xEE\xF1 1");
    EXPECT_EQ(std::string("1") + "я"_cp, "1\xFF");
    EXPECT_EQ("а"_cp + "б"_cp, "\xE0\xE1");
    EXPECT_STREQ("ок"_cp.c_str(), "\xEE\xEA");
}
