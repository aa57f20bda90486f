#pragma once
// TEkListBoxItems: the item strings of a skinned list box. Every change tells the list box, and
// inserting, deleting and exchanging tell it where, so that per-item check states can move along
// with their items.
#include "framework/Strings.h"

class IEkListBoxItemsOwner {
public:
    virtual void ItemInserted(int index) = 0;
    virtual void ItemDeleted(int index) = 0;
    virtual void ItemsExchanged(int a, int b) = 0;
    virtual void ItemsCleared() = 0;
    // After any change (or at the end of an update batch).
    virtual void ItemsChanged() = 0;

protected:
    ~IEkListBoxItemsOwner() = default;
};

class TEkListBoxItems : public TStringList {
    QUIZ_CLASS(TEkListBoxItems, TStringList);

public:
    TEkListBoxItems() = default;
    void SetOwnerList(IEkListBoxItemsOwner* owner) { owner_ = owner; }

    int Add(const AnsiString& s) override { return AddObject(s, nullptr); }
    int AddObject(const AnsiString& s, TObject* object) override;
    void Insert(int index, const AnsiString& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;

protected:
    // Also at the end of an update batch, through the base class.
    void Changed() override;

private:
    IEkListBoxItemsOwner* owner_ = nullptr;
};
