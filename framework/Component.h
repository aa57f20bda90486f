#pragma once
// Components: named objects that own other components. An owner frees the components it owns
// when it is freed, the last owned first. A component that wants to hear about another one going
// away asks it for a free notification; owners hear about their owned components coming and going
// and pass that on to all of them, so components with the same owner hear about each other.
//
// Free a component with Free() (or own it through TOwned): its teardown (telling the others,
// freeing what it owns, leaving its owner) then runs in BeforeDestruction, while every part of it
// is still alive. A plain `delete` still does the same, from TComponent's destructor.
#include <vector>

#include "framework/EnumInfo.h"
#include "framework/Persistent.h"
#include "framework/Set.h"

QUIZ_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
          csFixups, csFreeNotification, csInline, csDesignInstance);
using TComponentState = TSet<TComponentStateItem>;

QUIZ_ENUM(TOperation, opInsert, opRemove);

class TComponent : public TPersistent {
    QUIZ_CLASS(TComponent, TPersistent);

public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    void BeforeDestruction() override;

    TComponent* Owner() const { return owner_; }
    const AnsiString& Name() const { return name_; }
    // An identifier (letters, digits, '_', not starting with a digit) or empty; unique among the
    // components of the owner, ignoring case. EComponentError otherwise.
    virtual void SetName(const AnsiString& name);
    int32_t Tag() const { return tag_; }
    void SetTag(int32_t tag) { tag_ = tag; }
    TComponentState ComponentState() const { return state_; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // EListError "List index out of bounds (%d)" for an index outside 0 .. ComponentCount-1.
    TComponent* Components(int index) const;
    // The position among the owner's components; -1 without an owner.
    int ComponentIndex() const;
    // An owned component by name (ignoring case), or null.
    TComponent* FindComponent(std::string_view name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees the owned components, the last first.
    void DestroyComponents();
    // Marks this component and all it owns as being destroyed.
    void Destroying();

    // `component` will hear (Notification opRemove) when this component is freed, and this one
    // when `component` is.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // For readers and writers of component data: reading sets csLoading and csReading; after its
    // properties, EndReading clears csReading; when the whole tree is read, FinishLoading calls
    // Loaded, which clears csLoading.
    void BeginReading();
    void EndReading();
    void FinishLoading() { Loaded(); }
    void BeginWriting();
    void EndWriting();
    // Design mode, for this component and (by default) those it owns.
    void SetDesigning(bool value, bool setChildren = true);

    AnsiString GetNamePath() const override;

protected:
    // Another component is inserted into or removed from this one's owner tree, or a component
    // this one asked a free notification from is going away. The base passes it on to every owned
    // component.
    virtual void Notification(TComponent* component, TOperation operation);
    virtual void Loaded();
    virtual void ValidateRename(TComponent* component, const AnsiString& currentName, const AnsiString& newName);
    virtual void ChangeName(const AnsiString& newName) { name_ = newName; }

private:
    void insert(TComponent* component);
    void remove(TComponent* component);
    void removeNotification(TComponent* component);
    void removeFreeNotifications();
    void teardown();

    TComponent* owner_ = nullptr;
    AnsiString name_;
    int32_t tag_ = 0;
    TComponentState state_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    bool tornDown_ = false;
};

// Whether a name is an identifier: a letter or '_', then letters, digits and '_'.
bool IsValidIdent(std::string_view name);
