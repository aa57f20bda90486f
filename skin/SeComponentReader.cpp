#include "skin/SeComponentReader.h"

#include <vector>

#include "framework/Component.h"
#include "framework/Format.h"
#include "framework/Properties.h"
#include "framework/StringUtils.h"
#include "platform/gfx/Cp1251.h"
#include "skin/SeBlockStream.h"
#include "skin/SeComponentBinary.h"

namespace {

struct Fixup {
    TObject* instance;
    const TPropInfo* prop;
    AnsiString name;
    AnsiString where;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> data) : in_(data) {}

    void Root(TPersistent& instance) {
        in_.ReadSignature();
        root_ = dynamic_cast<TComponent*>(&instance);
        ReadObject(instance, 0);
        for (const Fixup& f : fixups_) ResolveFixup(f);
        for (TComponent* c : loaded_) c->FinishLoading();
    }

    size_t Position() const { return in_.Position(); }

private:
    // Reads header, properties and children of one object into `instance`.
    void ReadObject(TPersistent& instance, int depth) {
        if (depth > kMaxComponentDataDepth) throw EReadError("Component data is nested too deeply");
        Header();
        in_.ReadShortString();  // the class name: the caller made the instance from it
        const AnsiString name = in_.ReadShortString();
        TComponent* component = dynamic_cast<TComponent*>(&instance);
        const AnsiString where = name.empty() ? instance.ClassName() : name;
        if (component) {
            component->BeginReading();
            loaded_.push_back(component);
            if (!name.empty()) Guard(where, "Name", [&] { component->SetName(name); });
        }
        for (AnsiString prop = in_.ReadShortString(); !prop.empty(); prop = in_.ReadShortString())
            Guard(where, prop, [&] { Property(instance, prop, where, depth); });
        if (component) component->EndReading();
        while (in_.PeekByte() != 0) Child(component, depth + 1);
        in_.ReadByte();
    }

    void Header() {
        if ((in_.PeekByte() & 0xF0) == 0xF0) {
            const uint8_t flags = in_.ReadByte() & 0x0F;
            if (flags & ffChildPos) in_.ReadIntegerValue();
        }
    }

    void Child(TComponent* parent, int depth) {
        // Peek at the class name without consuming the header.
        const size_t at = in_.Position();
        Header();
        const AnsiString className = in_.ReadShortString();
        in_.SetPosition(at);
        const TClass cls = GetClass(className);
        if (!cls || !cls->CanCreate()) throw EClassNotFound(Format("Class %s not found", {className}));
        if (!cls->InheritsFrom(&TComponent::StaticClass()))
            throw EReadError(Format("Class %s is not a component and cannot be a child object", {className}));
        TComponent* owner = root_ ? root_ : parent;
        if (!owner) throw EReadError("Child objects need a component to own them");
        // The owner frees the child, also when reading it fails.
        auto* child = dynamic_cast<TComponent*>(cls->Create(owner));
        ReadObject(*child, depth);
    }

    template <class F>
    void Guard(const AnsiString& where, const AnsiString& prop, F&& f) {
        try {
            f();
        } catch (const EReadError& e) {
            if (e.Message().rfind("Error reading ", 0) == 0) throw;
            throw EReadError("Error reading " + where + "." + prop + ": " + e.Message());
        } catch (const Exception& e) {
            throw EReadError("Error reading " + where + "." + prop + ": " + e.Message());
        }
    }

    void Property(TPersistent& instance, const AnsiString& path, const AnsiString& where, int depth) {
        const TPropTarget t = FindPropTarget(&instance, path);
        if (!t) {
            in_.SkipValue(in_.ReadByte(), depth);
            throw EReadError("Property " + path + " does not exist");
        }
        TObject& obj = *t.Instance;
        const TPropInfo& p = *t.Prop;
        const uint8_t type = in_.ReadByte();
        switch (p.Kind) {
            case TTypeKind::Integer: {
                int64_t v;
                if (type == vaIdent) {
                    const AnsiString ident = in_.ReadShortString();
                    if (!p.Idents || !p.Idents->ToInt(ident, v)) Invalid(ident);
                } else {
                    v = Integer(type);
                }
                SetOrd(obj, p, v);
                break;
            }
            case TTypeKind::Boolean:
            case TTypeKind::Enumeration: {
                int64_t v;
                if (type == vaFalse || type == vaTrue) {
                    if (p.Kind != TTypeKind::Boolean) Invalid(type == vaTrue ? "True" : "False");
                    v = type == vaTrue ? 1 : 0;
                } else if (type == vaIdent) {
                    const AnsiString ident = in_.ReadShortString();
                    v = p.EnumType ? p.EnumType->ValueOf(ident) : -1;
                    if (v < 0) Invalid(ident);
                } else {
                    v = Integer(type);
                }
                SetOrd(obj, p, v);
                break;
            }
            case TTypeKind::Set: {
                if (type != vaSet) WrongType(type, depth);
                uint64_t bits = 0;
                for (AnsiString m = in_.ReadShortString(); !m.empty(); m = in_.ReadShortString()) {
                    const int v = p.EnumType ? p.EnumType->ValueOf(m) : -1;
                    if (v < 0 || v >= 64) Invalid(m);
                    bits |= uint64_t{1} << v;
                }
                SetOrd(obj, p, static_cast<int64_t>(bits));
                break;
            }
            case TTypeKind::String: {
                const AnsiString s = AnsiText(type, depth);
                if (!p.SetStr) throw EPropertyError("Property " + p.Name + " is read-only");
                p.SetStr(obj, s);
                break;
            }
            case TTypeKind::WideString: {
                const WideString s = WideText(type, depth);
                if (!p.SetWideStr) throw EPropertyError("Property " + p.Name + " is read-only");
                p.SetWideStr(obj, s);
                break;
            }
            case TTypeKind::Class:
                if (type == vaNil) {
                    if (!p.SetObject) throw EPropertyError("Property " + p.Name + " is read-only");
                    p.SetObject(obj, nullptr);
                } else if (type == vaIdent) {
                    fixups_.push_back({&obj, &p, in_.ReadShortString(), where + "." + path});
                } else {
                    WrongType(type, depth);
                }
                break;
            case TTypeKind::Method:
                if (type == vaNil) {
                    if (p.SetMethod) p.SetMethod(obj, TMethod{});
                } else if (type == vaIdent) {
                    SetMethodPropByName(&obj, p.Name, root_, in_.ReadShortString());
                } else {
                    WrongType(type, depth);
                }
                break;
            case TTypeKind::Binary: {
                if (type != vaBinary) WrongType(type, depth);
                const int64_t n = in_.ReadSigned(4);
                if (n < 0 || static_cast<uint64_t>(n) > in_.Remaining())
                    throw EReadError("Component data is truncated");
                TSeBlockStream block(in_.ReadBytes(static_cast<size_t>(n)));
                p.ReadData(obj, block);
                break;
            }
        }
    }

