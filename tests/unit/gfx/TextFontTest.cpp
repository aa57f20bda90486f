// Font resolution, sizes, styles and private font files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TextTestSupport.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/FontCatalog.h"

using namespace gfx;
using gfx::test::TextDc;

namespace {

const char* const kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

// A private copy of a font file under a name of our choosing, deleted at the end.
class TempFont {
public:
    TempFont(const char* source, const char* name) {
        dir_ = std::filesystem::temp_directory_path() / ("quiz-text-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / name).string();
        std::filesystem::copy_file(source, path_, std::filesystem::copy_options::overwrite_existing);
    }
    ~TempFont() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::filesystem::path dir_;
    std::string path_;
};

}  // namespace

TEST(TextFont, FaceNamesGoThroughTheSubstitutionTable) {
    struct Case {
        const char* asked;
        const char* family;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"No Such Face", "DejaVu Sans"},
        {"", "DejaVu Sans"},
        {"dejavu sans mono", "DejaVu Sans Mono"},  // a real family is used as it is, any case
    };
    for (const Case& c : cases) {
        const FontSource s = FontCatalog::instance().resolve(c.asked, false, false);
        EXPECT_EQ(s.family, c.family) << c.asked;
        const FontSource b = FontCatalog::instance().resolve(c.asked, true, false);
        EXPECT_EQ(b.family, c.family) << c.asked;
        EXPECT_GE(b.weight, 600) << c.asked << ": the family's bold face";
    }
}

TEST(TextFont, HeightsFollowThePlatformRules) {
    TextDc t;
    for (const char* face : {"Arial", "Tahoma", "Comic Sans MS", "Courier New", "Times New Roman"}) {
        for (int em : {8, 11, 13, 19, 27, 60}) {
            t.select(face, -em);
            const TEXTMETRIC tm = t.metrics();
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, em) << face << " em " << em;
            EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << face;
            EXPECT_EQ(t.extent("Жy").cy, tm.tmHeight) << face;
        }
        for (int cell : {13, 16, 25}) {
            t.select(face, cell);
            EXPECT_EQ(t.metrics().tmHeight, cell) << face << " cell " << cell;
        }
        t.select(face, 0);
        EXPECT_EQ(t.metrics().tmHeight, 16) << face << " default height";
    }
}

TEST(TextFont, BoldIsWiderAndMetricsDescribeTheFont) {
    TextDc t;
    const std::string text = "Выберите тему"_cp;
    for (const char* face : {"Arial", "Tahoma", "Comic Sans MS"}) {
        t.select(face, -16);
        const int regular = t.extent(text).cx;
        t.select(face, -16, 700);
        EXPECT_GT(t.extent(text).cx, regular) << face;
        EXPECT_EQ(t.metrics().tmWeight, 700);
    }

    HFONT f = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 1, 1, 1, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New");
    t.dc().state().font = f;
    TEXTMETRIC tm = t.metrics();
    EXPECT_NE(tm.tmItalic, 0);
    EXPECT_NE(tm.tmUnderlined, 0);
    EXPECT_NE(tm.tmStruckOut, 0);
    EXPECT_EQ(tm.tmCharSet, RUSSIAN_CHARSET);               // the default set of a 1251 system
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0u);  // the bit means variable pitch
    EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth);
    EXPECT_EQ(t.extent("iiii").cx, t.extent("WWWW").cx);
    char name[32];
    EXPECT_EQ(GetTextFaceA(t.hdc, sizeof name, name), 11);
    EXPECT_STREQ(name, "Courier New");
    Gdi::instance().remove(f);

    t.select("Arial", -13);
    EXPECT_NE(t.metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0u);
    EXPECT_LT(t.extent("iiii").cx, t.extent("WWWW").cx);
}

