#include "framework/Properties.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/Component.h"
#include "framework/Exceptions.h"
#include "framework/StringUtils.h"
#include "platform/gfx/Cp1251.h"

namespace quiz_detail {
void invalidPropertyValue(const AnsiString& name, int64_t value) {
    throw EPropertyError(Format("Invalid property value %d for %s", {value, name}));
}
}  // namespace quiz_detail

namespace {

[[noreturn]] void unknownProperty(std::string_view path) {
    throw EPropertyError("Property " + AnsiString(path) + " does not exist");
}
[[noreturn]] void invalidType(const TPropInfo& p) {
    throw EPropertyError("Invalid property type: " + p.Name + " is " + (p.TypeName.empty() ? "an object" : p.TypeName));
}
[[noreturn]] void readOnly(const TPropInfo& p) {
    throw EPropertyError("Property " + p.Name + " is read-only");
}
[[noreturn]] void invalidElement(const TPropInfo& p, std::string_view element) {
    throw EPropertyError("Invalid property element: " + AnsiString(element) + " for " + p.Name);
}
[[noreturn]] void invalidText(const TPropInfo& p, std::string_view text) {
    throw EPropertyError("Invalid property value '" + AnsiString(text) + "' for " + p.Name);
}

bool isOrdinal(const TPropInfo& p) {
    return p.Kind == TTypeKind::Integer || p.Kind == TTypeKind::Boolean || p.Kind == TTypeKind::Enumeration ||
           p.Kind == TTypeKind::Set;
}

TPropTarget target(const TObject* object, std::string_view path) {
    return GetPropTarget(const_cast<TObject*>(object), path);
}

TPropTarget expectKind(const TObject* object, std::string_view path, std::initializer_list<TTypeKind> kinds) {
    TPropTarget t = target(object, path);
    if (std::find(kinds.begin(), kinds.end(), t.Prop->Kind) == kinds.end()) invalidType(*t.Prop);
    return t;
}

std::vector<AnsiString> setMembers(const TPropInfo& p, uint64_t bits) {
    std::vector<AnsiString> out;
    for (int i = 0; i < p.EnumType->Count() && i < 64; ++i)
        if ((bits >> i) & 1u) out.push_back(p.EnumType->NameOf(i));
    return out;
}

uint64_t setBits(const TPropInfo& p, const std::vector<AnsiString>& members) {
    uint64_t bits = 0;
    for (const AnsiString& m : members) {
        const int v = p.EnumType->ValueOf(m);
        if (v < 0) invalidElement(p, m);
        bits |= uint64_t{1} << v;
    }
    return bits;
}

std::vector<AnsiString> parseSetText(std::string_view text) {
    AnsiString t = Trim(text);
    std::string_view s = t;
    if (!s.empty() && s.front() == '[') s.remove_prefix(1);
    if (!s.empty() && s.back() == ']') s.remove_suffix(1);
    std::vector<AnsiString> out;
    size_t i = 0;
    while (i <= s.size()) {
        size_t comma = s.find(',', i);
        if (comma == std::string_view::npos) comma = s.size();
        AnsiString m = Trim(s.substr(i, comma - i));
        if (!m.empty()) out.push_back(std::move(m));
        i = comma + 1;
    }
    return out;
}

void setOrd(TObject& instance, const TPropInfo& p, int64_t value) {
    if (!p.SetOrd) readOnly(p);
    p.SetOrd(instance, value);
}

}  // namespace

const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
    return cls ? cls->FindProp(name) : nullptr;
}

const TPropInfo* GetPropInfo(const TObject* object, std::string_view name) {
    return object ? object->ClassType()->FindProp(name) : nullptr;
}

bool IsPublishedProp(const TObject* object, std::string_view name) {
    return FindPropTarget(const_cast<TObject*>(object), name).Prop != nullptr;
}

TPropTarget FindPropTarget(TObject* object, std::string_view path) {
    TObject* current = object;
    while (current) {
        const size_t dot = path.find('.');
        const TPropInfo* p = current->ClassType()->FindProp(path.substr(0, dot));
        if (!p) return {};
        if (dot == std::string_view::npos) return {current, p};
        if (p->Kind != TTypeKind::Class) return {};
        current = p->GetObject(*current);
        path.remove_prefix(dot + 1);
    }
    return {};
}

TPropTarget GetPropTarget(TObject* object, std::string_view path) {
    TPropTarget t = FindPropTarget(object, path);
    if (!t) unknownProperty(path);
    return t;
}

int64_t GetOrdProp(const TObject* object, std::string_view path) {
    TPropTarget t = target(object, path);
    if (!isOrdinal(*t.Prop)) invalidType(*t.Prop);
    return t.Prop->GetOrd(*t.Instance);
}

void SetOrdProp(TObject* object, std::string_view path, int64_t value) {
    TPropTarget t = target(object, path);
    if (!isOrdinal(*t.Prop)) invalidType(*t.Prop);
    setOrd(*t.Instance, *t.Prop, value);
}

