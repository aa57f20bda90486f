// mkdata: turns the quiz content sources into the game's data files.
//   mkdata <content-dir> <data-dir>
// reads <content-dir>/1.txt .. 8.txt and writes <data-dir>/1q.dat, 1a.dat .. 8q.dat, 8a.dat.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/mkdata/QuizContent.h"

namespace fs = std::filesystem;

static void writeFile(const fs::path& p, const std::string& bytes) {
    const fs::path tmp = p.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, p);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdata <content-dir> <data-dir>\n");
        return 2;
    }
    const fs::path content = argv[1], data = argv[2];
    try {
        fs::create_directories(data);
        for (int n = 1; n <= 8; ++n) {
            const fs::path src = content / (std::to_string(n) + ".txt");
            std::ifstream in(src, std::ios::binary);
            if (!in) throw mkdata::ContentError(src.string() + ": cannot open");
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const auto records = mkdata::parseTopic(text, src.string());
            writeFile(data / (std::to_string(n) + "q.dat"), mkdata::questionFile(records));
            writeFile(data / (std::to_string(n) + "a.dat"), mkdata::answerFile(records));
            std::printf("%s: %zu records\n", src.string().c_str(), records.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
