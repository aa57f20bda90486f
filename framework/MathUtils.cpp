#include "framework/MathUtils.h"

#include <cmath>

#include "framework/Exceptions.h"

namespace {
// 2^63 as a double; every double below it in magnitude converts to int64 exactly.
constexpr double kTwo63 = 9223372036854775808.0;

int64_t toInt64(double v) {
    if (std::isnan(v) || v >= kTwo63 || v < -kTwo63) throw EInvalidOp();
    return static_cast<int64_t>(v);
}
}  // namespace

int64_t Round(double x) {
    if (std::isnan(x)) throw EInvalidOp();
    double r = std::floor(x);
    const double diff = x - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return toInt64(r);
}

int64_t Trunc(double x) {
    return toInt64(std::trunc(x));
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t p = static_cast<int64_t>(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const uint64_t ap = p < 0 ? 0 - static_cast<uint64_t>(p) : static_cast<uint64_t>(p);
    const uint64_t ac = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : static_cast<uint64_t>(c);
    const uint64_t q = (ap + ac / 2) / ac;
    if (q > static_cast<uint64_t>(INT32_MAX)) return -1;
    return negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q);
}
