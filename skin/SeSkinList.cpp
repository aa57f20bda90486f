/*
 * Registers the published properties of the skin-list classes and implements their storage. Each
 * TSeSkinStream reads and writes its owned TSeSkinSource through the binary "SkinStream" property,
 * and TSeSkinList owns the collection those items live in.
 */
#include "skin/SeSkinList.h"

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TSeSkinStream) {
    c.property("SkinStore", &TSeSkinStream::SkinStore, &TSeSkinStream::SetSkinStore);
    // Tag is written only when it differs from 0.
    c.property("Tag", &TSeSkinStream::ItemTag, &TSeSkinStream::SetItemTag).defaultValue(0);
    c.binary("SkinStream", &TSeSkinStream::ReadSkinStream, &TSeSkinStream::WriteSkinStream);
}

QUIZ_CLASS_INFO(TSeSkinCollection) {}

QUIZ_CLASS_INFO(TSeSkinList) {
    c.property("Skins", &TSeSkinList::skins_, &TSeSkinList::SetSkins);
    // stored(false) keeps Version out of the stream, and its setter ignores whatever is assigned.
    c.property("Version", &TSeSkinList::Version, &TSeSkinList::SetVersion).stored(false);
}

// ---- TSeSkinStream --------------------------------------------------------------------------------

TSeSkinStream::TSeSkinStream() : source_(new TSeSkinSource(nullptr)) {}

// Each item owns the source made in its constructor and frees it here.
TSeSkinStream::~TSeSkinStream() {
    source_->Free();
}

AnsiString TSeSkinStream::DisplayName() const {
    return source_->Count() > 0 ? source_->SkinName() : AnsiString("(empty)");
}

void TSeSkinStream::ReadSkinStream(TStream& stream) {
    uint8_t marker = 0;
    stream.ReadBuffer(&marker, 1);
    // An empty item (marker 0) leaves the current source as it is rather than clearing it.
    if (marker == 0) return;
    // Reading again replaces the skin instead of adding a second copy of its objects.
    source_->Clear();
    source_->LoadFromStream(stream);
}

void TSeSkinStream::WriteSkinStream(TStream& stream) const {
    SaveSkinProperty(stream, *source_, 1);
}

// ---- TSeSkinCollection, TSeSkinList ---------------------------------------------------------------

TSeSkinCollection::TSeSkinCollection(TSeSkinList* owner) : TOwnedCollection(owner, &TSeSkinStream::StaticClass()) {}

TSeSkinList::TSeSkinList(TComponent* owner) : TComponent(owner), skins_(std::make_unique<TSeSkinCollection>(this)) {}

TSeSkinList::~TSeSkinList() = default;
