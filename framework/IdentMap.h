#pragma once
// Integers that have names: colours ("clBtnFace"), character sets ("DEFAULT_CHARSET"), cursors.
// A published integer property may carry such a table; its value is then written and read by name
// when it has one, and as a number otherwise.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "framework/Types.h"

struct TIdentMapEntry {
    int64_t Value;
    const char* Name;
};

class TIdentMap {
public:
    TIdentMap(const char* typeName, std::initializer_list<TIdentMapEntry> entries)
        : typeName_(typeName), entries_(entries) {}

    const AnsiString& TypeName() const { return typeName_; }
    const std::vector<TIdentMapEntry>& Entries() const { return entries_; }
    // The first name of a value.
    bool ToIdent(int64_t value, AnsiString& name) const;
    // The value of a name, compared ignoring ASCII case.
    bool ToInt(std::string_view name, int64_t& value) const;

private:
    AnsiString typeName_;
    std::vector<TIdentMapEntry> entries_;
};

// Character-set names of fonts: ANSI_CHARSET 0, DEFAULT_CHARSET 1, ..., RUSSIAN_CHARSET 204, ...
const TIdentMap& CharsetIdents();
