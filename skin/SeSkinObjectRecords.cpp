#include "skin/SeSkinObjectRecords.h"

#include <algorithm>
#include <vector>

#include "framework/Format.h"
#include "skin/SeComponentReader.h"
#include "skin/SeComponentText.h"
#include "skin/SeComponentWriter.h"
#include "skin/SeSkinStreamIO.h"

namespace {

std::vector<TClass>& classes() {
    static std::vector<TClass> list;
    return list;
}

// Skins nest objects a few levels deep; a deeper chain is corrupt data (and would exhaust the
// stack, as every level reads the next one from inside its own reader).
constexpr int kMaxObjectNesting = 32;
thread_local int nesting = 0;

struct NestingGuard {
    NestingGuard() {
        if (++nesting > kMaxObjectNesting) {
            --nesting;
            throw EReadError("Skin objects are nested too deeply");
        }
    }
    ~NestingGuard() { --nesting; }
};

}  // namespace

void RegisterSkinObjectClass(TClass cls) {
    if (cls && std::find(classes().begin(), classes().end(), cls) == classes().end()) classes().push_back(cls);
}

void UnRegisterSkinObjectClass(TClass cls) {
    std::erase(classes(), cls);
}

TClass FindSkinObjectClass(std::string_view className) {
    for (TClass c : classes())
        if (c->Name == className) return c;
    return nullptr;
}

TComponent* ReadSkinObjectRecord(TStream& stream, TComponent* owner, TSeRecordForm form) {
    NestingGuard guard;
    const AnsiString className = ReadSkinString(stream);
    std::vector<uint8_t> binary;
    if (form == TSeRecordForm::Text) {
        const AnsiString text = ReadSkinString(stream);
        const TClass cls = FindSkinObjectClass(className);
        if (!cls) return nullptr;
        binary = ComponentTextToBinary(text);
    } else {
        const int32_t length = ReadSkinInt(stream);
        if (length < 0) throw EReadError(Format("Invalid length %d of a skin object record", {length}));
        binary = ReadSkinBlock(stream, length);
    }
    const TClass cls = FindSkinObjectClass(className);
    if (!cls) return nullptr;
    if (!cls->InheritsFrom(&TComponent::StaticClass()) || !cls->CanCreate())
        throw EReadError(Format("Skin object class %s cannot be created", {className}));

    auto* object = dynamic_cast<TComponent*>(cls->Create(owner));
    try {
        ReadComponentData(binary, *object);
        if (auto* skinObject = dynamic_cast<ISeSkinObject*>(object)) skinObject->SetFontCharset(DEFAULT_CHARSET);
    } catch (...) {
        // An owned object goes with its owner; a top-level one is ours to free.
        if (!owner) object->Free();
        throw;
    }
    return object;
}

void WriteSkinObjectRecord(TStream& stream, TComponent& object, TSeRecordForm form) {
    WriteSkinString(stream, object.ClassName());
    const std::vector<uint8_t> binary = ComponentToBinary(object);
    if (form == TSeRecordForm::Text) {
        WriteSkinString(stream, ComponentBinaryToText(binary));
    } else {
        WriteSkinInt(stream, static_cast<int32_t>(binary.size()));
        stream.WriteBuffer(binary.data(), static_cast<int64_t>(binary.size()));
    }
}

void ReadSkinObjectList(TStream& stream, TComponent* parent, const std::function<void(TComponent*)>& add) {
    int32_t count = ReadSkinInt(stream);
    TSeRecordForm form = TSeRecordForm::Text;
    if ((count & kSkinBinaryRecordsFlag) == kSkinBinaryRecordsFlag) {
        count &= ~kSkinBinaryRecordsFlag;
        form = TSeRecordForm::Binary;
    }
    if (count < 0) throw EReadError(Format("Invalid skin object count %d", {count}));
    // The count is not trusted for anything but the loop: each record reads its own bytes.
    for (int32_t i = 0; i < count; ++i)
        if (TComponent* child = ReadSkinObjectRecord(stream, parent, form)) add(child);
}

void WriteSkinObjectList(TStream& stream, std::span<TComponent* const> children) {
    if (children.size() > 0xFFFF) throw EWriteError("Too many child skin objects");
    WriteSkinInt(stream, static_cast<int32_t>(children.size()) | kSkinBinaryRecordsFlag);
    for (TComponent* child : children) WriteSkinObjectRecord(stream, *child, TSeRecordForm::Binary);
}
