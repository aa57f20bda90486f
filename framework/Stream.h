#pragma once
// Streams: a position in a sequence of bytes that can be read, written and moved. Read and Write
// move what they can and say how much; ReadBuffer and WriteBuffer insist on the whole count and
// raise EReadError "Stream read error" / EWriteError "Stream write error" otherwise.
#include <cstdint>

#include "framework/Object.h"

enum TSeekOrigin : int { soBeginning = 0, soCurrent = 1, soEnd = 2 };
inline constexpr TSeekOrigin soFromBeginning = soBeginning;
inline constexpr TSeekOrigin soFromCurrent = soCurrent;
inline constexpr TSeekOrigin soFromEnd = soEnd;

class TStream : public TObject {
    QUIZ_CLASS(TStream, TObject);

public:
    TStream() = default;
    // Up to `count` bytes; the number moved (0 at the end, or for count <= 0).
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    // The new position.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t position) { Seek(position, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t newSize) {}

    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies `count` bytes from the source's position; count 0 copies the whole source from its
    // start. Returns the number copied.
    int64_t CopyFrom(TStream* source, int64_t count);
};
