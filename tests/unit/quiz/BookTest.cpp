// The question book over data files in a scratch folder: the file format as the game's data files
// use it, every failure message, and the state the book is left in after each failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/FileNames.h"
#include "framework/TextFile.h"
#include "platform/gfx/Cp1251.h"
#include "quiz/gameclasses.h"
#include "unit/sys/SysTestSupport.h"

namespace {

// `count` numbered lines "<prefix><i>" joined by `eol`, each line ended.
std::string lines(int count, const std::string& prefix, const std::string& eol = "\r\n") {
    std::string s;
    for (int i = 0; i < count; ++i) s += prefix + std::to_string(i) + eol;
    return s;
}

class BookTest : public ::testing::Test {
protected:
    std::string folder() const { return IncludeTrailingPathDelimiter(dir_.path().string()); }
    void write(int part, const std::string& questions, const std::string& answers) {
        systest::writeText(dir_.file(std::to_string(part) + "q.dat"), questions);
        systest::writeText(dir_.file(std::to_string(part) + "a.dat"), answers);
    }
    // Message of the EBookException that f raises ("no exception" if none).
    static std::string bookError(const std::function<void()>& f) {
        try {
            f();
        } catch (const EBookException& e) {
            return e.Message();
        }
        return "no exception";
    }

