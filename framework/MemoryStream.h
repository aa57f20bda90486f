#pragma once
// Streams over a block of memory: TCustomMemoryStream reads a block it is given (a resource),
// TMemoryStream owns a block that grows as it is written.
#include <string>
#include <vector>

#include "framework/Stream.h"

class TCustomMemoryStream : public TStream {
    QUIZ_CLASS(TCustomMemoryStream, TStream);

public:
    TCustomMemoryStream() = default;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return size_; }
    // Writes the whole block to a stream or a new file.
    void SaveToStream(TStream* stream);
    void SaveToFile(const std::string& fileName);
    const void* Memory() const { return memory_; }
    void* Memory() { return memory_; }

protected:
    void SetPointer(void* memory, int64_t size) {
        memory_ = static_cast<uint8_t*>(memory);
        size_ = size;
    }

    uint8_t* memory_ = nullptr;
    int64_t size_ = 0;
    int64_t position_ = 0;
};

class TMemoryStream : public TCustomMemoryStream {
    QUIZ_CLASS(TMemoryStream, TCustomMemoryStream);

public:
    TMemoryStream() = default;
    int64_t Write(const void* buffer, int64_t count) override;
    // Growing fills with zeros; shrinking below the position moves the position to the end.
    // EStreamError "Out of memory while expanding memory stream" when the block cannot grow.
    void SetSize(int64_t newSize) override;
    void Clear();
    // Replaces the contents with the whole of a stream or a file.
    void LoadFromStream(TStream* stream);
    void LoadFromFile(const std::string& fileName);

private:
    std::vector<uint8_t> storage_;
};
