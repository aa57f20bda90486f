#include "tools/mkdata/QuizContent.h"

#include <map>

#include "platform/gfx/Cp1251.h"

namespace mkdata {

namespace {

constexpr std::string_view kSeparator = " | ";

[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
    throw ContentError(name + ":" + std::to_string(line) + ": " + what);
}

std::string toAnsi(std::string_view utf8, const std::string& name, int line, const char* field) {
    size_t unmapped = 0;
    std::string ansi = gfx::utf8ToAnsi(utf8, &unmapped);
    if (unmapped)
        fail(name, line, std::string("the ") + field + " has a character outside code page 1251 or is not UTF-8");
    return ansi;
}

std::string dataFile(const std::vector<Record>& records, std::string Record::*field) {
    std::string out = std::to_string(records.size()) + "\r\n";
    for (const Record& r : records) out += r.*field + "\r\n";
    return out;
}

}  // namespace

std::vector<Record> parseTopic(std::string_view utf8, const std::string& name) {
    std::vector<Record> records;
    std::map<std::string, int> answers;  // upper-cased answer -> line
    int lineNo = 0;
    size_t pos = 0;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark some editors add
    while (pos < utf8.size()) {
        size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) fail(name, lineNo, "a carriage return inside the line");
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
        const size_t sep = line.find(kSeparator);
        if (sep == std::string_view::npos) fail(name, lineNo, "not a record \"question | answer\"");
        if (line.find('|', sep + kSeparator.size()) != std::string_view::npos ||
            line.substr(0, sep).find('|') != std::string_view::npos)
            fail(name, lineNo, "more than one '|' in the record");
        Record r;
        r.line = lineNo;
        r.question = toAnsi(line.substr(0, sep), name, lineNo, "question");
        r.answer = toAnsi(line.substr(sep + kSeparator.size()), name, lineNo, "answer");
        if (r.question.find_first_not_of(' ') == std::string::npos) fail(name, lineNo, "the question is empty");
        if (r.answer.find_first_not_of(' ') == std::string::npos) fail(name, lineNo, "the answer is empty");
        for (char c : r.question + r.answer)
            if (static_cast<unsigned char>(c) < 0x20) fail(name, lineNo, "a control character in the record");
        auto [it, fresh] = answers.emplace(gfx::ansiUpperCase(r.answer), lineNo);
        if (!fresh)
            fail(name, lineNo,
                 "the answer \"" + std::string(line.substr(sep + kSeparator.size())) + "\" is also the answer on line " +
                     std::to_string(it->second));
        records.push_back(std::move(r));
    }
    if (records.size() < kMinRecords)
        throw ContentError(name + ": " + std::to_string(records.size()) + " records; a topic needs at least " +
                           std::to_string(kMinRecords));
    return records;
}

std::string questionFile(const std::vector<Record>& records) { return dataFile(records, &Record::question); }
std::string answerFile(const std::vector<Record>& records) { return dataFile(records, &Record::answer); }

}  // namespace mkdata
