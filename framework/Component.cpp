#include "framework/Component.h"

#include <algorithm>

#include "framework/ClassBuilder.h"
#include "framework/StringUtils.h"

QUIZ_CLASS_INFO(TComponent) {
    // The name travels in the object header of component data, not as a property.
    c.property("Name", &TComponent::name_, &TComponent::SetName).stored(false);
    c.property("Tag", &TComponent::tag_, &TComponent::SetTag).defaultValue(0);
}

bool IsValidIdent(std::string_view name) {
    if (name.empty()) return false;
    const auto alpha = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; };
    if (!alpha(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char ch) { return alpha(ch) || (ch >= '0' && ch <= '9'); });
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    teardown();
}

void TComponent::BeforeDestruction() {
    TPersistent::BeforeDestruction();
    teardown();
}

void TComponent::teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    Destroying();
    removeFreeNotifications();
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const AnsiString& name) {
    if (name_ == name) return;
    if (!name.empty() && !IsValidIdent(name)) throw EComponentError("'%s' is not a valid component name", {name});
    if (owner_)
        owner_->ValidateRename(this, name_, name);
    else
        ValidateRename(nullptr, name_, name);
    ChangeName(name);
}

void TComponent::ValidateRename(TComponent* component, const AnsiString& currentName, const AnsiString& newName) {
    if (component && !SameText(currentName, newName) && component->owner_ == this && FindComponent(newName))
        throw EComponentError("A component named %s already exists", {newName});
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) throw EListError("List index out of bounds (%d)", {index});
    return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::insert(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::remove(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) components_.erase(it);
    component->owner_ = nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    // Refused before anything changes, so a component with a taken name stays where it was.
    if (FindComponent(component->name_))
        throw EComponentError("A component named %s already exists", {component->name_});
    if (component->owner_) component->owner_->RemoveComponent(component);
    insert(component);
    if (state_.Contains(csDesigning)) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->owner_ != this) return;
    Notification(component, opRemove);
    remove(component);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* c = components_.back();
        // Those that asked for notifications leave with one, so their siblings hear of it.
        if (c->state_.Contains(csFreeNotification))
            RemoveComponent(c);
        else
            remove(c);
        c->Free();
    }
}

void TComponent::Destroying() {
    if (state_.Contains(csDestroying)) return;
    state_.Include(csDestroying);
    for (TComponent* c : components_) c->Destroying();
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // Handlers may free components; go from the end and keep the index inside the list.
    int i = ComponentCount() - 1;
    while (i >= 0) {
        components_[static_cast<size_t>(i)]->Notification(component, operation);
        --i;
        if (i >= ComponentCount()) i = ComponentCount() - 1;
    }
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Components with the same owner hear of each other through it.
    if (!owner_ || component->owner_ != owner_) {
        if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
            freeNotifies_.push_back(component);
            component->FreeNotification(this);
        }
    }
    state_.Include(csFreeNotification);
}

void TComponent::removeNotification(TComponent* component) {
    auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), component);
    if (it != freeNotifies_.end()) freeNotifies_.erase(it);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    removeNotification(component);
    component->removeNotification(this);
}

void TComponent::removeFreeNotifications() {
    while (!freeNotifies_.empty()) {
        TComponent* c = freeNotifies_.back();
        freeNotifies_.pop_back();
        // Unlink first: a receiver that does not pass the notification on must not keep a
        // link to this component.
        c->removeNotification(this);
        c->Notification(this, opRemove);
    }
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}

void TComponent::BeginReading() {
    state_ += TComponentState{csLoading, csReading};
}
void TComponent::EndReading() {
    state_.Exclude(csReading);
}
void TComponent::BeginWriting() {
    state_.Include(csWriting);
}
void TComponent::EndWriting() {
    state_.Exclude(csWriting);
}

void TComponent::SetDesigning(bool value, bool setChildren) {
    if (value)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    if (setChildren)
        for (TComponent* c : components_) c->SetDesigning(value);
}

AnsiString TComponent::GetNamePath() const {
    return name_;
}
