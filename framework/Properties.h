#pragma once
// Published properties by name, as component data reads and writes them. Every name may be a
// dotted path through owned sub-objects ("Font.Name", "Bitmap.Left"). Properties are found
// ignoring case. A missing property raises EPropertyError "Property %s does not exist"; a value
// that does not suit the property raises EPropertyError too.
//
// Three forms of access:
// - ordinal (integers, booleans, enumerations, sets as bit masks): GetOrdProp / SetOrdProp;
// - text: GetPropValue / SetPropValue read and write any property but objects and binary data in
//   its text form: numbers in decimal (or a name: "clBtnFace"), "True"/"False", enumeration names,
//   sets as "[fsBold, fsItalic]", strings as they are (wide strings in code page 1251), events as
//   the name of their published method;
// - objects: GetObjectProp / SetObjectProp (a setter of an owned sub-object copies the value).
#include <string_view>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/Types.h"

// Where a (dotted) property name leads: the object that has the property, and the property.
struct TPropTarget {
    TObject* Instance = nullptr;
    const TPropInfo* Prop = nullptr;
    explicit operator bool() const { return Prop != nullptr; }
};

const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* object, std::string_view name);
bool IsPublishedProp(const TObject* object, std::string_view name);
// Follows a dotted name; an empty target when some part of it does not exist or a sub-object on
// the way is missing.
TPropTarget FindPropTarget(TObject* object, std::string_view path);
// The same, raising EPropertyError when it leads nowhere.
TPropTarget GetPropTarget(TObject* object, std::string_view path);

int64_t GetOrdProp(const TObject* object, std::string_view path);
void SetOrdProp(TObject* object, std::string_view path, int64_t value);
AnsiString GetStrProp(const TObject* object, std::string_view path);
void SetStrProp(TObject* object, std::string_view path, const AnsiString& value);
WideString GetWideStrProp(const TObject* object, std::string_view path);
void SetWideStrProp(TObject* object, std::string_view path, const WideString& value);
// Enumerations and booleans by value name.
AnsiString GetEnumProp(const TObject* object, std::string_view path);
void SetEnumProp(TObject* object, std::string_view path, std::string_view valueName);
// Sets by member names: "[a, b]" (or "a,b" without brackets).
AnsiString GetSetProp(const TObject* object, std::string_view path, bool brackets = true);
std::vector<AnsiString> GetSetElements(const TObject* object, std::string_view path);
void SetSetProp(TObject* object, std::string_view path, std::string_view members);
void SetSetProp(TObject* object, std::string_view path, const std::vector<AnsiString>& members);
TObject* GetObjectProp(const TObject* object, std::string_view path);
void SetObjectProp(TObject* object, std::string_view path, TObject* value);
TMethod GetMethodProp(const TObject* object, std::string_view path);
void SetMethodProp(TObject* object, std::string_view path, const TMethod& value);
// Binds an event to the published method of that name of `root` (the form whose handlers the
// component data names); an empty name clears it. EPropertyError when `root` has no such method.
void SetMethodPropByName(TObject* object, std::string_view path, TObject* root, std::string_view methodName);

AnsiString GetPropValue(const TObject* object, std::string_view path);
void SetPropValue(TObject* object, std::string_view path, std::string_view value);

// Text forms of one property of one object (no path).
AnsiString PropValueToText(const TObject& instance, const TPropInfo& prop);
void SetPropFromText(TObject& instance, const TPropInfo& prop, std::string_view value);

// Whether a property holds its declared default (then component data leaves it out): an ordinal
// equal to its default, an empty string, an unassigned event, a binary property without data.
// Objects are never "default": their own properties decide.
bool IsDefaultPropValue(const TObject& instance, const TPropInfo& prop);
// The property's stored condition (true when it has none).
bool IsStoredProp(const TObject& instance, const TPropInfo& prop);

// Every property of an object in stored order, as component data writes them: the published ones
// (the published properties of an owned sub-object in its place, under dotted names; a property
// that refers to a component stays a single entry), then the object's binary properties.
struct TPropEntry {
    AnsiString Path;
    TObject* Instance = nullptr;
    const TPropInfo* Prop = nullptr;
};
std::vector<TPropEntry> GetPropTree(TObject* object);
