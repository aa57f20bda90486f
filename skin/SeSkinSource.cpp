#include "skin/SeSkinSource.h"

#include "framework/ClassBuilder.h"
#include "framework/FileNames.h"
#include "framework/FileStream.h"
#include "platform/sys/ExecutablePath.h"
#include "skin/SeSkinFilters.h"

QUIZ_CLASS_INFO(TSeSkinSource) {
    c.property("SkinName", &TSeSkinSource::SkinName, &TSeSkinSource::SetSkinName);
    c.property("SkinVersion", &TSeSkinSource::SkinVersion, &TSeSkinSource::SetSkinVersion);
    c.property("Author", &TSeSkinSource::Author, &TSeSkinSource::SetAuthor);
    c.property("AuthorEMail", &TSeSkinSource::AuthorEMail, &TSeSkinSource::SetAuthorEMail);
    c.property("AuthorURL", &TSeSkinSource::AuthorURL, &TSeSkinSource::SetAuthorURL);
}

namespace {

// The first object of kind skClient in the tree (depth first, children in the order they were
// made: a skin object owns its children).
TComponent* findClient(TComponent* object, int depth) {
    if (depth > 64) return nullptr;
    const TPropTarget kind = FindPropTarget(object, "Kind");
    if (kind && kind.Prop->EnumType && kind.Prop->GetOrd &&
        kind.Prop->EnumType->NameOf(kind.Prop->GetOrd(*kind.Instance)) == "skClient")
        return object;
    for (int i = 0; i < object->ComponentCount(); ++i)
        if (TComponent* hit = findClient(object->Components(i), depth + 1)) return hit;
    return nullptr;
}

}  // namespace

TSeSkinSource::TSeSkinSource(TComponent* owner) : TComponent(owner) {}

TSeSkinSource::~TSeSkinSource() {
    Clear();
}

void TSeSkinSource::BeforeDestruction() {
    Clear();
    TComponent::BeforeDestruction();
}

TComponent* TSeSkinSource::ObjectAt(int index) const {
    return index >= 0 && index < Count() ? objects_[static_cast<size_t>(index)] : nullptr;
}

void TSeSkinSource::AddObject(TComponent* object) {
    if (object) objects_.push_back(object);
}

void TSeSkinSource::Clear() {
    // Objects first: their links point into the bitmaps.
    std::vector<TComponent*> objects;
    objects.swap(objects_);
    for (TComponent* o : objects) o->Free();
    bitmaps_.Clear();
}

TComponent* TSeSkinSource::FindObjectComponent(std::string_view name) const {
    if (changing_) return nullptr;
    for (TComponent* o : objects_)
        if (AnsiSameText(o->Name(), name)) return o;
    return nullptr;
}

TComponent* TSeSkinSource::FindObjectComponentByKind(int64_t kind) const {
    if (changing_) return nullptr;
    for (TComponent* o : objects_) {
        const TPropTarget t = FindPropTarget(o, "Kind");
        if (t && t.Prop->GetOrd && t.Prop->GetOrd(*t.Instance) == kind) return o;
    }
    return nullptr;
}

void TSeSkinSource::LoadFromStream(TStream& stream) {
    CreateSkinFilter(DefaultSkinFilter(), this)->LoadFromStream(stream);
    UnmaskClientObjects();
}

void TSeSkinSource::SaveToStream(TStream& stream) {
    CreateSkinFilter(DefaultSkinFilter(), this)->SaveToStream(stream);
}

void TSeSkinSource::LoadFromFile(const std::string& fileName) {
    std::string name = fileName;
    if (!FileExists(name) && !(name.size() > 1 && name[1] == ':')) name = sys::executableFolder() + name;
    if (!FileExists(name)) return;
    const TClass filterClass = FindSkinFilter(name);
    if (!filterClass) return;
    TFileStream file(name, fmOpenRead | fmShareDenyWrite);
    CreateSkinFilter(filterClass, this)->LoadFromStream(file);
    UnmaskClientObjects();
}

void TSeSkinSource::SaveToFile(const std::string& fileName) {
    TClass filterClass = FindSkinFilter(fileName);
    if (!filterClass) filterClass = DefaultSkinFilter();
    TFileStream file(fileName, fmCreate);
    CreateSkinFilter(filterClass, this)->SaveToStream(file);
}

void TSeSkinSource::UnmaskClientObjects() {
    for (TComponent* o : objects_) {
        TComponent* client = findClient(o, 0);
        if (!client) continue;
        const TPropTarget masked = FindPropTarget(client, "Masked");
        if (masked && masked.Prop->SetOrd) masked.Prop->SetOrd(*masked.Instance, 0);
    }
}

void TSeSkinSource::ChangeHue(int shift) {
    if (shift == appliedHue_) return;
    const int delta = shift - appliedHue_;
    for (int i = 0; i < bitmaps_.Count(); ++i) bitmaps_.Get(i)->ChangeHue(delta);
    for (TComponent* o : objects_)
        if (auto* skinObject = dynamic_cast<ISeSkinObject*>(o)) skinObject->ChangeHue(delta);
    appliedHue_ = shift;
}

bool LoadSkinProperty(TStream& stream, TSeSkinSource& source) {
    uint8_t marker = 0;
    stream.ReadBuffer(&marker, 1);
    if (marker == 0) return false;
    source.LoadFromStream(stream);
    return true;
}

void SaveSkinProperty(TStream& stream, TSeSkinSource& source, uint8_t marker) {
    const uint8_t byte = source.Count() > 0 ? marker : 0;
    stream.WriteBuffer(&byte, 1);
    if (byte != 0) source.SaveToStream(stream);
}