AnsiString GetStrProp(const TObject* object, std::string_view path) {
    TPropTarget t = expectKind(object, path, {TTypeKind::String, TTypeKind::WideString});
    if (t.Prop->Kind == TTypeKind::WideString) return gfx::utf16ToAnsi(t.Prop->GetWideStr(*t.Instance));
    return t.Prop->GetStr(*t.Instance);
}

void SetStrProp(TObject* object, std::string_view path, const AnsiString& value) {
    TPropTarget t = expectKind(object, path, {TTypeKind::String, TTypeKind::WideString});
    if (t.Prop->IsReadOnly()) readOnly(*t.Prop);
    if (t.Prop->Kind == TTypeKind::WideString)
        t.Prop->SetWideStr(*t.Instance, gfx::ansiToUtf16(value));
    else
        t.Prop->SetStr(*t.Instance, value);
}

WideString GetWideStrProp(const TObject* object, std::string_view path) {
    TPropTarget t = expectKind(object, path, {TTypeKind::String, TTypeKind::WideString});
    if (t.Prop->Kind == TTypeKind::String) return gfx::ansiToUtf16(t.Prop->GetStr(*t.Instance));
    return t.Prop->GetWideStr(*t.Instance);
}

void SetWideStrProp(TObject* object, std::string_view path, const WideString& value) {
    TPropTarget t = expectKind(object, path, {TTypeKind::String, TTypeKind::WideString});
    if (t.Prop->IsReadOnly()) readOnly(*t.Prop);
    if (t.Prop->Kind == TTypeKind::String)
        t.Prop->SetStr(*t.Instance, gfx::utf16ToAnsi(value));
    else
        t.Prop->SetWideStr(*t.Instance, value);
}

AnsiString GetEnumProp(const TObject* object, std::string_view path) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Enumeration, TTypeKind::Boolean});
    return t.Prop->EnumType->NameOf(t.Prop->GetOrd(*t.Instance));
}

void SetEnumProp(TObject* object, std::string_view path, std::string_view valueName) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Enumeration, TTypeKind::Boolean});
    const int v = t.Prop->EnumType->ValueOf(valueName);
    if (v < 0) invalidElement(*t.Prop, valueName);
    setOrd(*t.Instance, *t.Prop, v);
}

std::vector<AnsiString> GetSetElements(const TObject* object, std::string_view path) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Set});
    return setMembers(*t.Prop, static_cast<uint64_t>(t.Prop->GetOrd(*t.Instance)));
}

AnsiString GetSetProp(const TObject* object, std::string_view path, bool brackets) {
    AnsiString out;
    for (const AnsiString& m : GetSetElements(object, path)) {
        if (!out.empty()) out += brackets ? ", " : ",";
        out += m;
    }
    return brackets ? "[" + out + "]" : out;
}

void SetSetProp(TObject* object, std::string_view path, const std::vector<AnsiString>& members) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Set});
    setOrd(*t.Instance, *t.Prop, static_cast<int64_t>(setBits(*t.Prop, members)));
}

void SetSetProp(TObject* object, std::string_view path, std::string_view members) {
    SetSetProp(object, path, parseSetText(members));
}

TObject* GetObjectProp(const TObject* object, std::string_view path) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Class});
    return t.Prop->GetObject(*t.Instance);
}

void SetObjectProp(TObject* object, std::string_view path, TObject* value) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Class});
    if (!t.Prop->SetObject) readOnly(*t.Prop);
    t.Prop->SetObject(*t.Instance, value);
}

TMethod GetMethodProp(const TObject* object, std::string_view path) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Method});
    return t.Prop->GetMethod(*t.Instance);
}

void SetMethodProp(TObject* object, std::string_view path, const TMethod& value) {
    TPropTarget t = expectKind(object, path, {TTypeKind::Method});
    if (!t.Prop->SetMethod) readOnly(*t.Prop);
    t.Prop->SetMethod(*t.Instance, value);
}

void SetMethodPropByName(TObject* object, std::string_view path, TObject* root, std::string_view methodName) {
    TMethod m;
    if (!methodName.empty()) {
        if (root) m = root->MethodAddress(methodName);
        if (!m) throw EPropertyError("Method " + AnsiString(methodName) + " not found");
    }
    SetMethodProp(object, path, m);
}

