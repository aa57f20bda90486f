#pragma once
// Code page 1251: the 8-bit Cyrillic text of the game's strings and data files. One byte is one
// character, so the word wrapping and text fitting can count characters by bytes. Here live the
// byte <-> Unicode table, conversions between 1251, UTF-8 and UTF-16, case mapping and
// case-insensitive comparison, and the `_cp` literal that turns a UTF-8 source literal into 1251
// bytes at compile time ("Квизарий"_cp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gfx {

namespace cp1251 {

// Unicode of the bytes 0x80..0xFF; 0 marks 0x98, the one byte the code page leaves unassigned.
// clang-format off
inline constexpr char16_t kUpperHalf[128] = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я, U+0410..U+044F in order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// clang-format on

inline constexpr char16_t kReplacement = 0xFFFD;
// What an unrepresentable character becomes in 1251 text.
inline constexpr char kSubstitute = '?';

constexpr bool isAssigned(uint8_t b) {
    return b < 0x80 || kUpperHalf[b - 0x80] != 0;
}

// The Unicode character of a byte; U+FFFD for the unassigned 0x98.
constexpr char16_t toUnicode(uint8_t b) {
    if (b < 0x80) return b;
    const char16_t u = kUpperHalf[b - 0x80];
    return u ? u : kReplacement;
}

// The byte of a Unicode character, or -1 when the code page has none.
constexpr int fromUnicode(char32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    if (u >= 0x0410 && u <= 0x044F) return static_cast<int>(u - 0x0410 + 0xC0);
    for (int i = 0; i < 0x40; ++i)
        if (kUpperHalf[i] == u) return 0x80 + i;
    return -1;
}

namespace detail {

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD and advances one byte for a
// malformed sequence (bad lead, missing continuation, overlong form, surrogate, beyond U+10FFFF).
constexpr char32_t decodeUtf8(const char* s, size_t n, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (n - i < static_cast<size_t>(len)) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const uint8_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(len);
    return cp;
}

// A string literal as a template argument.
template <size_t N>
struct Utf8Source {
    char text[N]{};
    consteval Utf8Source(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    static constexpr size_t size() { return N - 1; }  // without the terminating zero
};

// Reached only during constant evaluation when a `_cp` literal holds a character that code page
// 1251 cannot express (or malformed UTF-8); not being constexpr, it turns that into a compile error.
void cp_literal_has_a_character_outside_code_page_1251();

template <size_t N>
consteval size_t encodedLength(const Utf8Source<N>& src) {
    size_t count = 0;
    for (size_t i = 0; i < src.size(); ++count) {
        // Malformed UTF-8 decodes to U+FFFD, which has no byte either.
        if (fromUnicode(decodeUtf8(src.text, src.size(), i)) < 0) cp_literal_has_a_character_outside_code_page_1251();
    }
    return count;
}

}  // namespace detail

// The value of a `_cp` literal: the 1251 bytes with a terminating zero, usable wherever an
// AnsiString (std::string) or a std::string_view is expected, and in constant expressions.
template <size_t N>
struct AnsiLiteral {
    char bytes[N + 1]{};

    constexpr size_t size() const { return N; }
    constexpr size_t length() const { return N; }
    constexpr bool empty() const { return N == 0; }
    constexpr const char* data() const { return bytes; }
    constexpr const char* c_str() const { return bytes; }
    constexpr char operator[](size_t i) const { return bytes[i]; }
    constexpr std::string_view view() const { return {bytes, N}; }
    constexpr operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(bytes, N); }
    std::string str() const { return std::string(bytes, N); }

    friend constexpr bool operator==(const AnsiLiteral& a, std::string_view b) { return a.view() == b; }
    friend std::string operator+(const AnsiLiteral& a, std::string_view b) {
        std::string r(a.view());
        r += b;
        return r;
    }
    friend std::string operator+(std::string_view a, const AnsiLiteral& b) {
        std::string r(a);
        r += b.view();
        return r;
    }
    template <size_t M>
    friend std::string operator+(const AnsiLiteral& a, const AnsiLiteral<M>& b) {
        return a.str() + b.str();
    }
};

}  // namespace cp1251

// Conversions. `unmapped`, when given, receives the number of characters that had no
// representation in the target (each became '?' in 1251 text or U+FFFD in Unicode text), so a
// caller can tell a lossless conversion from a lossy one.
std::string ansiToUtf8(std::string_view ansi);
std::u16string ansiToUtf16(std::string_view ansi);
std::u32string ansiToUtf32(std::string_view ansi);
std::string utf8ToAnsi(std::string_view utf8, size_t* unmapped = nullptr);
std::string utf16ToAnsi(std::u16string_view utf16, size_t* unmapped = nullptr);
std::u16string utf8ToUtf16(std::string_view utf8, size_t* unmapped = nullptr);
std::string utf16ToUtf8(std::u16string_view utf16, size_t* unmapped = nullptr);
std::u32string utf16ToUtf32(std::u16string_view utf16, size_t* unmapped = nullptr);

// Case mapping in 1251: Latin, Russian (Ё/ё included) and the other Cyrillic letters of the page.
// Other bytes are unchanged.
char ansiUpperChar(char c);
char ansiLowerChar(char c);
std::string ansiUpperCase(std::string_view s);
std::string ansiLowerCase(std::string_view s);
// Comparisons in dictionary order of the Russian alphabet (Ё right after Е, Cyrillic after Latin),
// returning < 0, 0 or > 0. The -Text forms ignore case.
int ansiCompareStr(std::string_view a, std::string_view b);
int ansiCompareText(std::string_view a, std::string_view b);
bool ansiSameText(std::string_view a, std::string_view b);

}  // namespace gfx

// "Квизарий"_cp: the UTF-8 literal converted to 1251 bytes at compile time. A character outside
// the code page is a compile error.
template <gfx::cp1251::detail::Utf8Source S>
consteval auto operator""_cp() {
    constexpr size_t n = gfx::cp1251::detail::encodedLength(S);
    gfx::cp1251::AnsiLiteral<n> out{};
    size_t i = 0;
    for (size_t k = 0; k < n; ++k)
        out.bytes[k] =
            static_cast<char>(gfx::cp1251::fromUnicode(gfx::cp1251::detail::decodeUtf8(S.text, S.size(), i)));
    out.bytes[n] = '\0';
    return out;
}
