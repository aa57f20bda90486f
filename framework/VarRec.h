#pragma once
// One argument of Format: the framework's "array of const" element. Built implicitly from the
// integer, floating-point, character, string and pointer types, so a call reads
// Format("%s_%d", {Name, Index}).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/Types.h"

class TVarRec {
public:
    enum class Kind { Integer, Unsigned, Boolean, Char, Float, String, WideString, Pointer };

    template <std::integral T>
    TVarRec(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            kind_ = Kind::Boolean;
            int_ = v ? 1 : 0;
        } else if constexpr (std::is_same_v<T, char>) {
            kind_ = Kind::Char;
            char_ = v;
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Integer;
            int_ = v;
            wide_ = sizeof(T) > 4;
        } else {
            kind_ = Kind::Unsigned;
            uint_ = v;
            wide_ = sizeof(T) > 4;
        }
    }
    // An enumeration value is its ordinal.
    template <class E>
    requires std::is_enum_v<E> TVarRec(E v) : kind_(Kind::Integer), int_(static_cast<int64_t>(v)) {}
    template <std::floating_point T>
    TVarRec(T v) : kind_(Kind::Float), float_(static_cast<long double>(v)) {}
    TVarRec(const char* s) : kind_(Kind::String), str_(s ? std::string_view(s) : std::string_view()) {}
    TVarRec(std::string_view s) : kind_(Kind::String), str_(s) {}
    TVarRec(const std::string& s) : kind_(Kind::String), str_(s) {}
    TVarRec(std::u16string_view s) : kind_(Kind::WideString), wstr_(s) {}
    TVarRec(const std::u16string& s) : kind_(Kind::WideString), wstr_(s) {}
    TVarRec(const char16_t* s) : kind_(Kind::WideString), wstr_(s ? std::u16string_view(s) : std::u16string_view()) {}
    TVarRec(const void* p) : kind_(Kind::Pointer), ptr_(p) {}
    TVarRec(std::nullptr_t) : kind_(Kind::Pointer) {}
    // Anything that reads as text (for example a `_cp` literal).
    template <class T>
    requires(std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T> &&
             !std::is_same_v<T, std::string> && !std::is_same_v<T, std::string_view>) TVarRec(const T& s)
        : kind_(Kind::String), str_(std::string_view(s)) {}

    Kind kind() const { return kind_; }
    bool is64() const { return wide_; }  // a 64-bit integer (hex and unsigned forms use 64 bits)
    int64_t asInt() const { return int_; }
    uint64_t asUnsigned() const { return uint_; }
    long double asFloat() const { return float_; }
    // The text of a string argument, or the one character of a character argument.
    std::string_view asString() const { return kind_ == Kind::Char ? std::string_view(&char_, 1) : str_; }
    std::u16string_view asWide() const { return wstr_; }
    const void* asPointer() const { return ptr_; }

private:
    Kind kind_ = Kind::Integer;
    bool wide_ = false;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    long double float_ = 0;
    char char_ = 0;
    std::string_view str_;
    std::u16string_view wstr_;
    const void* ptr_ = nullptr;
};
