// The text-file reader over arbitrary bytes: a count, then lines, as the question books read them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/Exceptions.h"
#include "framework/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TTextFile f;
    f.AssignMemory(std::string(reinterpret_cast<const char*>(data), size));
    try {
        f.Reset();
        int32_t count = 0;
        Readln(f, count);
        // The book sizes its list by the count; here only a bounded number of lines is read.
        const int32_t lines = count < 0 ? 0 : (count > 4096 ? 4096 : count);
        size_t total = 0;
        for (int32_t i = 0; i < lines; ++i) total += f.Readln().size();
        if (total > size) __builtin_trap();  // a line can only hold bytes of the input
        while (!f.Eof()) f.ReadInteger();
    } catch (const EInOutError&) {
    }
    return 0;
}
