#include <gtest/gtest.h>

#include <string>

#include "tools/mkdata/QuizContent.h"

using mkdata::ContentError;
using mkdata::parseTopic;

namespace {

// A valid topic of n records, with `extra` appended as further lines.
std::string topic(int n, const std::string& extra = "") {
    std::string s = "# 9 Тест\n\n";
    for (int i = 0; i < n; ++i) s += "Вопрос номер " + std::to_string(i) + "? | Ответ " + std::to_string(i) + "\n";
    return s + extra;
}

std::string errorOf(const std::string& text) {
    try {
        parseTopic(text, "t.txt");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(QuizContent, WritesCountLineAndCrLfEntriesIn1251) {
    auto records = parseTopic(topic(19, "Кто написал «Бесов»? | Достоевский\r\n"), "t.txt");
    ASSERT_EQ(records.size(), 20u);
    EXPECT_EQ(records.back().line, 22);
    const std::string q = mkdata::questionFile(records), a = mkdata::answerFile(records);
    EXPECT_EQ(q.substr(0, 4), "20\r\n");
    EXPECT_EQ(a.substr(a.size() - 13), "\xC4\xEE\xF1\xF2\xEE\xE5\xE2\xF1\xEA\xE8\xE9\r\n");  // Достоевский
    EXPECT_NE(q.find("\xAB\xC1\xE5\xF1\xEE\xE2\xBB?\r\n"), std::string::npos);                 // «Бесов»?
}

TEST(QuizContent, RefusesBadRecordsNamingFileAndLine) {
    struct Case {
        std::string extra, message;
    };
    const Case cases[] = {
        {"Вопрос без ответа\n", "t.txt:23: not a record"},
        {"Вопрос? |  \n", "t.txt:23: the answer is empty"},
        {" | Ответ\n", "t.txt:23: the question is empty"},
        {"Что значит ½? | Половина\n", "t.txt:23: the question has a character outside code page 1251"},
        {"Вопрос? | Caf\xC3\xA9\n", "t.txt:23: the answer has a character outside code page 1251"},
        {"Вопрос? | \xFF\xFE\n", "t.txt:23: the answer has a character outside code page 1251"},
        {"Вопрос?\r | Ответ\n", "t.txt:23: a carriage return inside the line"},
        {"Вопрос? | Да | нет\n", "t.txt:23: more than one '|'"},
        {"Ещё вопрос? | ответ 3\n", "t.txt:23: the answer \"ответ 3\" is also the answer on line 6"},
    };
    for (const Case& c : cases) {
        const std::string err = errorOf(topic(20, c.extra));
        EXPECT_EQ(err.substr(0, c.message.size()), c.message) << err;
    }
    EXPECT_EQ(errorOf(topic(19)), "t.txt: 19 records; a topic needs at least 20");
}
