// Components: ownership (owned components freed with the owner, last first), free notifications,
// names, state and loading.
#include <gtest/gtest.h>

#include "framework/ClassBuilder.h"
#include "framework/Component.h"

namespace {

std::vector<std::string> journal;

// Records what happens to it in `journal`.
class TProbe : public TComponent {
    QUIZ_CLASS(TProbe, TComponent);

public:
    explicit TProbe(TComponent* owner, std::string label = "") : TComponent(owner), label(std::move(label)) {}
    ~TProbe() override { journal.push_back("free " + label); }
    std::string label;
    TComponent* watched = nullptr;
    int loadedCalls = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        inherited::Notification(component, operation);
        if (operation == opRemove) {
            const auto* p = dynamic_cast<TProbe*>(component);
            journal.push_back(label + " hears " + (p ? p->label : component->Name()) + " leave");
            if (component == watched) watched = nullptr;
        }
    }
    void Loaded() override {
        inherited::Loaded();
        ++loadedCalls;
    }
};

QUIZ_CLASS_INFO(TProbe) {}

TEST(ComponentTest, OwnerFreesOwnedComponentsLastFirst) {
    journal.clear();
    auto* owner = new TProbe(nullptr, "owner");
    auto* a = new TProbe(owner, "a");
    auto* b = new TProbe(owner, "b");
    new TProbe(owner, "c");
    auto* grandchild = new TProbe(b, "b1");
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(grandchild->Owner(), b);
    EXPECT_THROW(owner->Components(3), EListError);
    owner->Free();
    // Components that asked for no notifications leave quietly, the last first, each freeing
    // what it owns before itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"free c", "free b1", "free b", "free a", "free owner"}));
}

TEST(ComponentTest, AComponentFreedEarlyNotifiesItsSubscribers) {
    journal.clear();
    TOwned<TProbe> form1(new TProbe(nullptr, "form1"));
    TOwned<TProbe> form2(new TProbe(nullptr, "form2"));
    auto* label = new TProbe(form1.get(), "label");
    auto* edit = new TProbe(form2.get(), "edit");
    // The label watches a component of another form.
    label->watched = edit;
    edit->FreeNotification(label);
    EXPECT_TRUE(edit->ComponentState().Contains(csFreeNotification));
    edit->Free();
    EXPECT_EQ(label->watched, nullptr);
    EXPECT_EQ(form2->ComponentCount(), 0);
    // The subscriber first, then the owner, which passes it on to what it owns before itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"label hears edit leave", "edit hears edit leave",
                                                 "form2 hears edit leave", "free edit"}));

    // A subscription that was withdrawn is not honoured.
    journal.clear();
    auto* other = new TProbe(form2.get(), "other");
    other->FreeNotification(label);
    other->RemoveFreeNotification(label);
    form2.reset();
    for (const std::string& line : journal) EXPECT_EQ(line.find("label hears"), std::string::npos) << line;

    // The subscriber goes first: the one it watched forgets it and is freed later without a word.
    // (The label asked for notifications, so its owner announces its leaving too.)
    journal.clear();
    TOwned<TProbe> watched(new TProbe(nullptr, "watched"));
    watched->FreeNotification(label);
    form1.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"label hears label leave", "form1 hears label leave",
                                                 "watched hears label leave", "free label", "free form1"}));
    journal.clear();
    watched.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"free watched"}));
}

TEST(ComponentTest, ComponentsOfOneOwnerHearOfEachOtherThroughIt) {
    journal.clear();
    TOwned<TProbe> form(new TProbe(nullptr, "form"));
    auto* a = new TProbe(form.get(), "a");
    auto* b = new TProbe(form.get(), "b");
    b->watched = a;
    a->FreeNotification(b);  // same owner: no link, the owner tells everyone
    a->Free();
    EXPECT_EQ(b->watched, nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b hears a leave", "a hears a leave", "form hears a leave", "free a"}));

    // Freed by the owner: one that asked for notifications still leaves with one.
    journal.clear();
    auto* c = new TProbe(form.get(), "c");
    c->FreeNotification(b);
    form.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"c hears c leave", "b hears c leave", "form hears c leave", "free c",
                                                 "free b", "free form"}));
}

TEST(ComponentTest, NamesAreIdentifiersUniqueInTheirOwner) {
    TComponent form;
    auto* a = new TComponent(&form);
    auto* b = new TComponent(&form);
    a->SetName("Button1");
    EXPECT_EQ(form.FindComponent("button1"), a);
    EXPECT_EQ(form.FindComponent(""), nullptr);
    const auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const EComponentError& e) {
            return e.Message();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { b->SetName("BUTTON1"); }), "A component named BUTTON1 already exists");
    EXPECT_EQ(message([&] { b->SetName("1st"); }), "'1st' is not a valid component name");
    EXPECT_EQ(message([&] { b->SetName("two words"); }), "'two words' is not a valid component name");
    a->SetName("button1");  // the same component may change the case of its name
    EXPECT_EQ(a->Name(), "button1");
    b->SetName("_Edit_2");
    EXPECT_EQ(b->GetNamePath(), "_Edit_2");
    b->SetName("");
    EXPECT_EQ(form.FindComponent("_Edit_2"), nullptr);
    // Names need not be unique across owners.
    TComponent other;
    auto* c = new TComponent(&other);
    c->SetName("button1");
    // Moving a component to an owner that already has its name fails and leaves it where it was.
    EXPECT_THROW(form.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &other);
}

TEST(ComponentTest, InsertRemoveAndState) {
    journal.clear();
    TProbe form(nullptr, "form");
    TProbe loose(nullptr, "loose");
    form.InsertComponent(&loose);
    EXPECT_EQ(loose.Owner(), &form);
    form.RemoveComponent(&loose);
    EXPECT_EQ(loose.Owner(), nullptr);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"loose hears loose leave", "form hears loose leave"}));

    auto* part = new TProbe(&form, "part");
    part->BeginReading();
    EXPECT_TRUE(part->ComponentState().Contains(csLoading));
    EXPECT_TRUE(part->ComponentState().Contains(csReading));
    part->EndReading();
    EXPECT_FALSE(part->ComponentState().Contains(csReading));
    part->FinishLoading();
    EXPECT_EQ(part->loadedCalls, 1);
    EXPECT_TRUE(part->ComponentState().Empty());

    form.SetDesigning(true);
    EXPECT_TRUE(part->ComponentState().Contains(csDesigning));
    auto* late = new TProbe(&form, "late");  // joins a designing owner: designing too
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
    form.Destroying();
    EXPECT_TRUE(part->ComponentState().Contains(csDestroying));
    form.SetTag(-17);
    EXPECT_EQ(form.Tag(), -17);
}

}  // namespace
