#include "framework/ResourceStream.h"

#include <string_view>

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TResourceStream) {}

TResourceStream::TResourceStream(HINSTANCE instance, const AnsiString& resName, sys::ResId resType) {
    initialize(instance, sys::ResId(std::string_view(resName)), resName, resType);
}

TResourceStream::TResourceStream(HINSTANCE instance, sys::ResId name, const AnsiString& displayName,
                                 sys::ResId resType) {
    initialize(instance, name, displayName, resType);
}

TResourceStream* TResourceStream::CreateFromID(HINSTANCE instance, int resID, sys::ResId resType) {
    return new TResourceStream(instance, MAKEINTRESOURCEA(resID), "#" + std::to_string(resID), resType);
}

void TResourceStream::initialize(HINSTANCE instance, sys::ResId name, const AnsiString& displayName,
                                 sys::ResId resType) {
    const HRSRC found = FindResourceA(instance, name, resType);
    if (!found) throw EResNotFound("Resource %s not found", {displayName});
    resource_ = LoadResource(instance, found);
    const void* data = resource_ ? LockResource(resource_) : nullptr;
    if (!data) throw EResNotFound("Resource %s not found", {displayName});
    // Only read: Write refuses.
    SetPointer(const_cast<void*>(data), static_cast<int64_t>(SizeofResource(instance, found)));
}

TResourceStream::~TResourceStream() {
    if (resource_) FreeResource(resource_);
}

int64_t TResourceStream::Write(const void*, int64_t) {
    throw EStreamError("Can't write to a read-only resource stream");
}
