#include "framework/EnumInfo.h"

#include "framework/StringUtils.h"

TEnumInfo::TEnumInfo(const char* typeName, std::string_view names) : typeName_(typeName) {
    size_t i = 0;
    while (i <= names.size()) {
        size_t comma = names.find(',', i);
        if (comma == std::string_view::npos) comma = names.size();
        AnsiString name = Trim(names.substr(i, comma - i));
        if (!name.empty()) names_.push_back(std::move(name));
        i = comma + 1;
    }
}

TEnumInfo::TEnumInfo(const char* typeName, std::initializer_list<const char*> names) : typeName_(typeName) {
    for (const char* n : names) names_.emplace_back(n);
}

const AnsiString& TEnumInfo::NameOf(int64_t value) const {
    static const AnsiString none;
    if (value < 0 || value >= static_cast<int64_t>(names_.size())) return none;
    return names_[static_cast<size_t>(value)];
}

int TEnumInfo::ValueOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (SameText(names_[i], name)) return static_cast<int>(i);
    return -1;
}

const TEnumInfo& BooleanInfo() {
    static const TEnumInfo info("Boolean", {"False", "True"});
    return info;
}