    void ResolveFixup(const Fixup& f) {
        TComponent* target = nullptr;
        if (root_) target = SameText(root_->Name(), f.name) ? root_ : root_->FindComponent(f.name);
        try {
            if (!target) throw EReadError("Invalid property value: no component " + f.name);
            if (!f.prop->SetObject) throw EPropertyError("Property " + f.prop->Name + " is read-only");
            f.prop->SetObject(*f.instance, target);
        } catch (const Exception& e) {
            throw EReadError("Error reading " + f.where + ": " + e.Message());
        }
    }

    static void SetOrd(TObject& obj, const TPropInfo& p, int64_t v) {
        if (!p.SetOrd) throw EPropertyError("Property " + p.Name + " is read-only");
        p.SetOrd(obj, v);
    }

    int64_t Integer(uint8_t type) {
        switch (type) {
            case vaInt8:
                return in_.ReadSigned(1);
            case vaInt16:
                return in_.ReadSigned(2);
            case vaInt32:
                return in_.ReadSigned(4);
            case vaInt64:
                return in_.ReadSigned(8);
            default:
                WrongType(type, 0);
        }
    }

    std::span<const uint8_t> LongBytes() {
        const int64_t n = in_.ReadSigned(4);
        if (n < 0 || static_cast<uint64_t>(n) > in_.Remaining()) throw EReadError("Component data is truncated");
        return in_.ReadBytes(static_cast<size_t>(n));
    }

    std::u16string WideUnits() {
        const int64_t n = in_.ReadSigned(4);
        if (n < 0 || static_cast<uint64_t>(n) > in_.Remaining() / 2) throw EReadError("Component data is truncated");
        std::u16string s;
        s.reserve(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) s += static_cast<char16_t>(in_.ReadSigned(2));
        return s;
    }

    static std::string_view View(std::span<const uint8_t> b) {
        return {reinterpret_cast<const char*>(b.data()), b.size()};
    }

    AnsiString AnsiText(uint8_t type, int depth) {
        switch (type) {
            case vaString:
            case vaIdent:
                return in_.ReadShortString();
            case vaLString:
                return AnsiString(View(LongBytes()));
            case vaUTF8String:
                return gfx::utf8ToAnsi(View(LongBytes()));
            case vaWString:
                return gfx::utf16ToAnsi(WideUnits());
            default:
                WrongType(type, depth);
        }
    }

    WideString WideText(uint8_t type, int depth) {
        switch (type) {
            case vaString:
            case vaIdent:
                return gfx::ansiToUtf16(in_.ReadShortString());
            case vaLString:
                return gfx::ansiToUtf16(View(LongBytes()));
            case vaUTF8String:
                return gfx::utf8ToUtf16(View(LongBytes()));
            case vaWString:
                return WideUnits();
            default:
                WrongType(type, depth);
        }
    }

    [[noreturn]] void Invalid(const AnsiString& value) { throw EReadError("Invalid property value " + value); }
    [[noreturn]] void WrongType(uint8_t type, int depth) {
        in_.SkipValue(type, depth);
        throw EReadError(Format("Invalid property value of type %d", {int{type}}));
    }

    TComponentDataCursor in_;
    TComponent* root_ = nullptr;
    std::vector<Fixup> fixups_;
    std::vector<TComponent*> loaded_;
};

std::vector<uint8_t> readRest(TStream& stream) {
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    for (int64_t n; (n = stream.Read(buf, sizeof buf)) > 0;) data.insert(data.end(), buf, buf + n);
    return data;
}

}  // namespace

size_t ReadComponentData(std::span<const uint8_t> binary, TPersistent& instance) {
    Reader r(binary);
    r.Root(instance);
    return r.Position();
}

void ReadComponentData(TStream& stream, TPersistent& instance) {
    const int64_t start = stream.Position();
    const std::vector<uint8_t> data = readRest(stream);
    const size_t used = ReadComponentData(data, instance);
    stream.SetPosition(start + static_cast<int64_t>(used));
}

AnsiString ComponentDataClassName(std::span<const uint8_t> binary) {
    TComponentDataCursor in(binary);
    in.ReadSignature();
    if ((in.PeekByte() & 0xF0) == 0xF0) {
        const uint8_t flags = in.ReadByte() & 0x0F;
        if (flags & ffChildPos) in.ReadIntegerValue();
    }
    return in.ReadShortString();
}
