#pragma once
// Collections: an ordered list of items of one class that the collection owns. An item knows its
// collection and its place in it; freeing an item takes it out, freeing the collection frees
// the items, the last first. Items are made by the collection (Add) from its item class, so
// component data and code make the same kind of item.
#include <memory>
#include <vector>

#include "framework/Persistent.h"

class TCollection;

class TCollectionItem : public TPersistent {
    QUIZ_CLASS(TCollectionItem, TPersistent);

public:
    TCollectionItem() = default;
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    // Moves the item to another collection (null: out of any); the new collection owns it.
    void SetCollection(TCollection* value);
    // The position in the collection; -1 outside one.
    int Index() const;
    // Moves the item inside its collection; an index out of range goes to the nearest end.
    void SetIndex(int value);
    // A number unique within the collection for the collection's lifetime.
    int ID() const { return id_; }
    // What lists show for the item; the class name unless a descendant knows better.
    virtual AnsiString DisplayName() const;
    AnsiString GetNamePath() const override;

protected:
    TPersistent* GetOwner() const override;
    // The item's data changed; the collection hears of it.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

class TCollection : public TPersistent {
    QUIZ_CLASS(TCollection, TPersistent);

public:
    // `itemClass` must be TCollectionItem or a descendant that can be made without arguments;
    // EInvalidOperation otherwise.
    explicit TCollection(TClass itemClass = &TCollectionItem::StaticClass());
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TClass ItemClass() const { return itemClass_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // EListError "List index out of bounds (%d)" outside 0 .. Count-1.
    TCollectionItem* Items(int index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    // Frees the item at `index`.
    void Delete(int index);
    // Frees every item, the last first.
    void Clear();
    TCollectionItem* FindItemID(int id) const;
    // Copies another collection: the same number of items of this collection's class, each
    // assigned from its counterpart.
    void Assign(TPersistent* source) override;
    // Batches change notifications: Update runs once when the outermost EndUpdate ends.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    AnsiString GetNamePath() const override;

protected:
    // An item changed (null: several did, or items came or went).
    virtual void Update(TCollectionItem* item) {}
    void Changed();

private:
    friend class TCollectionItem;
    void insertItem(TCollectionItem* item, int index);
    void removeItem(TCollectionItem* item);

    TClass itemClass_;
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
};

// A collection that belongs to another object (for names and for component data).
class TOwnedCollection : public TCollection {
    QUIZ_CLASS(TOwnedCollection, TCollection);

public:
    TOwnedCollection() : TOwnedCollection(nullptr, &TCollectionItem::StaticClass()) {}
    TOwnedCollection(TPersistent* owner, TClass itemClass) : TCollection(itemClass), owner_(owner) {}

protected:
    TPersistent* GetOwner() const override { return owner_; }

private:
    TPersistent* owner_;
};
