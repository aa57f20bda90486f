#pragma once
// The quiz content sources: one UTF-8 file per topic, `content/<n>.txt`. Lines starting with '#'
// are comments, blank lines are skipped, every other line is one record "question | answer".
// The game reads the content as two data files per topic in code page 1251: "<n>q.dat" and
// "<n>a.dat", each a count line and then one entry per line, CR LF line ends.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mkdata {

struct Record {
    std::string question;  // code page 1251
    std::string answer;    // code page 1251
    int line = 0;          // line number in the source file, for messages
};

// A content error names the file and line: "content/3.txt:17: the answer is empty".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The smallest topic the game can play: it shows twenty questions at a time.
inline constexpr size_t kMinRecords = 20;

// Parses one topic's source. `name` is used in messages. Refuses, with file and line: a line that
// is not a record, an empty question or answer, a character outside code page 1251, a stray CR
// inside a line, malformed UTF-8; then a topic with fewer than kMinRecords records or with two
// answers equal ignoring case (any twenty entries may be drawn together, and two equal answers
// would make a right answer look wrong).
std::vector<Record> parseTopic(std::string_view utf8, const std::string& name);

// The two data files' contents for a topic.
std::string questionFile(const std::vector<Record>& records);
std::string answerFile(const std::vector<Record>& records);

}  // namespace mkdata
