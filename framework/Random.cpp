#include "framework/Random.h"

#include <chrono>

int32_t RandSeed = 0;

namespace {
uint32_t nextSeed() {
    const uint32_t s = static_cast<uint32_t>(RandSeed) * 134775813u + 1u;
    RandSeed = static_cast<int32_t>(s);
    return s;
}
}  // namespace

int32_t Random(int32_t n) {
    const uint64_t s = nextSeed();
    return static_cast<int32_t>(static_cast<uint32_t>((s * static_cast<uint32_t>(n)) >> 32));
}

double Random() {
    return static_cast<double>(nextSeed()) / 4294967296.0;
}

void Randomize() {
    const auto t = std::chrono::steady_clock::now().time_since_epoch();
    RandSeed = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}
