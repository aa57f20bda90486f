// Collections own their items, keep them in order and tell a descendant about changes once per
// batch; an item freed on its own leaves its collection.
#include <gtest/gtest.h>

#include "framework/ClassBuilder.h"
#include "framework/Collection.h"
#include "framework/Exceptions.h"

namespace {

int liveItems = 0;

class TCountedItem : public TCollectionItem {
    QUIZ_CLASS(TCountedItem, TCollectionItem);

public:
    TCountedItem() { ++liveItems; }
    ~TCountedItem() override { --liveItems; }
    int Value = 0;
    void Assign(TPersistent* source) override {
        if (auto* other = dynamic_cast<TCountedItem*>(source))
            Value = other->Value;
        else
            TCollectionItem::Assign(source);
    }
    void Touch() { Changed(false); }
};

class TRecordingCollection : public TCollection {
    QUIZ_CLASS(TRecordingCollection, TCollection);

public:
    TRecordingCollection() : TCollection(&TCountedItem::StaticClass()) {}
    std::vector<TCollectionItem*> updates;

protected:
    void Update(TCollectionItem* item) override { updates.push_back(item); }
};

QUIZ_CLASS_INFO(TCountedItem) {}
QUIZ_CLASS_INFO(TRecordingCollection) {}

}  // namespace

TEST(Collection, OwnsItemsInOrderAndFreesThem) {
    {
        TRecordingCollection c;
        auto* a = static_cast<TCountedItem*>(c.Add());
        auto* b = static_cast<TCountedItem*>(c.Add());
        auto* first = static_cast<TCountedItem*>(c.Insert(0));
        EXPECT_EQ(liveItems, 3);
        EXPECT_EQ(c.Count(), 3);
        EXPECT_EQ(c.Items(0), first);
        EXPECT_EQ(a->Index(), 1);
        EXPECT_EQ(b->Collection(), &c);
        EXPECT_EQ(c.FindItemID(b->ID()), b);
        EXPECT_NE(a->ID(), b->ID());

        b->SetIndex(-5);  // clamped to the front
        EXPECT_EQ(c.Items(0), b);
        delete a;  // an item freed alone leaves the collection
        EXPECT_EQ(c.Count(), 2);
        c.Delete(0);
        EXPECT_EQ(c.Count(), 1);
        EXPECT_EQ(c.Items(0), first);
        EXPECT_EQ(liveItems, 1);
        EXPECT_THROW(c.Items(1), EListError);
        EXPECT_THROW(c.Insert(3), EListError);
    }
    EXPECT_EQ(liveItems, 0);
}

TEST(Collection, MovingAnItemAndCopyingACollection) {
    TRecordingCollection from, to;
    static_cast<TCountedItem*>(from.Add())->Value = 7;
    static_cast<TCountedItem*>(from.Add())->Value = 9;
    TCollectionItem* moved = to.Add();
    moved->SetCollection(&from);
    EXPECT_EQ(to.Count(), 0);
    EXPECT_EQ(from.Count(), 3);
    EXPECT_EQ(moved->Index(), 2);

    to.Assign(&from);
    ASSERT_EQ(to.Count(), 3);
    EXPECT_EQ(static_cast<TCountedItem*>(to.Items(1))->Value, 9);
    EXPECT_EQ(to.Items(1)->Collection(), &to);
    EXPECT_EQ(from.Count(), 3);  // the source keeps its own
}

TEST(Collection, ChangesAreReportedOncePerBatch) {
    TRecordingCollection c;
    c.BeginUpdate();
    c.Add();
    c.Add();
    c.Delete(0);
    EXPECT_TRUE(c.updates.empty());
    c.EndUpdate();
    EXPECT_EQ(c.updates, std::vector<TCollectionItem*>{nullptr});

    c.updates.clear();
    auto* item = static_cast<TCountedItem*>(c.Items(0));
    item->Touch();
    EXPECT_EQ(c.updates, std::vector<TCollectionItem*>{item});
    c.Clear();
    EXPECT_EQ(c.updates.back(), nullptr);
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, RefusesAnItemClassThatIsNoItem) {
    EXPECT_THROW(TCollection(&TPersistent::StaticClass()), EInvalidOperation);
    EXPECT_THROW(TCollection(nullptr), EInvalidOperation);
}
