// The text-file reader the question books are read with: the count, then one entry per line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/Exceptions.h"
#include "framework/TextFile.h"

namespace {

// Reads a question file the way the book does: the count line, then `count` lines.
struct Book {
    int32_t count = 0;
    std::vector<std::string> lines;
    bool eofAfter = false;
};

Book readBook(const std::string& bytes) {
    TTextFile f;
    f.AssignMemory(bytes);
    Reset(f);
    Book b;
    Readln(f, b.count);
    for (int i = 0; i < b.count; ++i) {
        AnsiString s;
        Readln(f, s);
        b.lines.push_back(s);
    }
    b.eofAfter = Eof(f);
    CloseFile(f);
    return b;
}

TEST(TextFileTest, CountAndLinesAsTheBookReadsThem) {
    const std::string longLine(300, 'x');
    const struct {
        const char* what;
        std::string bytes;
        int32_t count;
        std::vector<std::string> lines;
    } cases[] = {
        {"count, a blank and a word", "2 entries\r\none\r\ntwo\r\n", 2, {"one", "two"}},
        {"blank lines before the count", "\r\n\n  \t\r\n 3\nA\nB\nC\n", 3, {"A", "B", "C"}},
        {"bare LF line ends", "2\na\nb", 2, {"a", "b"}},
        {"CR LF and LF mixed", "3\r\na\nb\r\nc", 3, {"a", "b", "c"}},
        {"a lone CR is dropped", "2\nab\rcd\r\nef\r", 2, {"abcd", "ef"}},
        {"Ctrl-Z ends the file",
         "3\na\nb\x1A"
         "c\nd\n",
         3,
         {"a", "b", ""}},
        {"Ctrl-Z right after the count", "2\x1A\na\nb\n", 2, {"", ""}},
        {"a 300-character line", "1\n" + longLine + "\n", 1, {longLine}},
        {"leading and trailing blanks kept", "1\n   two words  \n", 1, {"   two words  "}},
        {"fewer lines than the count", "4\na\nb\n", 4, {"a", "b", "", ""}},
        {"extra lines ignored", "1\na\nb\nc\n", 1, {"a"}},
        {"empty lines are entries", "3\n\n\nx\n", 3, {"", "", "x"}},
        {"count of zero", "0\n", 0, {}},
        {"empty file", "", 0, {}},
        {"1251 bytes as they are", "1\n\xCA\xE2\xE8\xE7\n", 1, {"\xCA\xE2\xE8\xE7"}},
        {"hexadecimal count", "$2\na\nb\n", 2, {"a", "b"}},
    };
    for (const auto& c : cases) {
        const Book b = readBook(c.bytes);
        EXPECT_EQ(b.count, c.count) << c.what;
        EXPECT_EQ(b.lines, c.lines) << c.what;
    }
}

TEST(TextFileTest, NonNumbersAreInvalidNumericInput) {
    const char* bad[] = {"abc\n",
                         "12abc\n",
                         "-\n",
                         "3.5\n",
                         "99999999999\n",
                         "2147483648\n",
                         "1234567890123456789012345678901234567890123456789012345678901234567890\n"};
    for (const char* text : bad) {
        TTextFile f;
        f.AssignMemory(text);
        f.Reset();
        try {
            f.ReadInteger();
            ADD_FAILURE() << text;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), 106) << text;
            EXPECT_EQ(e.Message(), "Invalid numeric input");
        }
    }
    // A number stops at the first white space; the rest of its line is left for Readln.
    TTextFile f;
    f.AssignMemory("-25\tx y\nnext");
    f.Reset();
    EXPECT_EQ(f.ReadInteger(), -25);
    EXPECT_EQ(f.Readln(), "\tx y");
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.Readln(), "next");
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Readln(), "");
    EXPECT_EQ(f.ReadInteger(), 0);
}

TEST(TextFileTest, FilesAndTheirErrors) {
    const auto dir = std::filesystem::temp_directory_path() / ("fw_textfile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "1q.dat").string();
    {
        std::ofstream out(good, std::ios::binary);
        out << "2\r\n";
        // Longer than the reader's buffer, so a line crosses buffer boundaries.
        out << std::string(40000, 'q') << "\r\nlast\r\n";
    }
    TTextFile f;
    AssignFile(f, good);
    Reset(f);
    EXPECT_EQ(ReadInteger(f), 2);
    Readln(f);
    AnsiString s;
    Readln(f, s);
    EXPECT_EQ(s.size(), 40000u);
    Readln(f, s);
    EXPECT_EQ(s, "last");
    EXPECT_TRUE(Eof(f));
    CloseFile(f);
    try {
        f.Readln();
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), 103);
    }

    const auto codeOf = [](const std::string& name) {
        TTextFile t(name);
        try {
            t.Reset();
        } catch (const EInOutError& e) {
            return std::make_pair(e.ErrorCode(), std::string(e.Message()));
        }
        return std::make_pair(0, std::string());
    };
    EXPECT_EQ(codeOf((dir / "missing.dat").string()), std::make_pair(2, std::string("File not found")));
    EXPECT_EQ(codeOf((dir / "1q.dat" / "x").string()).first, 3);
    EXPECT_EQ(codeOf(dir.string()).first, 5);  // a folder
    if (::geteuid() != 0) {
        const std::string locked = (dir / "locked.dat").string();
        std::ofstream(locked) << "1\n";
        ::chmod(locked.c_str(), 0);
        EXPECT_EQ(codeOf(locked), std::make_pair(5, std::string("Access denied")));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
