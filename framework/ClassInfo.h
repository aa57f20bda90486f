#pragma once
// Run-time class information: one record per class with its name, its parent, a way to create an
// instance (for classes created by name), and the class's own tables: the window messages it
// handles, its published methods and its published properties. Lookups walk up the ancestry, so a
// class answers for what it inherits. Records are built once, on first use, from the class's
// description (see QUIZ_CLASS_INFO in framework/ClassBuilder.h).
#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/EnumInfo.h"
#include "framework/Event.h"
#include "framework/IdentMap.h"
#include "framework/Message.h"
#include "framework/Types.h"

class TObject;
class TComponent;
class TStream;
struct TClassInfo;
using TClass = const TClassInfo*;

enum class TTypeKind { Integer, Boolean, Enumeration, Set, String, WideString, Class, Method, Binary };

// One published property. Ordinal kinds (Integer, Boolean, Enumeration, Set) read and write an
// int64 (a set as its bit mask); the others have accessors of their own. "Binary" properties are
// the defined ones that read and write their own bytes; they are kept apart from the published
// list and written after it.
struct TPropInfo {
    AnsiString Name;
    TTypeKind Kind = TTypeKind::Integer;
    AnsiString TypeName;                              // "Integer", "Boolean", "TColor", "TSeAlign", "TFont", ...
    TClass Declarer = nullptr;                        // the class whose description declares it
    const TEnumInfo* EnumType = nullptr;              // Boolean, Enumeration: the values; Set: the element type
    const TIdentMap* Idents = nullptr;                // Integer: names of values (colours, character sets)
    TClass (*ObjectClassFn)() = nullptr;              // Class: the declared class of the sub-object
    const std::type_info* MethodSignature = nullptr;  // Method: typeid of the event's signature
    int64_t MinValue = 0, MaxValue = 0;               // Integer: the range the property accepts
    bool HasDefault = false;                          // ordinal kinds: value equal to Default is not stored
    int64_t Default = 0;
    bool NoDefault = false;  // strings: store even when empty

    std::function<int64_t(const TObject&)> GetOrd;
    std::function<void(TObject&, int64_t)> SetOrd;
    std::function<AnsiString(const TObject&)> GetStr;
    std::function<void(TObject&, const AnsiString&)> SetStr;
    std::function<WideString(const TObject&)> GetWideStr;
    std::function<void(TObject&, const WideString&)> SetWideStr;
    std::function<TObject*(const TObject&)> GetObject;
    std::function<void(TObject&, TObject*)> SetObject;
    std::function<TMethod(const TObject&)> GetMethod;
    std::function<void(TObject&, const TMethod&)> SetMethod;
    std::function<void(TObject&, TStream&)> ReadData;         // Binary
    std::function<void(const TObject&, TStream&)> WriteData;  // Binary
    std::function<bool(const TObject&)> HasData;              // Binary; null = always
    std::function<bool(const TObject&)> Stored;               // null = always stored

    bool IsReadOnly() const;
    TClass ObjectClass() const { return ObjectClassFn ? ObjectClassFn() : nullptr; }
};

struct TMessageEntry {
    UINT Msg = 0;
    std::function<void(TObject&, TMessage&)> Handler;
};

struct TClassInfo {
    using Factory = TObject* (*)(TComponent* owner);

    // Builds the record; `describe` fills the class's own tables.
    TClassInfo(const char* name, TClass parent, Factory factory, void (*describe)(TClassInfo&));
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const AnsiString& ClassName() const { return Name; }
    TClass ClassParent() const { return Parent; }
    bool InheritsFrom(TClass ancestor) const;
    // Whether instances can be made from the record (the class is neither abstract nor lacking
    // a suitable public constructor).
    bool CanCreate() const { return CreateInstance != nullptr; }
    // A new instance; components get the owner. Raises EInvalidOperation for a class that cannot
    // be created this way.
    TObject* Create(TComponent* owner = nullptr) const;

    // The handler of a message, searched from this class up; null when no class in the ancestry
    // handles it. `handlerClass` receives the class whose table holds the handler.
    const TMessageEntry* FindMessageHandler(UINT msg, TClass* handlerClass = nullptr) const;
    // The nearest class in the ancestry that handles the message, or null.
    TClass MessageHandlerClass(UINT msg) const;
    // A published method by name (ignoring case), searched from this class up.
    const TMethodEntry* MethodAddress(std::string_view name) const;
    // Published properties in stored order: inherited ones first, each in declaration order; a
    // property a descendant publishes again keeps its ancestor's place.
    const std::vector<const TPropInfo*>& PropList() const { return propList_; }
    // Properties that write their own data, inherited ones first.
    const std::vector<const TPropInfo*>& DefinedProps() const { return definedList_; }
    // A published or defined property by name (ignoring case).
    const TPropInfo* FindProp(std::string_view name) const;

    AnsiString Name;
    TClass Parent = nullptr;
    Factory CreateInstance = nullptr;
    std::vector<TMessageEntry> Messages;  // sorted by message number
    std::vector<TMethodEntry> Methods;
    std::vector<TPropInfo> Properties;  // this class's own, in declaration order

private:
    std::vector<const TPropInfo*> propList_;
    std::vector<const TPropInfo*> definedList_;
};

// The registry of classes that can be found by name (FindClass), as component data needs.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
// The registered class of that name (ignoring case), or null.
TClass GetClass(std::string_view name);
// The same, raising EClassNotFound "Class %s not found" when there is none.
TClass FindClass(std::string_view name);
