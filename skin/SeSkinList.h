#pragma once
// TSeSkinList: a component holding several skins, each a TSeSkinStream item of its Skins
// collection, for an engine to choose from by index (TSeSkinEngine::SkinIndex). Every item owns
// one TSeSkinSource and stores it as the binary property "SkinStream": one byte, 1 when a skin
// follows, 0 for an empty item, then the skin in the default filter's stream form.
#include "framework/Collection.h"
#include "framework/Component.h"
#include "framework/Stream.h"
#include "skin/SeSkinSource.h"

class TSeSkinList;

class TSeSkinStream : public TCollectionItem {
    QUIZ_CLASS(TSeSkinStream, TCollectionItem);

public:
    TSeSkinStream();
    ~TSeSkinStream() override;

    TSeSkinSource* SkinSource() const { return source_; }
    // A run-time placeholder; the skin itself travels in SkinStream.
    AnsiString SkinStore() const { return "(empty)"; }
    void SetSkinStore(const AnsiString&) {}
    int32_t ItemTag() const { return tag_; }
    void SetItemTag(int32_t value) { tag_ = value; }
    // The skin's name when it has objects, else "(empty)".
    AnsiString DisplayName() const override;

    void ReadSkinStream(TStream& stream);
    void WriteSkinStream(TStream& stream) const;

private:
    TSeSkinSource* source_;
    int32_t tag_ = 0;
};

class TSeSkinCollection : public TOwnedCollection {
    QUIZ_CLASS(TSeSkinCollection, TOwnedCollection);

public:
    explicit TSeSkinCollection(TSeSkinList* owner);
    TSeSkinStream* Items(int index) const { return static_cast<TSeSkinStream*>(TCollection::Items(index)); }
    TSeSkinStream* Add() { return static_cast<TSeSkinStream*>(TCollection::Add()); }
};

class TSeSkinList : public TComponent {
    QUIZ_CLASS(TSeSkinList, TComponent);

public:
    explicit TSeSkinList(TComponent* owner = nullptr);
    ~TSeSkinList() override;

    TSeSkinCollection* Skins() const { return skins_.get(); }
    // Copies the items of another collection.
    void SetSkins(TSeSkinCollection* value) { skins_->Assign(value); }
    AnsiString Version() const { return "3.4.7"; }
    void SetVersion(const AnsiString&) {}

private:
    std::unique_ptr<TSeSkinCollection> skins_;
};
