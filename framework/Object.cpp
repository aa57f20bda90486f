#include "framework/Object.h"

namespace {
TObject* createObject(TComponent*) {
    return new TObject();
}
}  // namespace

const TClassInfo& TObject::StaticClass() {
    static const TClassInfo info("TObject", nullptr, &createObject, nullptr);
    return info;
}

void TObject::Dispatch(TMessage& message) {
    DispatchFrom(ClassType(), message);
}

void TObject::DispatchFrom(TClass start, TMessage& message) {
    const TMessageEntry* entry = start ? start->FindMessageHandler(message.Msg) : nullptr;
    if (entry)
        entry->Handler(*this, message);
    else
        DefaultHandler(message);
}

TMethod TObject::MethodAddress(std::string_view name) const {
    const TMethodEntry* m = ClassType()->MethodAddress(name);
    if (!m) return {};
    return {const_cast<TObject*>(this), m};
}

void TObject::Free() {
    BeforeDestruction();
    delete this;
}
