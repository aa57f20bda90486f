#include "framework/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "framework/ClassBuilder.h"
#include "framework/FileStream.h"

QUIZ_CLASS_INFO(TCustomMemoryStream) {}
QUIZ_CLASS_INFO(TMemoryStream) {}

int64_t TCustomMemoryStream::Read(void* buffer, int64_t count) {
    if (position_ < 0 || count <= 0 || position_ >= size_) return 0;
    const int64_t n = count < size_ - position_ ? count : size_ - position_;
    std::memcpy(buffer, memory_ + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TCustomMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    switch (origin) {
        case soBeginning:
            position_ = offset;
            break;
        case soCurrent:
            position_ += offset;
            break;
        case soEnd:
            position_ = size_ + offset;
            break;
    }
    return position_;
}

void TCustomMemoryStream::SaveToStream(TStream* stream) {
    if (size_ != 0) stream->WriteBuffer(memory_, size_);
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
    TFileStream file(fileName, fmCreate);
    SaveToStream(&file);
}

namespace {
// Far beyond anything the game keeps in memory; a larger request is a corrupt length.
constexpr int64_t kMaxMemoryStream = int64_t{1} << 34;
}  // namespace

void TMemoryStream::SetSize(int64_t newSize) {
    if (newSize < 0) newSize = 0;
    if (newSize > kMaxMemoryStream) throw EStreamError("Out of memory while expanding memory stream");
    try {
        storage_.resize(static_cast<size_t>(newSize));
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
    const int64_t oldPosition = position_;
    SetPointer(storage_.data(), newSize);
    if (oldPosition > newSize) position_ = newSize;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (position_ < 0 || count <= 0) return 0;
    if (count > kMaxMemoryStream - position_) throw EStreamError("Out of memory while expanding memory stream");
    const int64_t end = position_ + count;
    if (end > size_) {
        // Grow geometrically so byte-by-byte writers stay linear.
        if (static_cast<size_t>(end) > storage_.capacity()) {
            try {
                storage_.reserve(std::max<size_t>(static_cast<size_t>(end), storage_.capacity() * 2));
            } catch (const std::exception&) {
                throw EStreamError("Out of memory while expanding memory stream");
            }
        }
        const int64_t pos = position_;
        SetSize(end);
        position_ = pos;
    }
    std::memcpy(memory_ + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

void TMemoryStream::Clear() {
    storage_.clear();
    storage_.shrink_to_fit();
    SetPointer(nullptr, 0);
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream* stream) {
    stream->SetPosition(0);
    const int64_t count = stream->Size();
    SetSize(count);
    position_ = 0;
    if (count != 0) stream->ReadBuffer(memory_, count);
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&file);
}
