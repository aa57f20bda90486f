#include "framework/Stream.h"

#include <vector>

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TStream) {}

int64_t TStream::Size() {
    const int64_t pos = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
    if (count > 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count > 0 && Write(buffer, count) != count) throw EWriteError();
}

int64_t TStream::CopyFrom(TStream* source, int64_t count) {
    if (count == 0) {
        source->SetPosition(0);
        count = source->Size();
    }
    if (count < 0) throw EReadError();
    const int64_t result = count;
    constexpr int64_t kChunk = 61440;
    std::vector<char> buffer(static_cast<size_t>(count < kChunk ? count : kChunk));
    while (count > 0) {
        const int64_t n = count < kChunk ? count : kChunk;
        source->ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        count -= n;
    }
    return result;
}
