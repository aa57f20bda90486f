#pragma once
// A read-only stream over a block of bytes that someone else owns: the data of a binary property
// handed to the property's reader, without copying it.
#include <cstdint>
#include <span>

#include "framework/MemoryStream.h"

class TSeBlockStream : public TCustomMemoryStream {
    QUIZ_CLASS(TSeBlockStream, TCustomMemoryStream);

public:
    explicit TSeBlockStream(std::span<const uint8_t> block) {
        SetPointer(const_cast<uint8_t*>(block.data()), static_cast<int64_t>(block.size()));
    }
    // Refuses every write.
    int64_t Write(const void*, int64_t) override { return 0; }
};
