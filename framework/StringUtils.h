#pragma once
// Integer/string conversion, trimming and comparison of AnsiStrings, as the runtime does them.
// UpperCase, LowerCase, CompareText and SameText touch ASCII letters only; the Ansi- forms know the
// Cyrillic letters of code page 1251 and compare in the order of the Russian alphabet.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Types.h"

template <std::integral T>
AnsiString IntToStr(T value) {
    return std::to_string(value);
}

// Upper-case hexadecimal with at least `digits` digits; a negative value of a type of 32 bits or
// fewer reads as its 32-bit two's complement ("FFFFFFFF"), a 64-bit one as its 64-bit complement.
AnsiString IntToHex64(uint64_t value, int digits);
template <std::integral T>
AnsiString IntToHex(T value, int digits) {
    if constexpr (sizeof(T) <= 4)
        return IntToHex64(static_cast<uint32_t>(value), digits);
    else
        return IntToHex64(static_cast<uint64_t>(value), digits);
}

// Decimal, with an optional sign, or hexadecimal after "$", "0x" or "x" (which may use the whole
// unsigned range: "$FFFFFFFF" is -1); leading blanks allowed.
// Raises EConvertError "'%s' is not a valid integer value" for anything else or a value outside
// the 32-bit (StrToInt) or 64-bit (StrToInt64) range.
int32_t StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int32_t StrToIntDef(std::string_view s, int32_t fallback);
bool TryStrToInt(std::string_view s, int32_t& value);
bool TryStrToInt64(std::string_view s, int64_t& value);

// Remove the blanks and control characters (bytes up to ' ') at the ends.
AnsiString Trim(std::string_view s);
AnsiString TrimLeft(std::string_view s);
AnsiString TrimRight(std::string_view s);

AnsiString UpperCase(std::string_view s);
AnsiString LowerCase(std::string_view s);
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

AnsiString AnsiUpperCase(std::string_view s);
AnsiString AnsiLowerCase(std::string_view s);
int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
bool AnsiSameStr(std::string_view a, std::string_view b);
