#include "platform/gfx/Cp1251.h"

#include <array>

namespace gfx {

namespace {

using cp1251::kReplacement;

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Decodes one UTF-16 character at s[i]; a lone surrogate becomes U+FFFD.
char32_t decodeUtf16(std::u16string_view s, size_t& i) {
    const char16_t c = s[i++];
    if (c < 0xD800 || c > 0xDFFF) return c;
    if (c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
        const char16_t lo = s[i++];
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (lo - 0xDC00);
    }
    return kReplacement;
}

// Is the decoded U+FFFD a real one from the input or the mark of a malformed sequence?
bool isMalformedUtf8(std::string_view s, size_t at, char32_t cp) {
    return cp == kReplacement && !(s.size() - at >= 3 && static_cast<uint8_t>(s[at]) == 0xEF &&
                                   static_cast<uint8_t>(s[at + 1]) == 0xBF && static_cast<uint8_t>(s[at + 2]) == 0xBD);
}

char ansiByte(char32_t cp, size_t& unmapped) {
    const int b = cp1251::fromUnicode(cp);
    if (b >= 0) return static_cast<char>(b);
    ++unmapped;
    return cp1251::kSubstitute;
}

char32_t simpleUpper(char32_t u) {
    if (u >= 'a' && u <= 'z') return u - 0x20;
    if (u >= 0x0430 && u <= 0x044F) return u - 0x20;
    if (u >= 0x0450 && u <= 0x045F) return u - 0x50;
    if (u == 0x0491) return 0x0490;
    return u;
}
char32_t simpleLower(char32_t u) {
    if (u >= 'A' && u <= 'Z') return u + 0x20;
    if (u >= 0x0410 && u <= 0x042F) return u + 0x20;
    if (u >= 0x0400 && u <= 0x040F) return u + 0x50;
    if (u == 0x0490) return 0x0491;
    return u;
}

struct CaseTables {
    std::array<uint8_t, 256> upper{}, lower{};
    std::array<int, 256> primary{};  // dictionary weight of a byte, case folded
    CaseTables() {
        for (int b = 0; b < 256; ++b) {
            const char32_t u = cp1251::toUnicode(static_cast<uint8_t>(b));
            const int up = cp1251::fromUnicode(simpleUpper(u));
            const int lo = cp1251::fromUnicode(simpleLower(u));
            upper[b] = static_cast<uint8_t>(up >= 0 && cp1251::isAssigned(static_cast<uint8_t>(b)) ? up : b);
            lower[b] = static_cast<uint8_t>(lo >= 0 && cp1251::isAssigned(static_cast<uint8_t>(b)) ? lo : b);
        }
        for (int b = 0; b < 256; ++b) {
            const char32_t l = simpleLower(cp1251::toUnicode(static_cast<uint8_t>(b)));
            int w;
            if (l >= '0' && l <= '9')
                w = 0x4000 + static_cast<int>(l - '0');
            else if (l >= 'a' && l <= 'z')
                w = 0x5000 + static_cast<int>(l - 'a');
            else if (l >= 0x0430 && l <= 0x044F)  // а..я, leaving room for ё after е
                w = 0x6000 + static_cast<int>(l - 0x0430) * 2 + (l > 0x0435 ? 2 : 0);
            else if (l == 0x0451)  // ё
                w = 0x6000 + (0x0435 - 0x0430) * 2 + 1;
            else if (l >= 0x0400 && l <= 0x04FF)
                w = 0x7000 + static_cast<int>(l - 0x0400);
            else
                w = static_cast<int>(l);  // punctuation, symbols, controls: below digits
            primary[b] = w;
        }
    }
};

const CaseTables& tables() {
    static const CaseTables t;
    return t;
}

int compare(std::string_view a, std::string_view b, bool ignoreCase) {
    const CaseTables& t = tables();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = t.primary[static_cast<uint8_t>(a[i])] - t.primary[static_cast<uint8_t>(b[i])];
        if (d) return d;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    if (ignoreCase) return 0;
    // Same letters: lower case sorts before upper case, then the raw bytes decide.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
        if (x == y) continue;
        const bool xl = t.lower[x] == x, yl = t.lower[y] == y;
        if (xl != yl) return xl ? -1 : 1;
        return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() * 2);
    for (char c : ansi) appendUtf8(out, cp1251::toUnicode(static_cast<uint8_t>(c)));
    return out;
}

std::u16string ansiToUtf16(std::string_view ansi) {
    std::u16string out(ansi.size(), u'\0');
    for (size_t i = 0; i < ansi.size(); ++i) out[i] = cp1251::toUnicode(static_cast<uint8_t>(ansi[i]));
    return out;
}

std::u32string ansiToUtf32(std::string_view ansi) {
    std::u32string out(ansi.size(), U'\0');
    for (size_t i = 0; i < ansi.size(); ++i) out[i] = cp1251::toUnicode(static_cast<uint8_t>(ansi[i]));
    return out;
}

std::string utf8ToAnsi(std::string_view utf8, size_t* unmapped) {
    std::string out;
    out.reserve(utf8.size());
    size_t lost = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        const char32_t cp = cp1251::detail::decodeUtf8(utf8.data(), utf8.size(), i);
        if (isMalformedUtf8(utf8, at, cp)) {
            ++lost;
            out += cp1251::kSubstitute;
        } else {
            out += ansiByte(cp, lost);
        }
    }
    if (unmapped) *unmapped = lost;
    return out;
}

