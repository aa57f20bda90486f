#include "framework/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/Exceptions.h"
#include "platform/gfx/Cp1251.h"

namespace {

[[noreturn]] void invalidFormat(std::string_view format) {
    throw EConvertError("Format '" + AnsiString(format) + "' invalid or incompatible with argument");
}
[[noreturn]] void missingArgument(std::string_view format) {
    throw EConvertError("No argument for format '" + AnsiString(format) + "'");
}

// A finite value as decimal digits: value = 0.d1 d2 d3 ... x 10^exponent (exponent is the position of
// the decimal point relative to the first digit).
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int exponent = 0;
};

Decimal toDecimal(long double v) {
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0) return d;
    char buf[64];
    // 18 significant digits, as many as the runtime's extended precision carries.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds to `keep` significant digits, half away from zero on the digit string.
void roundDigits(Decimal& d, int keep) {
    if (keep < 0 || d.digits.empty()) {
        if (keep < 0) d.digits.clear();
        return;
    }
    if (static_cast<size_t>(keep) >= d.digits.size()) return;
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<size_t>(i)] == '9') {
                d.digits[static_cast<size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

char digitAt(const Decimal& d, int index) {
    if (index < 0 || static_cast<size_t>(index) >= d.digits.size()) return '0';
    return d.digits[static_cast<size_t>(index)];
}

std::string specialValue(long double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

std::string exponentText(int e, bool plus, int minDigits) {
    std::string s = std::to_string(e < 0 ? -e : e);
    while (static_cast<int>(s.size()) < minDigits) s.insert(s.begin(), '0');
    if (e < 0) return "-" + s;
    return plus ? "+" + s : s;
}

std::string formatFixed(long double v, int decimals, bool thousands) {
    if (!std::isfinite(v)) return specialValue(v);
    Decimal d = toDecimal(v);
    roundDigits(d, d.exponent + decimals);
    std::string intPart;
    if (d.digits.empty() || d.exponent <= 0) {
        intPart = "0";
    } else {
        for (int i = 0; i < d.exponent; ++i) intPart += digitAt(d, i);
    }
    if (thousands) {
        for (int pos = static_cast<int>(intPart.size()) - 3; pos > 0; pos -= 3)
            intPart.insert(static_cast<size_t>(pos), 1, ',');
    }
    std::string out = (d.negative && !d.digits.empty()) ? "-" + intPart : intPart;
    if (decimals > 0) {
        out += '.';
        for (int j = 0; j < decimals; ++j) out += d.digits.empty() ? '0' : digitAt(d, d.exponent + j);
    }
    return out;
}

std::string formatScientific(long double v, int precision) {
    if (!std::isfinite(v)) return specialValue(v);
    Decimal d = toDecimal(v);
    roundDigits(d, precision);
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += digitAt(d, 0);
    if (precision > 1) {
        out += '.';
        for (int j = 1; j < precision; ++j) out += digitAt(d, j);
    }
    return out + "E" + exponentText(d.digits.empty() ? 0 : d.exponent - 1, true, 3);
}

std::string formatGeneral(long double v, int precision) {
    if (!std::isfinite(v)) return specialValue(v);
    Decimal d = toDecimal(v);
    roundDigits(d, precision);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > precision || d.exponent < -3) {
        out += d.digits[0];
        if (n > 1) out += "." + d.digits.substr(1);
        return out + "E" + exponentText(d.exponent - 1, false, 0);
    }
    if (d.exponent <= 0) {
        out += "0." + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
    } else {
        for (int i = 0; i < d.exponent; ++i) out += digitAt(d, i);
        if (n > d.exponent) out += "." + d.digits.substr(static_cast<size_t>(d.exponent));
    }
    return out;
}

std::string hexDigits(uint64_t v, int minDigits) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), kHex[v & 15]);
        v >>= 4;
    } while (v);
    while (static_cast<int>(s.size()) < minDigits) s.insert(s.begin(), '0');
    return s;
}

constexpr int kMaxWidth = 1 << 20;

}  // namespace

