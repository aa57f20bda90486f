#pragma once
// A read-only stream over a resource of a loaded module: the resource is found by name or id and
// type (RT_RCDATA, "WAVE", ...), and its bytes are read in place. A resource that does not exist
// raises EResNotFound "Resource <name> not found"; writing raises EStreamError.
#include "framework/MemoryStream.h"
#include "platform/sys/PeModule.h"

class TResourceStream : public TCustomMemoryStream {
    QUIZ_CLASS(TResourceStream, TCustomMemoryStream);

public:
    TResourceStream(HINSTANCE instance, const AnsiString& resName, sys::ResId resType);
    // The resource with an integer id ("#123" in messages).
    static TResourceStream* CreateFromID(HINSTANCE instance, int resID, sys::ResId resType);
    ~TResourceStream() override;

    int64_t Write(const void* buffer, int64_t count) override;

private:
    TResourceStream(HINSTANCE instance, sys::ResId name, const AnsiString& displayName, sys::ResId resType);
    void initialize(HINSTANCE instance, sys::ResId name, const AnsiString& displayName, sys::ResId resType);
    HGLOBAL resource_;
};
