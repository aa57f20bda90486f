#include "skin/SeListBoxItems.h"

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TEkListBoxItems) {}

int TEkListBoxItems::AddObject(const AnsiString& s, TObject* object) {
    // The owner hears of the new place before the change notice that follows it.
    const int before = Count();
    IEkListBoxItemsOwner* owner = owner_;
    owner_ = nullptr;
    int index;
    try {
        index = TStringList::AddObject(s, object);
    } catch (...) {
        owner_ = owner;
        throw;
    }
    owner_ = owner;
    if (Count() != before && owner_) owner_->ItemInserted(index);
    Changed();
    return index;
}

void TEkListBoxItems::Insert(int index, const AnsiString& s) {
    IEkListBoxItemsOwner* owner = owner_;
    owner_ = nullptr;
    try {
        TStringList::Insert(index, s);
    } catch (...) {
        owner_ = owner;
        throw;
    }
    owner_ = owner;
    if (owner_) owner_->ItemInserted(index);
    Changed();
}

void TEkListBoxItems::Delete(int index) {
    IEkListBoxItemsOwner* owner = owner_;
    owner_ = nullptr;
    try {
        TStringList::Delete(index);
    } catch (...) {
        owner_ = owner;
        throw;
    }
    owner_ = owner;
    if (owner_) owner_->ItemDeleted(index);
    Changed();
}

void TEkListBoxItems::Clear() {
    IEkListBoxItemsOwner* owner = owner_;
    owner_ = nullptr;
    TStringList::Clear();
    owner_ = owner;
    if (owner_) owner_->ItemsCleared();
    Changed();
}

void TEkListBoxItems::Exchange(int index1, int index2) {
    IEkListBoxItemsOwner* owner = owner_;
    owner_ = nullptr;
    try {
        TStringList::Exchange(index1, index2);
    } catch (...) {
        owner_ = owner;
        throw;
    }
    owner_ = owner;
    if (owner_) owner_->ItemsExchanged(index1, index2);
    Changed();
}

void TEkListBoxItems::Changed() {
    TStringList::Changed();
    if (owner_ && UpdateCount() == 0) owner_->ItemsChanged();
}
