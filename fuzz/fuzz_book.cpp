// The question book's data-file reader over arbitrary bytes. The first byte says where the rest
// splits into the question file and the answer file; a loaded book must keep its invariants.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/Exceptions.h"
#include "framework/TextFile.h"
#include "quiz/gameclasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const size_t restSize = size - 1;
    const size_t split = restSize * data[0] / 255;
    TTextFile questions, answers;
    questions.AssignMemory(std::string(rest, split));
    answers.AssignMemory(std::string(rest + split, restSize - split));
    TBook book("/nonexistent/");
    try {
        book.LoadPartFrom(3, questions, answers);
    } catch (const Exception&) {
        // A refused file leaves no part behind.
        if (book.Part() != 0 || book.Count() != 0 || !book.Questions().empty() || !book.Answers().empty())
            __builtin_trap();
        return 0;
    }
    const int32_t count = book.Count();
    if (book.Part() != 3 || count < 0 || count > TBook::MaxEntries) __builtin_trap();
    if (book.Questions().size() != static_cast<size_t>(count) || book.Answers().size() != static_cast<size_t>(count))
        __builtin_trap();
    size_t textBytes = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TEntry& q = book.Questions()[static_cast<size_t>(i)];
        const TEntry& a = book.Answers()[static_cast<size_t>(i)];
        if (q.Index != i || a.Index != i) __builtin_trap();
        if (q.Text.find('\n') != std::string::npos || a.Text.find('\n') != std::string::npos) __builtin_trap();
        textBytes += q.Text.size() + a.Text.size();
    }
    if (textBytes > size) __builtin_trap();  // every text byte comes from the input
    for (int32_t n : {0, count - 1, count, -1}) {
        TEntry a, q;
        try {
            book.GetEntry(n, a, q);
            if (n < 0 || n >= count || a.Index != n) __builtin_trap();
        } catch (const EBookException&) {
            if (n >= 0 && n < count) __builtin_trap();
        }
    }
    return 0;
}
