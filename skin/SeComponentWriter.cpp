#include "skin/SeComponentWriter.h"

#include "framework/Component.h"
#include "framework/MemoryStream.h"
#include "framework/Properties.h"
#include "skin/SeComponentBinary.h"
#include "skin/SeComponentText.h"

namespace {

bool isAscii(const WideString& s) {
    for (char16_t c : s)
        if (c >= 128) return false;
    return true;
}

// Whether a property is written: stored, not at its default, and something that can be read back.
bool written(const TObject& instance, const TPropInfo& p) {
    if (!IsStoredProp(instance, p) || IsDefaultPropValue(instance, p)) return false;
    return p.Kind == TTypeKind::Binary || p.Kind == TTypeKind::Class || !p.IsReadOnly();
}

void writeValue(TComponentDataBuilder& out, const TObject& instance, const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::Integer: {
            const int64_t v = p.GetOrd(instance);
            AnsiString ident;
            if (p.Idents && p.Idents->ToIdent(v, ident))
                out.WriteIdentValue(ident);
            else
                out.WriteIntegerValue(v);
            return;
        }
        case TTypeKind::Boolean:
            out.WriteByte(p.GetOrd(instance) ? vaTrue : vaFalse);
            return;
        case TTypeKind::Enumeration: {
            const int64_t v = p.GetOrd(instance);
            const AnsiString& name = p.EnumType->NameOf(v);
            if (name.empty())
                out.WriteIntegerValue(v);
            else
                out.WriteIdentValue(name);
            return;
        }
        case TTypeKind::Set: {
            const uint64_t bits = static_cast<uint64_t>(p.GetOrd(instance));
            out.WriteByte(vaSet);
            for (int i = 0; i < 64 && i < p.EnumType->Count(); ++i)
                if ((bits >> i) & 1u) out.WriteShortString(p.EnumType->NameOf(i));
            out.WriteByte(0);
            return;
        }
        case TTypeKind::String:
            out.WriteStringValue(p.GetStr(instance));
            return;
        case TTypeKind::WideString: {
            const WideString s = p.GetWideStr(instance);
            if (isAscii(s))
                out.WriteStringValue(AnsiString(s.begin(), s.end()));
            else
                out.WriteWideStringValue(s);
            return;
        }
        case TTypeKind::Class: {
            const TObject* o = p.GetObject(instance);
            const auto* c = dynamic_cast<const TComponent*>(o);
            if (c && !c->Name().empty())
                out.WriteIdentValue(c->Name());
            else
                out.WriteByte(vaNil);
            return;
        }
        case TTypeKind::Method:
            out.WriteIdentValue(p.GetMethod(instance).Code->Name);
            return;
        case TTypeKind::Binary: {
            TMemoryStream data;
            p.WriteData(instance, data);
            out.WriteBinaryValue({static_cast<const uint8_t*>(data.Memory()), static_cast<size_t>(data.Size())});
            return;
        }
    }
}

}  // namespace

std::vector<uint8_t> ComponentToBinary(TPersistent& instance) {
    TComponentDataBuilder out;
    out.WriteSignature();
    auto* component = dynamic_cast<TComponent*>(&instance);
    out.WriteShortString(instance.ClassName());
    out.WriteShortString(component ? component->Name() : AnsiString());
    if (component) component->BeginWriting();
    try {
        for (const TPropEntry& e : GetPropTree(&instance)) {
            if (!written(*e.Instance, *e.Prop)) continue;
            out.WriteShortString(e.Path);
            writeValue(out, *e.Instance, *e.Prop);
        }
    } catch (...) {
        if (component) component->EndWriting();
        throw;
    }
    if (component) component->EndWriting();
    out.WriteByte(0);  // end of properties
    out.WriteByte(0);  // end of child objects
    return std::move(out.Bytes());
}

void WriteComponentData(TStream& stream, TPersistent& instance) {
    const std::vector<uint8_t> data = ComponentToBinary(instance);
    stream.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
}

AnsiString ComponentToText(TPersistent& instance) {
    return ComponentBinaryToText(ComponentToBinary(instance));
}