TEST(TextFont, PrivateFontFileIsAddedAndRemoved) {
    ASSERT_TRUE(std::filesystem::exists(kComfortaa)) << "fonts-comfortaa is installed by scripts/setup";
    TempFont comic(kComfortaa, "comic.ttf");
    FontCatalog& catalog = FontCatalog::instance();
    EXPECT_NE(catalog.resolve("Comic Sans MS", false, false).path, comic.path());

    EXPECT_EQ(AddFontResourceA(comic.path().c_str()), 1);
    EXPECT_EQ(catalog.resolve("Comic Sans MS", false, false).path, comic.path());
    EXPECT_EQ(catalog.resolve("Comfortaa", false, false).path, comic.path());  // by its own family too
    // The file has no bold face; the installed bold face of its family serves.
    const FontSource bold = catalog.resolve("Comic Sans MS", true, false);
    EXPECT_EQ(bold.family, "Comfortaa");
    EXPECT_GE(bold.weight, 600);

    // Added twice, it needs two removes.
    EXPECT_EQ(AddFontResourceA(comic.path().c_str()), 1);
    EXPECT_TRUE(RemoveFontResourceA(comic.path().c_str()));
    EXPECT_EQ(catalog.resolve("Comic Sans MS", false, false).path, comic.path());
    EXPECT_TRUE(RemoveFontResourceA(comic.path().c_str()));
    EXPECT_NE(catalog.resolve("Comic Sans MS", false, false).path, comic.path());
    EXPECT_FALSE(RemoveFontResourceA(comic.path().c_str()));
}

TEST(TextFont, MissingStylesAreSynthesised) {
    // A family that exists only as one regular face (a tiny font made for the fuzz seeds, with
    // glyphs for 'A' and 'Д').
    const std::string path = std::string(QUIZ_SOURCE_DIR) + "/fuzz/corpus/fuzz_fontfile/tiny.ttf";
    ASSERT_EQ(AddFontResourceA(path.c_str()), 1);
    {
        TextDc t(100, 40);
        const std::string text = "AД"_cp;
        t.select("Quiz Seed", -20);
        const int regular = t.extent(text).cx;
        TextOutA(t.hdc, 5, 5, text.data(), 2);
        const Rect upright = t.inkBox();
        t.select("Quiz Seed", -20, 700);
        EXPECT_GT(t.extent(text).cx, regular);
        t.select("Quiz Seed", -20, 400, true);
        EXPECT_EQ(t.extent(text).cx, regular);  // slanted, not wider
        t.fillAll(t.background);
        TextOutA(t.hdc, 5, 5, text.data(), 2);
        EXPECT_GT(t.inkBox().right, upright.right);  // the tops lean right
        EXPECT_EQ(t.inkBox().bottom, upright.bottom);
    }
    EXPECT_TRUE(RemoveFontResourceA(path.c_str()));
}

TEST(TextFont, MissingOrBrokenFontFilesAddNothing) {
    EXPECT_EQ(AddFontResourceA("/nonexistent/dir/comic.ttf"), 0);
    EXPECT_EQ(AddFontResourceA(""), 0);
    EXPECT_EQ(AddFontResourceA(nullptr), 0);
    EXPECT_FALSE(RemoveFontResourceA("/nonexistent/dir/comic.ttf"));

    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "quiz-text-junk.ttf";
    {
        std::ofstream out(junk, std::ios::binary);
        out << "\x00\x01\x00\x00 this is not a font at all";
    }
    EXPECT_EQ(AddFontResourceA(junk.string().c_str()), 0);
    std::filesystem::remove(junk);
}

TEST(TextFont, RemovedFontFileKeepsSelectedFontsWorking) {
    TextDc t;
    {
        TempFont comic(kComfortaa, "comic.ttf");
        ASSERT_EQ(AddFontResourceA(comic.path().c_str()), 1);
        t.select("Comic Sans MS", -20);
        EXPECT_GT(t.extent("Да"_cp).cx, 0);
        EXPECT_TRUE(RemoveFontResourceA(comic.path().c_str()));
    }  // the file is gone now
    const std::string text = "Да"_cp;
    EXPECT_TRUE(TextOutA(t.hdc, 2, 2, text.data(), 2));
    EXPECT_GT(t.inkCount(), 0);
}