AnsiString PropValueToText(const TObject& instance, const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::Integer: {
            const int64_t v = p.GetOrd(instance);
            AnsiString name;
            if (p.Idents && p.Idents->ToIdent(v, name)) return name;
            return IntToStr(v);
        }
        case TTypeKind::Boolean:
        case TTypeKind::Enumeration: {
            const int64_t v = p.GetOrd(instance);
            const AnsiString& name = p.EnumType->NameOf(v);
            return name.empty() ? IntToStr(v) : name;
        }
        case TTypeKind::Set: {
            AnsiString out;
            for (const AnsiString& m : setMembers(p, static_cast<uint64_t>(p.GetOrd(instance)))) {
                if (!out.empty()) out += ", ";
                out += m;
            }
            return "[" + out + "]";
        }
        case TTypeKind::String:
            return p.GetStr(instance);
        case TTypeKind::WideString:
            return gfx::utf16ToAnsi(p.GetWideStr(instance));
        case TTypeKind::Method: {
            const TMethod m = p.GetMethod(instance);
            return m.Code ? m.Code->Name : AnsiString();
        }
        case TTypeKind::Class: {
            const TObject* o = p.GetObject(instance);
            if (!o) return {};
            if (const auto* c = dynamic_cast<const TComponent*>(o)) return c->Name();
            return o->ClassName();
        }
        case TTypeKind::Binary:
            break;
    }
    invalidType(p);
}

void SetPropFromText(TObject& instance, const TPropInfo& p, std::string_view value) {
    switch (p.Kind) {
        case TTypeKind::Integer: {
            int64_t v;
            if (!(p.Idents && p.Idents->ToInt(value, v)) && !TryStrToInt64(value, v)) invalidText(p, value);
            setOrd(instance, p, v);
            return;
        }
        case TTypeKind::Boolean:
        case TTypeKind::Enumeration: {
            const int v = p.EnumType->ValueOf(Trim(value));
            if (v < 0) invalidElement(p, value);
            setOrd(instance, p, v);
            return;
        }
        case TTypeKind::Set:
            setOrd(instance, p, static_cast<int64_t>(setBits(p, parseSetText(value))));
            return;
        case TTypeKind::String:
            if (!p.SetStr) readOnly(p);
            p.SetStr(instance, AnsiString(value));
            return;
        case TTypeKind::WideString:
            if (!p.SetWideStr) readOnly(p);
            p.SetWideStr(instance, gfx::ansiToUtf16(value));
            return;
        case TTypeKind::Method: {
            if (!p.SetMethod) readOnly(p);
            TMethod m;
            if (!value.empty()) {
                // The handler is a published method of the form the object belongs to: its nearest
                // owner that has one, else the object itself (a form's own events).
                auto* c = dynamic_cast<TComponent*>(&instance);
                for (TComponent* o = c ? c->Owner() : nullptr; o && !m; o = o->Owner()) m = o->MethodAddress(value);
                if (!m) m = instance.MethodAddress(value);
                if (!m) throw EPropertyError("Method " + AnsiString(value) + " not found");
            }
            p.SetMethod(instance, m);
            return;
        }
        case TTypeKind::Class:
        case TTypeKind::Binary:
            break;
    }
    invalidType(p);
}

AnsiString GetPropValue(const TObject* object, std::string_view path) {
    TPropTarget t = target(object, path);
    return PropValueToText(*t.Instance, *t.Prop);
}

void SetPropValue(TObject* object, std::string_view path, std::string_view value) {
    TPropTarget t = target(object, path);
    SetPropFromText(*t.Instance, *t.Prop, value);
}

bool IsDefaultPropValue(const TObject& instance, const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Boolean:
        case TTypeKind::Enumeration:
        case TTypeKind::Set:
            return p.HasDefault && p.GetOrd(instance) == p.Default;
        case TTypeKind::String:
            return !p.NoDefault && p.GetStr(instance).empty();
        case TTypeKind::WideString:
            return !p.NoDefault && p.GetWideStr(instance).empty();
        case TTypeKind::Method:
            return !p.GetMethod(instance);
        case TTypeKind::Class:
            return false;
        case TTypeKind::Binary:
            return p.HasData && !p.HasData(instance);
    }
    return false;
}

bool IsStoredProp(const TObject& instance, const TPropInfo& p) {
    return !p.Stored || p.Stored(instance);
}

namespace {
// Sub-objects nest a few levels (a font in a skin object); a deeper chain is a cycle.
constexpr int kMaxSubObjectDepth = 16;

void collect(TObject* object, const AnsiString& prefix, int depth, std::vector<TPropEntry>& out) {
    const TClass cls = object->ClassType();
    for (const TPropInfo* p : cls->PropList()) {
        if (p->Kind == TTypeKind::Class) {
            TObject* sub = p->GetObject(*object);
            if (sub && !dynamic_cast<TComponent*>(sub) && depth < kMaxSubObjectDepth) {
                collect(sub, prefix + p->Name + ".", depth + 1, out);
                continue;
            }
        }
        out.push_back({prefix + p->Name, object, p});
    }
    for (const TPropInfo* p : cls->DefinedProps()) out.push_back({prefix + p->Name, object, p});
}
}  // namespace

std::vector<TPropEntry> GetPropTree(TObject* object) {
    std::vector<TPropEntry> out;
    if (object) collect(object, "", 0, out);
    return out;
}
