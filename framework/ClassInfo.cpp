#include "framework/ClassInfo.h"

#include <algorithm>
#include <map>

#include "framework/Exceptions.h"
#include "framework/StringUtils.h"

bool TPropInfo::IsReadOnly() const {
    switch (Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Boolean:
        case TTypeKind::Enumeration:
        case TTypeKind::Set:
            return !SetOrd;
        case TTypeKind::String:
            return !SetStr;
        case TTypeKind::WideString:
            return !SetWideStr;
        case TTypeKind::Class:
            return !SetObject;
        case TTypeKind::Method:
            return !SetMethod;
        case TTypeKind::Binary:
            return !ReadData;
    }
    return true;
}

TClassInfo::TClassInfo(const char* name, TClass parent, Factory factory, void (*describe)(TClassInfo&))
    : Name(name), Parent(parent), CreateInstance(factory) {
    if (describe) describe(*this);
    std::stable_sort(Messages.begin(), Messages.end(),
                     [](const TMessageEntry& a, const TMessageEntry& b) { return a.Msg < b.Msg; });
    for (TPropInfo& p : Properties) p.Declarer = this;
    for (TMethodEntry& m : Methods) m.Declarer = this;

    if (parent) {
        propList_ = parent->propList_;
        definedList_ = parent->definedList_;
    }
    for (const TPropInfo& p : Properties) {
        auto& list = p.Kind == TTypeKind::Binary ? definedList_ : propList_;
        auto same =
            std::find_if(list.begin(), list.end(), [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
        if (same != list.end())
            *same = &p;
        else
            list.push_back(&p);
    }
}

bool TClassInfo::InheritsFrom(TClass ancestor) const {
    for (TClass c = this; c; c = c->Parent)
        if (c == ancestor) return true;
    return false;
}

TObject* TClassInfo::Create(TComponent* owner) const {
    if (!CreateInstance) throw EInvalidOperation("Cannot create an instance of " + Name);
    return CreateInstance(owner);
}

const TMessageEntry* TClassInfo::FindMessageHandler(UINT msg, TClass* handlerClass) const {
    for (TClass c = this; c; c = c->Parent) {
        auto it = std::lower_bound(c->Messages.begin(), c->Messages.end(), msg,
                                   [](const TMessageEntry& e, UINT m) { return e.Msg < m; });
        if (it != c->Messages.end() && it->Msg == msg) {
            if (handlerClass) *handlerClass = c;
            return &*it;
        }
    }
    if (handlerClass) *handlerClass = nullptr;
    return nullptr;
}

TClass TClassInfo::MessageHandlerClass(UINT msg) const {
    TClass c = nullptr;
    FindMessageHandler(msg, &c);
    return c;
}

const TMethodEntry* TClassInfo::MethodAddress(std::string_view name) const {
    for (TClass c = this; c; c = c->Parent)
        for (const TMethodEntry& m : c->Methods)
            if (SameText(m.Name, name)) return &m;
    return nullptr;
}

const TPropInfo* TClassInfo::FindProp(std::string_view name) const {
    for (const TPropInfo* p : propList_)
        if (SameText(p->Name, name)) return p;
    for (const TPropInfo* p : definedList_)
        if (SameText(p->Name, name)) return p;
    return nullptr;
}

namespace {
std::map<AnsiString, TClass>& classRegistry() {
    static std::map<AnsiString, TClass> registry;
    return registry;
}
}  // namespace

void RegisterClass(TClass cls) {
    if (!cls) return;
    auto& reg = classRegistry();
    const AnsiString key = UpperCase(cls->Name);
    auto it = reg.find(key);
    if (it != reg.end()) {
        if (it->second == cls) return;
        throw EFilerError("A class named " + cls->Name + " already exists");
    }
    reg.emplace(key, cls);
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass cls) {
    if (!cls) return;
    auto& reg = classRegistry();
    auto it = reg.find(UpperCase(cls->Name));
    if (it != reg.end() && it->second == cls) reg.erase(it);
}

TClass GetClass(std::string_view name) {
    auto& reg = classRegistry();
    auto it = reg.find(UpperCase(name));
    return it == reg.end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name) {
    TClass c = GetClass(name);
    if (!c) throw EClassNotFound("Class " + AnsiString(name) + " not found");
    return c;
}
