#include "framework/StringUtils.h"

#include "framework/Exceptions.h"
#include "platform/gfx/Cp1251.h"

AnsiString IntToHex64(uint64_t value, int digits) {
    static const char kHex[] = "0123456789ABCDEF";
    AnsiString s;
    do {
        s.insert(s.begin(), kHex[value & 15]);
        value >>= 4;
    } while (value);
    if (digits > 64) digits = 64;
    while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
    return s;
}

namespace {

// Parses into a magnitude with a sign; false for malformed text or a magnitude above the limit of
// the positive range (the negative range reaches one further). Hexadecimal may use the whole
// unsigned range (`hexLimit`), wrapping to negative values as the runtime allows ("$FFFFFFFF" = -1).
bool parseInteger(std::string_view s, uint64_t positiveLimit, uint64_t hexLimit, bool& negative, uint64_t& magnitude) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    }
    if (i >= s.size()) return false;
    const uint64_t limit = base == 16 && !negative ? hexLimit : negative ? positiveLimit + 1 : positiveLimit;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        if (v > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) return false;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    magnitude = v;
    return true;
}

[[noreturn]] void notAnInteger(std::string_view s) {
    throw EConvertError("'" + AnsiString(s) + "' is not a valid integer value");
}

}  // namespace

bool TryStrToInt64(std::string_view s, int64_t& value) {
    bool neg;
    uint64_t mag;
    if (!parseInteger(s, static_cast<uint64_t>(INT64_MAX), UINT64_MAX, neg, mag)) return false;
    value = neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
    return true;
}

bool TryStrToInt(std::string_view s, int32_t& value) {
    bool neg;
    uint64_t mag;
    if (!parseInteger(s, static_cast<uint64_t>(INT32_MAX), UINT32_MAX, neg, mag)) return false;
    value = static_cast<int32_t>(neg ? -static_cast<int64_t>(mag) : static_cast<int64_t>(static_cast<uint32_t>(mag)));
    return true;
}

int32_t StrToInt(std::string_view s) {
    int32_t v;
    if (!TryStrToInt(s, v)) notAnInteger(s);
    return v;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) notAnInteger(s);
    return v;
}

int32_t StrToIntDef(std::string_view s, int32_t fallback) {
    int32_t v;
    return TryStrToInt(s, v) ? v : fallback;
}

namespace {
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

AnsiString TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && isBlank(s[b])) ++b;
    return AnsiString(s.substr(b));
}

AnsiString TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && isBlank(s[e - 1])) --e;
    return AnsiString(s.substr(0, e));
}

AnsiString Trim(std::string_view s) {
    return TrimLeft(TrimRight(s));
}

AnsiString UpperCase(std::string_view s) {
    AnsiString r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

AnsiString LowerCase(std::string_view s) {
    AnsiString r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

int CompareStr(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CompareText(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

AnsiString AnsiUpperCase(std::string_view s) {
    return gfx::ansiUpperCase(s);
}
AnsiString AnsiLowerCase(std::string_view s) {
    return gfx::ansiLowerCase(s);
}
int AnsiCompareStr(std::string_view a, std::string_view b) {
    return gfx::ansiCompareStr(a, b);
}
int AnsiCompareText(std::string_view a, std::string_view b) {
    return gfx::ansiCompareText(a, b);
}
bool AnsiSameText(std::string_view a, std::string_view b) {
    return gfx::ansiSameText(a, b);
}
bool AnsiSameStr(std::string_view a, std::string_view b) {
    return a == b;
}
