// Replays a fuzz target's seed corpus and a deterministic stream of mutations of it, so that
// every target runs in the ordinary test suite without libFuzzer. Usage:
//   fuzz_x [--runs=N] <corpus-dir-or-file>...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void mutate(std::vector<uint8_t>& d, std::mt19937& rng) {
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        switch (rng() % 6) {
        case 0:  // flip a bit
            if (!d.empty()) d[rng() % d.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1:  // interesting byte
            if (!d.empty()) {
                static const uint8_t vals[] = {0, 1, 0x7f, 0x80, 0xff, 0xfe, 0x10, 0x20};
                d[rng() % d.size()] = vals[rng() % sizeof vals];
            }
            break;
        case 2:  // truncate
            if (!d.empty()) d.resize(rng() % d.size());
            break;
        case 3:  // insert random bytes
        {
            size_t at = d.empty() ? 0 : rng() % (d.size() + 1);
            size_t n = 1 + rng() % 16;
            for (size_t k = 0; k < n; ++k) d.insert(d.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
            break;
        }
        case 4:  // large 32-bit value
            if (d.size() >= 4) {
                size_t at = rng() % (d.size() - 3);
                uint32_t v = (rng() % 2) ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
                std::memcpy(&d[at], &v, 4);
            }
            break;
        default:  // duplicate a chunk
            if (d.size() > 2) {
                size_t a = rng() % d.size(), n = 1 + rng() % std::min<size_t>(64, d.size() - a);
                std::vector<uint8_t> chunk(d.begin() + static_cast<long>(a), d.begin() + static_cast<long>(a + n));
                d.insert(d.begin() + static_cast<long>(rng() % d.size()), chunk.begin(), chunk.end());
            }
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atol(argv[i] + 7);
            continue;
        }
        std::filesystem::path p(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) seeds.push_back(readFile(e.path()));
        } else if (std::filesystem::exists(p, ec)) {
            seeds.push_back(readFile(p));
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    for (auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    std::mt19937 rng(12345);
    for (long r = 0; r < runs; ++r) {
        std::vector<uint8_t> d = seeds[rng() % seeds.size()];
        mutate(d, rng);
        LLVMFuzzerTestOneInput(d.data(), d.size());
    }
    std::printf("%zu seeds, %ld mutations: no crash\n", seeds.size(), runs);
    return 0;
}
