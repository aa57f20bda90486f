#pragma once
// Names of enumeration values, for published enumeration and set properties: the component data
// stores "saTop", "skNone", "[fsBold, fsItalic]". A published enumeration is declared once with
// its values in order, and the macro gives it its names:
//
//   QUIZ_ENUM(TSeAlign, saNone, saLeft, saMostLeft, ...);
//
// (inside a class: QUIZ_NESTED_ENUM). Values are 0, 1, 2, ... in declaration order; the names are
// found through EnumInfoOf<TSeAlign>() or EnumName(saTop).
#include <concepts>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Types.h"

class TEnumInfo {
public:
    // `names` is the comma-separated list of the values as written in the declaration.
    TEnumInfo(const char* typeName, std::string_view names);
    TEnumInfo(const char* typeName, std::initializer_list<const char*> names);

    const AnsiString& TypeName() const { return typeName_; }
    int Count() const { return static_cast<int>(names_.size()); }
    // The name of a value; empty for a value outside the type.
    const AnsiString& NameOf(int64_t value) const;
    // The value of a name (compared ignoring ASCII case), or -1.
    int ValueOf(std::string_view name) const;

private:
    AnsiString typeName_;
    std::vector<AnsiString> names_;
};

// The names of Boolean: False, True.
const TEnumInfo& BooleanInfo();

namespace quiz_detail {
// True when a declaration's value list has no explicit values (published values are 0, 1, 2, ...).
constexpr bool plainEnumeratorList(const char* s) {
    for (; *s; ++s)
        if (*s == '=') return false;
    return true;
}
}  // namespace quiz_detail

#define QUIZ_ENUM(Name, ...)                                                                     \
    enum Name : int { __VA_ARGS__ };                                                             \
    static_assert(::quiz_detail::plainEnumeratorList(#__VA_ARGS__),                              \
                  "a published enumeration lists its values in order, without explicit values"); \
    inline const TEnumInfo& EnumInfo(Name*) {                                                    \
        static const TEnumInfo info(#Name, #__VA_ARGS__);                                        \
        return info;                                                                             \
    }

#define QUIZ_NESTED_ENUM(Name, ...)                                                              \
    enum Name : int { __VA_ARGS__ };                                                             \
    static_assert(::quiz_detail::plainEnumeratorList(#__VA_ARGS__),                              \
                  "a published enumeration lists its values in order, without explicit values"); \
    friend const TEnumInfo& EnumInfo(Name*) {                                                    \
        static const TEnumInfo info(#Name, #__VA_ARGS__);                                        \
        return info;                                                                             \
    }

// Names for an enumeration declared elsewhere (its values must run 0, 1, 2, ... in this order).
#define QUIZ_ENUM_NAMES(Name, ...)                         \
    inline const TEnumInfo& EnumInfo(Name*) {              \
        static const TEnumInfo info(#Name, {__VA_ARGS__}); \
        return info;                                       \
    }

template <class E>
concept PublishedEnum = std::is_enum_v<E> && requires(E* p) {
    { EnumInfo(p) } -> std::same_as<const TEnumInfo&>;
};

template <PublishedEnum E>
const TEnumInfo& EnumInfoOf() {
    return EnumInfo(static_cast<E*>(nullptr));
}

template <PublishedEnum E>
const AnsiString& EnumName(E value) {
    return EnumInfoOf<E>().NameOf(static_cast<int64_t>(value));
}
