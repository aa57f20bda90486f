#pragma once
// Component data, binary form: the bytes in which components (skin objects among them) store
// their published properties. One object is
//   "TPF0"  [flags]  class name  object name  { property }  0  { child object }  0
// where names are short strings (a length byte, then the bytes), a property is its (possibly
// dotted) name followed by a value, and a value is a type byte followed by its data. A flags byte
// (high nibble 0xF) comes from inherited form data; with the child-position flag an integer
// value follows it. This unit holds the value types and a bounds-checked cursor and builder;
// SeComponentText converts to and from the text form, SeComponentReader/-Writer move the values
// into and out of objects.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "framework/Exceptions.h"
#include "framework/Types.h"

enum TValueType : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};
inline constexpr uint8_t kLastValueType = vaDouble;

// Flags of an object header (inherited form data).
inline constexpr uint8_t ffInherited = 0x01, ffChildPos = 0x02, ffInline = 0x04;

inline constexpr char kComponentDataSignature[4] = {'T', 'P', 'F', '0'};

// Nesting deeper than this (objects in objects, lists in lists) is refused as corrupt data.
inline constexpr int kMaxComponentDataDepth = 64;

// Reads component data from a block of bytes; every read is checked against the end and raises
// EReadError "Component data is truncated" when the block ends first.
class TComponentDataCursor {
public:
    explicit TComponentDataCursor(std::span<const uint8_t> data) : data_(data) {}

    size_t Position() const { return pos_; }
    // Back to an earlier position (or forward within the block).
    void SetPosition(size_t position) {
        if (position > data_.size()) throw EReadError("Component data is truncated");
        pos_ = position;
    }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

    uint8_t ReadByte();
    uint8_t PeekByte() const;
    int64_t ReadSigned(int bytes);  // little-endian, 1..8 bytes, sign-extended
    std::span<const uint8_t> ReadBytes(size_t count);
    AnsiString ReadShortString();
    void ReadSignature();  // "TPF0", EReadError "Invalid stream format" otherwise

    // An integer value (types 2, 3, 4, 19); EReadError for any other type.
    int64_t ReadIntegerValue();
    // The data of a value of the given type, skipped (nested lists and collections included).
    void SkipValue(uint8_t type, int depth = 0);

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

// Builds component data.
class TComponentDataBuilder {
public:
    std::vector<uint8_t>& Bytes() { return bytes_; }

    void WriteByte(uint8_t b) { bytes_.push_back(b); }
    void WriteSigned(int64_t value, int bytes);
    void WriteBytes(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    // EWriteError when longer than 255 bytes.
    void WriteShortString(std::string_view s);
    void WriteSignature() { WriteBytes({reinterpret_cast<const uint8_t*>(kComponentDataSignature), 4}); }
    // In the smallest of types 2, 3, 4 (and 19 beyond 32 bits).
    void WriteIntegerValue(int64_t value);
    // Type 6 up to 255 bytes, type 12 beyond.
    void WriteStringValue(std::string_view s);
    void WriteWideStringValue(std::u16string_view s);
    void WriteIdentValue(std::string_view ident);
    void WriteBinaryValue(std::span<const uint8_t> data);

private:
    std::vector<uint8_t> bytes_;
};

// 80-bit extended values (type 5) as doubles.
double ExtendedToDouble(std::span<const uint8_t> tenBytes);
void DoubleToExtended(double value, uint8_t out[10]);