std::string utf16ToAnsi(std::u16string_view utf16, size_t* unmapped) {
    std::string out;
    out.reserve(utf16.size());
    size_t lost = 0;
    for (size_t i = 0; i < utf16.size();) {
        const char16_t first = utf16[i];
        const char32_t cp = decodeUtf16(utf16, i);
        if (cp == kReplacement && first != kReplacement) {
            ++lost;
            out += cp1251::kSubstitute;
        } else {
            out += ansiByte(cp, lost);
        }
    }
    if (unmapped) *unmapped = lost;
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8, size_t* unmapped) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t lost = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        const char32_t cp = cp1251::detail::decodeUtf8(utf8.data(), utf8.size(), i);
        if (isMalformedUtf8(utf8, at, cp)) ++lost;
        appendUtf16(out, cp);
    }
    if (unmapped) *unmapped = lost;
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16, size_t* unmapped) {
    std::string out;
    out.reserve(utf16.size() * 2);
    size_t lost = 0;
    for (size_t i = 0; i < utf16.size();) {
        const char16_t first = utf16[i];
        const char32_t cp = decodeUtf16(utf16, i);
        if (cp == kReplacement && first != kReplacement) ++lost;
        appendUtf8(out, cp);
    }
    if (unmapped) *unmapped = lost;
    return out;
}

std::u32string utf16ToUtf32(std::u16string_view utf16, size_t* unmapped) {
    std::u32string out;
    out.reserve(utf16.size());
    size_t lost = 0;
    for (size_t i = 0; i < utf16.size();) {
        const char16_t first = utf16[i];
        const char32_t cp = decodeUtf16(utf16, i);
        if (cp == kReplacement && first != kReplacement) ++lost;
        out += cp;
    }
    if (unmapped) *unmapped = lost;
    return out;
}

char ansiUpperChar(char c) {
    return static_cast<char>(tables().upper[static_cast<uint8_t>(c)]);
}
char ansiLowerChar(char c) {
    return static_cast<char>(tables().lower[static_cast<uint8_t>(c)]);
}

std::string ansiUpperCase(std::string_view s) {
    std::string out(s);
    const auto& t = tables().upper;
    for (char& c : out) c = static_cast<char>(t[static_cast<uint8_t>(c)]);
    return out;
}

std::string ansiLowerCase(std::string_view s) {
    std::string out(s);
    const auto& t = tables().lower;
    for (char& c : out) c = static_cast<char>(t[static_cast<uint8_t>(c)]);
    return out;
}

int ansiCompareStr(std::string_view a, std::string_view b) {
    return compare(a, b, false);
}
int ansiCompareText(std::string_view a, std::string_view b) {
    return compare(a, b, true);
}
bool ansiSameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& t = tables().lower;
    for (size_t i = 0; i < a.size(); ++i)
        if (t[static_cast<uint8_t>(a[i])] != t[static_cast<uint8_t>(b[i])]) return false;
    return true;
}

}  // namespace gfx