    systest::TempDir dir_;
};

TEST_F(BookTest, DataFileFormat) {
    const std::string longLine(300, '\xE0');  // 300 times "а" in 1251
    const struct {
        const char* what;
        std::string file;  // used for both the question and the answer file
        int count;
        std::vector<std::pair<int, std::string>> texts;  // entry -> expected text
    } cases[] = {
        {"count line with a word after the number", "25 word\r\n" + lines(25, "q"), 25, {{0, "q0"}, {24, "q24"}}},
        {"blank lines and blanks before the count", "\r\n\n  \t\r\n 3\r\na\r\nb\r\nc\r\n", 3, {{0, "a"}, {2, "c"}}},
        {"bare LF and CR LF mixed", "3\nx\r\ny\nz", 3, {{0, "x"}, {1, "y"}, {2, "z"}}},
        {"a lone CR is dropped from the text", "2\r\na\rb\r\n\rc\r\r\n", 2, {{0, "ab"}, {1, "c"}}},
        {"Ctrl-Z ends the file", "3\r\none\r\ntw\x1Ao\r\nthree\r\n", 3, {{0, "one"}, {1, "tw"}, {2, ""}}},
        {"short file: missing entries are empty", "4\r\nfirst\r\n", 4, {{0, "first"}, {1, ""}, {3, ""}}},
        {"count line at the very end", "2", 2, {{0, ""}, {1, ""}}},
        {"long file: lines after the count are ignored", "2\r\nA\r\nB\r\nC\r\nD\r\n", 2, {{0, "A"}, {1, "B"}}},
        {"a 300-character line is read whole", "1\r\n" + longLine + "\r\n", 1, {{0, longLine}}},
        {"blanks around the text are kept", "2\r\n   lead\r\ntrail  \t\r\n", 2, {{0, "   lead"}, {1, "trail  \t"}}},
        {"nothing in a line is interpreted",
         "2\r\n7 | #1 \"x\" \\n\r\n\xD2\xE5\xE0\xF2\xF0\r\n",
         2,
         {{0, "7 | #1 \"x\" \\n"}, {1, std::string("Театр"_cp)}}},
        {"count 0 gives an empty book", "0\r\nignored\r\n", 0, {}},
        {"an empty file counts 0", "", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(3, c.file, c.file);
        TBook book(folder());
        book.LoadPart(3);
        EXPECT_EQ(book.Part(), 3);
        ASSERT_EQ(book.Count(), c.count);
        ASSERT_EQ(book.Questions().size(), static_cast<size_t>(c.count));
        ASSERT_EQ(book.Answers().size(), static_cast<size_t>(c.count));
        for (const auto& [n, text] : c.texts) {
            TEntry a, q;
            book.GetEntry(n, a, q);
            EXPECT_EQ(q.Text, text) << "entry " << n;
            EXPECT_EQ(a.Text, text) << "entry " << n;
        }
    }
}

TEST_F(BookTest, EntriesPairByIndexAndComeOutAnswerFirst) {
    write(7, "3\r\n" + lines(3, "Q"), "3\n" + lines(3, "A", "\n"));
    TBook book(folder());
    EXPECT_EQ(book.Part(), 0);
    EXPECT_EQ(book.Count(), 0);
    EXPECT_EQ(book.Path(), folder());
    book.LoadPart(7);
    for (int i = 0; i < book.Count(); ++i) {
        TEntry answer, question;
        book.GetEntry(i, answer, question);
        EXPECT_EQ(answer.Index, i);
        EXPECT_EQ(question.Index, i);
        EXPECT_EQ(answer.Text, "A" + std::to_string(i));
        EXPECT_EQ(question.Text, "Q" + std::to_string(i));
    }
    // The last entry is there, the count is one past it; a negative number is refused too.
    TEntry a, q;
    book.GetEntry(2, a, q);
    EXPECT_EQ(bookError([&] { book.GetEntry(3, a, q); }), "Can't find entry with number 3");
    EXPECT_EQ(bookError([&] { book.GetEntry(-1, a, q); }), "Can't find entry with number -1");
    EXPECT_EQ(a.Text, "A2");  // a refused call copies nothing

    book.Unload();
    EXPECT_EQ(book.Part(), 0);
    EXPECT_EQ(book.Count(), 0);
    EXPECT_TRUE(book.Questions().empty());
    EXPECT_EQ(bookError([&] { book.GetEntry(0, a, q); }), "You must load a part first!");
    book.Unload();  // nothing loaded: nothing happens
}

TEST_F(BookTest, ANewBookHasNoPart) {
    TBook book(folder());
    TEntry a, q;
    EXPECT_EQ(bookError([&] { book.GetEntry(0, a, q); }), "You must load a part first!");
}

TEST_F(BookTest, MissingFileKeepsTheLoadedPart) {
    write(1, "2\r\none\r\ntwo\r\n", "2\r\n1\r\n2\r\n");
    systest::writeText(dir_.file("4q.dat"), "2\r\nq\r\nq\r\n");  // topic 4 has no answer file
    systest::writeText(dir_.file("6a.dat"), "2\r\na\r\na\r\n");  // topic 6 no question file
    std::filesystem::create_directory(dir_.path() / "8q.dat");   // a folder is not a data file
    systest::writeText(dir_.file("8a.dat"), "0\r\n");
    TBook book(folder());
    book.LoadPart(1);
    for (int missing : {4, 6, 8, 2, 12}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(bookError([&] { book.LoadPart(missing); }),
                  "Can't find data files for " + std::to_string(missing) + " part!");
        EXPECT_EQ(book.Part(), 1);
        EXPECT_EQ(book.Count(), 2);
        TEntry a, q;
        book.GetEntry(1, a, q);
        EXPECT_EQ(q.Text, "two");
    }
}

TEST_F(BookTest, FailuresAfterTheOldPartWasDroppedLeaveNoPart) {
    const std::string good = "2\r\nx\r\ny\r\n";
    const struct {
        const char* what;
        std::string questions, answers;
        std::function<void(const std::string&)> check;  // given the raised message
    } cases[] = {
        {"counts differ", "25\r\n" + lines(25, "q"), "24\r\n" + lines(24, "a"),
         [](const std::string& m) { EXPECT_EQ(m, "Number of entrys in question and answer files must be eqval!"); }},
        {"answer count line not a number", good, "two\r\nx\r\ny\r\n",
         [](const std::string& m) { EXPECT_EQ(m, "Invalid numeric input"); }},
        {"number glued to a word", "2x\r\na\r\nb\r\n", good,
         [](const std::string& m) { EXPECT_EQ(m, "Invalid numeric input"); }},
        {"count beyond 32 bits", "4294967296\r\n", good,
         [](const std::string& m) { EXPECT_EQ(m, "Invalid numeric input"); }},
        {"negative count", "-1\r\n", "-1\r\n", [](const std::string& m) { EXPECT_EQ(m, "Range check error"); }},
        {"count too large to hold", "2000000000\r\n", "2000000000\r\n",
         [](const std::string& m) { EXPECT_NE(m.find("Out of memory"), std::string::npos) << m; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(1, good, good);
        write(2, c.questions, c.answers);
        TBook book(folder());
        book.LoadPart(1);
        std::string message = "no exception";
        try {
            book.LoadPart(2);
        } catch (const EBookException& e) {
            message = e.Message();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), 106);
            message = e.Message();
        } catch (const Exception& e) {
            message = e.Message();
        }
        c.check(message);
        EXPECT_EQ(book.Part(), 0);
        EXPECT_EQ(book.Count(), 0);
        EXPECT_TRUE(book.Questions().empty());
        EXPECT_TRUE(book.Answers().empty());
        TEntry a, q;
        EXPECT_EQ(bookError([&] { book.GetEntry(0, a, q); }), "You must load a part first!");
        // The files were closed and the book still works.
        book.LoadPart(1);
        EXPECT_EQ(book.Count(), 2);
    }
}

TEST_F(BookTest, TheAnswerCountIsCheckedAsACountBeforeItIsCompared) {
    const struct {
        const char* answers;
        const char* message;
    } cases[] = {
        {"-1\r\n", "Range check error"},
        {"2000000000\r\n", "Out of memory"},
        {"2\r\na\r\nb\r\n", "Number of entrys in question and answer files must be eqval!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        write(5, "1\r\nq\r\n", c.answers);
        TBook book(folder());
        try {
            book.LoadPart(5);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().substr(0, std::string(c.message).size()), c.message);
        }
        EXPECT_EQ(book.Part(), 0);
    }
}

TEST_F(BookTest, ReadsFromMemory) {
    TTextFile q, a;
    q.AssignMemory("2\r\nfirst\r\nsecond");
    a.AssignMemory("2 answers\r\n1st\r\n2nd\r\n");
    TBook book(folder());
    book.LoadPartFrom(9, q, a);
    EXPECT_EQ(book.Part(), 9);
    EXPECT_FALSE(q.IsOpen());
    EXPECT_FALSE(a.IsOpen());
    TEntry answer, question;
    book.GetEntry(1, answer, question);
    EXPECT_EQ(question.Text, "second");
    EXPECT_EQ(answer.Text, "2nd");
}

// The question files the build writes into Data/ beside the program.
TEST(BookDataFiles, EveryTopicOfTheBuildLoads) {
#ifndef QUIZ_DATA_DIR
    GTEST_SKIP() << "the build makes no question files";
#else
    if (!DirectoryExists(QUIZ_DATA_DIR)) GTEST_SKIP() << "no " << QUIZ_DATA_DIR;
    TBook book(QUIZ_DATA_DIR);
    for (int part = 1; part <= 8; ++part) {
        SCOPED_TRACE(part);
        book.LoadPart(part);
        EXPECT_EQ(book.Part(), part);
        EXPECT_GE(book.Count(), 20);  // the game draws twenty at a time
        for (int i = 0; i < book.Count(); ++i) {
            TEntry a, q;
            book.GetEntry(i, a, q);
            EXPECT_EQ(q.Index, i);
            EXPECT_FALSE(q.Text.empty()) << "question " << i;
            EXPECT_FALSE(a.Text.empty()) << "answer " << i;
            EXPECT_EQ(q.Text.find_first_of("\r\n\x1A"), std::string::npos);
        }
    }
#endif
}

}  // namespace
