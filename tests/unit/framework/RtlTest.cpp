// The run-time library: Format, conversions, file names, 1251 comparison, the random generator,
// rounding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/Colors.h"
#include "framework/Exceptions.h"
#include "framework/FileNames.h"
#include "framework/Format.h"
#include "framework/MathUtils.h"
#include "framework/Random.h"
#include "framework/Stream.h"
#include "framework/StringUtils.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/SysColors.h"

namespace {

struct FormatCase {
    const char* format;
    std::vector<TVarRec> args;
    const char* expected;
};

AnsiString formatVec(const char* f, const std::vector<TVarRec>& a) {
    // Format takes an initializer list; rebuild one of up to three arguments.
    switch (a.size()) {
        case 0:
            return Format(f, {});
        case 1:
            return Format(f, {a[0]});
        case 2:
            return Format(f, {a[0], a[1]});
        default:
            return Format(f, {a[0], a[1], a[2]});
    }
}

TEST(FormatTest, DirectivesAsTheRuntimeWritesThem) {
    const std::vector<FormatCase> cases = {
        {"%d", {42}, "42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.3d", {5}, "005"},
        {"%.3d", {-5}, "-005"},
        {"%d", {int64_t{-9223372036854775807LL - 1}}, "-9223372036854775808"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"%.4x", {255}, "00FF"},
        {"%X", {0xABCu}, "ABC"},
        {"%s", {"abc"}, "abc"},
        {"[%6s]", {"abc"}, "[   abc]"},
        {"[%-6s]", {"abc"}, "[abc   ]"},
        {"%.2s", {"abcdef"}, "ab"},
        {"%s", {'x'}, "x"},
        {"%s_%d", {"Form", 1}, "Form_1"},
        {"%d%%", {50}, "50%"},
        {"%*d", {5, 42}, "   42"},
        {"%-*d|", {4, 7}, "7   |"},
        {"%.*f", {1, 3.14159}, "3.1"},
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%f", {1.0}, "1.00"},
        {"%.2f", {2.675}, "2.67"},  // the double lies below 2.675
        {"%.2f", {0.125}, "0.13"},  // exactly half: away from zero
        {"%.2f", {-0.125}, "-0.13"},
        {"%.0f", {2.5}, "3"},
        {"%.1f", {99.96}, "100.0"},
        {"%8.3f", {-1.5}, "  -1.500"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {-0.00012345}, "-1.23E-004"},
        {"%g", {1234.5}, "1234.5"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1E-5"},
        {"%g", {1e20}, "1E20"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%p", {nullptr}, "0000000000000000"},
        {"no directives", {}, "no directives"},
        {"%d", {soEnd}, "2"},  // an enumeration value as its ordinal
    };
    for (const auto& c : cases) EXPECT_EQ(formatVec(c.format, c.args), c.expected) << c.format;
}

TEST(FormatTest, WideStringsBecome1251AndMismatchesRaise) {
    EXPECT_EQ(Format("%s!", {u"Квиз"}), "Квиз!"_cp.str());
    const auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const EConvertError& e) {
            return e.Message();
        }
        return "no exception";
    };
    EXPECT_EQ(message([] { Format("%d", {"text"}); }), "Format '%d' invalid or incompatible with argument");
    EXPECT_EQ(message([] { Format("%f", {3}); }), "Format '%f' invalid or incompatible with argument");
    EXPECT_EQ(message([] { Format("%q", {3}); }), "Format '%q' invalid or incompatible with argument");
    EXPECT_EQ(message([] { Format("50%", {}); }), "Format '50%' invalid or incompatible with argument");
    EXPECT_EQ(message([] { Format("%d and %d", {1}); }), "No argument for format '%d and %d'");
}

TEST(ExceptionTest, MessagesAndCodes) {
    EXPECT_EQ(EAbort().Message(), "Operation aborted");
    EXPECT_THROW(Abort(), EAbort);
    EXPECT_EQ(ERangeError().Message(), "Range check error");
    EXPECT_EQ(EReadError().Message(), "Stream read error");
    EXPECT_EQ(EResNotFound::CreateFmt("Resource %s not found", {"LOGO"}).Message(), "Resource LOGO not found");
    EXPECT_EQ(EInOutError::FromCode(2).Message(), "File not found");
    EXPECT_EQ(EInOutError::FromCode(5).Message(), "Access denied");
    EXPECT_EQ(EInOutError::FromCode(106).Message(), "Invalid numeric input");
    EXPECT_EQ(EInOutError::FromCode(1).Message(), "I/O error 1");
    EXPECT_EQ(EInOutError::FromCode(106).ErrorCode(), 106);
    // The hierarchy the error handlers rely on.
    EXPECT_THROW(throw EReadError(), EStreamError);
    EXPECT_THROW(throw EFOpenError("x"), EStreamError);
    EXPECT_THROW(throw EOutOfResources(), EOutOfMemory);
}

TEST(StringUtilsTest, StrToIntAcceptsWhatTheRuntimeAccepts) {
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"123", true, 123},
        {" 42", true, 42},
        {"-7", true, -7},
        {"+7", true, 7},
        {"$FF", true, 255},
        {"0x10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"42 ", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"$100000000", false, 0},
    };
    for (const auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    try {
        StrToInt("12a");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
    }
    EXPECT_EQ(StrToIntDef("x", -3), -3);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
}

TEST(StringUtilsTest, HexTrimAndCase) {
    EXPECT_EQ(IntToStr(-12), "-12");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(int64_t{-1}, 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \x01"), "  a");
    EXPECT_EQ(UpperCase("abc"_cp.str() + "яб"_cp.str()), "ABC"_cp.str() + "яб"_cp.str());
    EXPECT_TRUE(SameText("TForm", "tform"));
    EXPECT_FALSE(SameText("ёлка"_cp, "ЁЛКА"_cp));
    EXPECT_TRUE(AnsiSameText("ёлка"_cp, "ЁЛКА"_cp));
    EXPECT_EQ(AnsiUpperCase("квизарий"_cp), "КВИЗАРИЙ"_cp.str());
    EXPECT_EQ(AnsiLowerCase("ЁЖ"_cp), "ёж"_cp.str());
    // Dictionary order of the alphabet: Ё between Е and Ж, case ignored.
    EXPECT_LT(AnsiCompareText("ель"_cp, "ёж"_cp), 0);
    EXPECT_LT(AnsiCompareText("ЁЖ"_cp, "жук"_cp), 0);
    EXPECT_EQ(AnsiCompareText("Мода"_cp, "мода"_cp), 0);
    EXPECT_NE(AnsiCompareStr("Мода"_cp, "мода"_cp), 0);
}

TEST(FileNamesTest, PartsOfANameWithSlashDelimiters) {
    const struct {
        const char* name;
        const char* path;
        const char* file;
        const char* ext;
        const char* changed;
    } cases[] = {
        {"dir/sub/name.ext", "dir/sub/", "name.ext", ".ext", "dir/sub/name.dat"},
        {"name", "", "name", "", "name.dat"},
        {"a.b/c", "a.b/", "c", "", "a.b/c.dat"},
        {"/data/3q.dat", "/data/", "3q.dat", ".dat", "/data/3q.dat"},
        {"skin.tar.gz", "", "skin.tar.gz", ".gz", "skin.tar.dat"},
        {"dir/", "dir/", "", "", "dir/.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
        EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
        EXPECT_EQ(ChangeFileExt(c.name, ".dat"), c.changed) << c.name;
    }
    EXPECT_EQ(ExtractFileDir("dir/sub/name.ext"), "dir/sub");
    EXPECT_EQ(IncludeTrailingPathDelimiter("a"), "a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("a/"), "a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a/"), "a");

    const auto dir = std::filesystem::temp_directory_path() / ("fw_names_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "f.txt") << "x";
    EXPECT_TRUE(FileExists((dir / "f.txt").string()));
    EXPECT_FALSE(FileExists(dir.string()));
    EXPECT_FALSE(FileExists((dir / "missing").string()));
    EXPECT_TRUE(DirectoryExists(dir.string()));
    EXPECT_FALSE(DirectoryExists((dir / "f.txt").string()));
    std::filesystem::remove_all(dir);
}

TEST(ColorsTest, NamesNumbersAndSystemColours) {
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(ColorToString(RGB(0x10, 0x80, 0xFF)), "$00FF8010");
    EXPECT_EQ(StringToColor("clwhite"), clWhite);
    EXPECT_EQ(StringToColor("$00FF8010"), RGB(0x10, 0x80, 0xFF));
    EXPECT_EQ(StringToColor("-16777201"), clBtnFace);  // a system colour as stored data holds it
    EXPECT_THROW(StringToColor("clPlaid"), EConvertError);
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(0x123456), 0x123456u);
}

TEST(RandomTest, KnownSeedsGiveTheGeneratorsSequence) {
    // seed := seed * 134775813 + 1 (mod 2^32); Random(n) = seed * n >> 32.
    RandSeed = 0;
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(Random(100));
    EXPECT_EQ(got, (std::vector<int>{0, 3, 86, 20, 27, 67, 31, 16, 37, 42}));

    RandSeed = 12345;
    got.clear();
    for (int i = 0; i < 5; ++i) got.push_back(Random(1000));
    EXPECT_EQ(got, (std::vector<int>{385, 289, 79, 553, 633}));
    EXPECT_EQ(RandSeed, -1573353766);

    EXPECT_EQ(Random(0), 0);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random(7);
        ASSERT_TRUE(v >= 0 && v < 7);
        const double d = Random();
        ASSERT_TRUE(d >= 0 && d < 1);
    }
}

TEST(MathTest, RoundHalfToEvenTruncAndMulDiv) {
    const std::pair<double, int64_t> rounds[] = {{0.5, 0},
                                                 {1.5, 2},
                                                 {2.5, 2},
                                                 {3.5, 4},
                                                 {-0.5, 0},
                                                 {-1.5, -2},
                                                 {-2.5, -2},
                                                 {2.4999, 2},
                                                 {2.5001, 3},
                                                 {-2.6, -3},
                                                 {1e15 + 0.5, 1000000000000000}};
    for (auto [x, r] : rounds) EXPECT_EQ(Round(x), r) << x;
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.7), 2);
    EXPECT_THROW(Round(std::nan("")), EInvalidOp);
    EXPECT_THROW(Round(1e300), EInvalidOp);
    EXPECT_THROW(Trunc(-1e19), EInvalidOp);

    EXPECT_EQ(MulDiv(10, 3, 4), 8);    // 7.5 -> 8
    EXPECT_EQ(MulDiv(-10, 3, 4), -8);  // -7.5 -> -8
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    EXPECT_EQ(MulDiv(12, 96, 72), 16);
    EXPECT_EQ(MulDiv(INT32_MAX, INT32_MAX, INT32_MAX), INT32_MAX);  // the intermediate is 64-bit
    EXPECT_EQ(MulDiv(INT32_MAX, 2, 1), -1);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
