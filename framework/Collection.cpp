#include "framework/Collection.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/Exceptions.h"

QUIZ_CLASS_INFO(TCollectionItem) {}
QUIZ_CLASS_INFO(TCollection) {}
QUIZ_CLASS_INFO(TOwnedCollection) {}

// ---- TCollectionItem ------------------------------------------------------------------------------

TCollectionItem::~TCollectionItem() {
    if (collection_) collection_->removeItem(this);
}

void TCollectionItem::SetCollection(TCollection* value) {
    if (value == collection_) return;
    if (collection_) collection_->removeItem(this);
    if (value) value->insertItem(this, value->Count());
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    const auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int value) {
    const int current = Index();
    if (current < 0) return;
    auto& items = collection_->items_;
    value = std::clamp(value, 0, static_cast<int>(items.size()) - 1);
    if (value == current) return;
    items.erase(items.begin() + current);
    items.insert(items.begin() + value, this);
    collection_->Changed();
}

AnsiString TCollectionItem::DisplayName() const {
    return ClassName();
}

AnsiString TCollectionItem::GetNamePath() const {
    if (!collection_) return ClassName();
    return Format("%s[%d]", {collection_->GetNamePath(), Index()});
}

TPersistent* TCollectionItem::GetOwner() const {
    return collection_;
}

void TCollectionItem::Changed(bool allItems) {
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

// ---- TCollection ----------------------------------------------------------------------------------

TCollection::TCollection(TClass itemClass) : itemClass_(itemClass) {
    if (!itemClass_ || !itemClass_->InheritsFrom(&TCollectionItem::StaticClass()) || !itemClass_->CanCreate())
        throw EInvalidOperation("A collection needs an item class derived from TCollectionItem");
}

TCollection::~TCollection() {
    ++updateCount_;  // no notifications from a collection being torn down
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (%d)", {index});
    return items_[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    return Insert(Count());
}

TCollectionItem* TCollection::Insert(int index) {
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (%d)", {index});
    TObject* made = itemClass_->Create(nullptr);
    auto* item = dynamic_cast<TCollectionItem*>(made);
    if (!item) {
        delete made;
        throw EInvalidOperation("A collection needs an item class derived from TCollectionItem");
    }
    insertItem(item, index);
    return item;
}

void TCollection::Delete(int index) {
    delete Items(index);  // the item takes itself out
}

void TCollection::Clear() {
    if (items_.empty()) return;
    BeginUpdate();
    while (!items_.empty()) delete items_.back();
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < other->Count(); ++i) Add()->Assign(other->Items(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

AnsiString TCollection::GetNamePath() const {
    if (TPersistent* owner = GetOwner()) return owner->GetNamePath() + ".Items";
    return ClassName();
}

void TCollection::Changed() {
    if (updateCount_ == 0) Update(nullptr);
}

void TCollection::insertItem(TCollectionItem* item, int index) {
    items_.insert(items_.begin() + index, item);
    item->collection_ = this;
    item->id_ = nextId_++;
    Changed();
}

void TCollection::removeItem(TCollectionItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->collection_ = nullptr;
    Changed();
}