AnsiString Format(std::string_view format, std::initializer_list<TVarRec> args) {
    const TVarRec* argv = args.begin();
    const int argc = static_cast<int>(args.size());
    int next = 0;
    AnsiString out;
    const size_t n = format.size();
    size_t i = 0;

    auto takeArg = [&]() -> const TVarRec& {
        if (next >= argc) missingArgument(format);
        return argv[next++];
    };
    // A number in the directive, or '*' for the next argument; -1 when absent.
    auto number = [&](bool& present) -> int {
        present = false;
        if (i < n && format[i] == '*') {
            ++i;
            present = true;
            const TVarRec& a = takeArg();
            if (a.kind() != TVarRec::Kind::Integer && a.kind() != TVarRec::Kind::Unsigned) invalidFormat(format);
            const int64_t v = a.kind() == TVarRec::Kind::Integer ? a.asInt() : static_cast<int64_t>(a.asUnsigned());
            if (v > kMaxWidth || v < -kMaxWidth) invalidFormat(format);
            return static_cast<int>(v);
        }
        int v = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            present = true;
            v = v * 10 + (format[i] - '0');
            if (v > kMaxWidth) invalidFormat(format);
            ++i;
        }
        return v;
    };

    while (i < n) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i >= n) invalidFormat(format);
        if (format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        bool present = false;
        int width = number(present);
        if (present && i < n && format[i] == ':') {
            if (width < 0) invalidFormat(format);
            next = width;
            ++i;
            present = false;
        }
        bool left = false;
        if (i < n && format[i] == '-') {
            left = true;
            ++i;
        }
        if (!present) width = number(present);
        if (!present) width = 0;
        if (width < 0) {
            left = true;
            width = -width;
        }
        int precision = -1;
        if (i < n && format[i] == '.') {
            ++i;
            bool precPresent = false;
            precision = number(precPresent);
            if (!precPresent || precision < 0) precision = precPresent ? -1 : 0;
        }
        if (i >= n) invalidFormat(format);
        const char type = static_cast<char>(format[i] >= 'a' && format[i] <= 'z' ? format[i] - 32 : format[i]);
        ++i;

        const TVarRec& a = takeArg();
        using K = TVarRec::Kind;
        std::string s;
        switch (type) {
            case 'D': {
                if (a.kind() != K::Integer && a.kind() != K::Unsigned) invalidFormat(format);
                const bool neg = a.kind() == K::Integer && a.asInt() < 0;
                const uint64_t mag = a.kind() == K::Unsigned ? a.asUnsigned()
                                     : neg                   ? 0 - static_cast<uint64_t>(a.asInt())
                                                             : static_cast<uint64_t>(a.asInt());
                s = std::to_string(mag);
                if (precision > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
                if (neg) s.insert(s.begin(), '-');
                break;
            }
            case 'U':
            case 'X': {
                uint64_t v;
                if (a.kind() == K::Integer)
                    v = a.is64() ? static_cast<uint64_t>(a.asInt())
                                 : static_cast<uint32_t>(static_cast<int32_t>(a.asInt()));
                else if (a.kind() == K::Unsigned)
                    v = a.is64() ? a.asUnsigned() : static_cast<uint32_t>(a.asUnsigned());
                else
                    invalidFormat(format);
                if (type == 'U') {
                    s = std::to_string(v);
                    if (precision > static_cast<int>(s.size()))
                        s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
                } else {
                    s = hexDigits(v, precision);
                }
                break;
            }
            case 'S': {
                if (a.kind() == K::String || a.kind() == K::Char)
                    s = std::string(a.asString());
                else if (a.kind() == K::WideString)
                    s = gfx::utf16ToAnsi(a.asWide());
                else
                    invalidFormat(format);
                if (precision >= 0 && static_cast<size_t>(precision) < s.size())
                    s.resize(static_cast<size_t>(precision));
                break;
            }
            case 'F':
            case 'N':
            case 'E':
            case 'G': {
                if (a.kind() != K::Float) invalidFormat(format);
                if (type == 'F' || type == 'N') {
                    const int decimals = precision < 0 ? 2 : (precision > 18 ? 18 : precision);
                    s = formatFixed(a.asFloat(), decimals, type == 'N');
                } else {
                    const int digits = precision < 0 || precision > 18 ? 15 : (precision < 1 ? 1 : precision);
                    s = type == 'E' ? formatScientific(a.asFloat(), digits) : formatGeneral(a.asFloat(), digits);
                }
                break;
            }
            case 'P': {
                if (a.kind() != K::Pointer) invalidFormat(format);
                s = hexDigits(reinterpret_cast<uintptr_t>(a.asPointer()), static_cast<int>(sizeof(void*) * 2));
                break;
            }
            default:
                invalidFormat(format);
        }
        if (static_cast<int>(s.size()) < width) {
            const size_t pad = static_cast<size_t>(width) - s.size();
            if (left)
                s.append(pad, ' ');
            else
                s.insert(0, pad, ' ');
        }
        out += s;
    }
    return out;
}
