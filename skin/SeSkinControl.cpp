#include "skin/SeSkinControl.h"

#include "skin/SeSkinObject.h"

TSeSkinObject* SeCloneForHost(TSeSkinObject* source, ISeSkinObjectHost* host) {
    TSeSkinObject* copy = source ? TSeSkinObject::CloneObject(source, nullptr) : nullptr;
    if (copy) copy->SetControl(host);
    return copy;
}

void SeFreeSkinCopy(TSeSkinObject*& copy) {
    if (!copy) return;
    TSeSkinObject* old = copy;
    copy = nullptr;
    old->Free();
}
