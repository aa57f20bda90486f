#include "skin/SeComponentBinary.h"

#include <cmath>
#include <cstring>

#include "framework/Format.h"

namespace {
[[noreturn]] void truncated() {
    throw EReadError("Component data is truncated");
}
}  // namespace

uint8_t TComponentDataCursor::ReadByte() {
    if (pos_ >= data_.size()) truncated();
    return data_[pos_++];
}

uint8_t TComponentDataCursor::PeekByte() const {
    if (pos_ >= data_.size()) truncated();
    return data_[pos_];
}

int64_t TComponentDataCursor::ReadSigned(int bytes) {
    const std::span<const uint8_t> b = ReadBytes(static_cast<size_t>(bytes));
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[static_cast<size_t>(i)];
    if (bytes < 8) {
        const uint64_t sign = uint64_t{1} << (bytes * 8 - 1);
        v = (v ^ sign) - sign;
    }
    return static_cast<int64_t>(v);
}

std::span<const uint8_t> TComponentDataCursor::ReadBytes(size_t count) {
    if (count > Remaining()) truncated();
    const std::span<const uint8_t> out = data_.subspan(pos_, count);
    pos_ += count;
    return out;
}

AnsiString TComponentDataCursor::ReadShortString() {
    const uint8_t n = ReadByte();
    const std::span<const uint8_t> b = ReadBytes(n);
    return AnsiString(b.begin(), b.end());
}

void TComponentDataCursor::ReadSignature() {
    const std::span<const uint8_t> b = Remaining() >= 4 ? ReadBytes(4) : std::span<const uint8_t>();
    if (b.size() != 4 || std::memcmp(b.data(), kComponentDataSignature, 4) != 0)
        throw EReadError("Invalid stream format");
}

int64_t TComponentDataCursor::ReadIntegerValue() {
    const uint8_t type = ReadByte();
    switch (type) {
        case vaInt8:
            return ReadSigned(1);
        case vaInt16:
            return ReadSigned(2);
        case vaInt32:
            return ReadSigned(4);
        case vaInt64:
            return ReadSigned(8);
        default:
            throw EReadError(Format("Invalid property value: integer expected, found value type %d", {int{type}}));
    }
}

void TComponentDataCursor::SkipValue(uint8_t type, int depth) {
    if (depth > kMaxComponentDataDepth) throw EReadError("Component data is nested too deeply");
    switch (type) {
        case vaNull:
        case vaFalse:
        case vaTrue:
        case vaNil:
            return;
        case vaInt8:
            ReadBytes(1);
            return;
        case vaInt16:
            ReadBytes(2);
            return;
        case vaInt32:
        case vaSingle:
            ReadBytes(4);
            return;
        case vaInt64:
        case vaCurrency:
        case vaDate:
        case vaDouble:
            ReadBytes(8);
            return;
        case vaExtended:
            ReadBytes(10);
            return;
        case vaString:
        case vaIdent:
            ReadShortString();
            return;
        case vaBinary:
        case vaLString:
        case vaUTF8String: {
            const int64_t n = ReadSigned(4);
            if (n < 0) truncated();
            ReadBytes(static_cast<size_t>(n));
            return;
        }
        case vaWString: {
            const int64_t n = ReadSigned(4);
            if (n < 0 || static_cast<uint64_t>(n) > Remaining() / 2) truncated();
            ReadBytes(static_cast<size_t>(n) * 2);
            return;
        }
        case vaSet:
            while (!ReadShortString().empty()) {
            }
            return;
        case vaList:
            for (uint8_t t = ReadByte(); t != vaNull; t = ReadByte()) SkipValue(t, depth + 1);
            return;
        case vaCollection:
            for (uint8_t t = ReadByte(); t != vaNull; t = ReadByte()) {
                if (t == vaInt8 || t == vaInt16 || t == vaInt32) {
                    SkipValue(t, depth + 1);
                    t = ReadByte();
                }
                if (t != vaList) throw EReadError("Invalid collection item in component data");
                while (!ReadShortString().empty()) SkipValue(ReadByte(), depth + 1);
            }
            return;
        default:
            throw EReadError(Format("Invalid value type %d in component data", {int{type}}));
    }
}

void TComponentDataBuilder::WriteSigned(int64_t value, int bytes) {
    const uint64_t v = static_cast<uint64_t>(value);
    for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void TComponentDataBuilder::WriteShortString(std::string_view s) {
    if (s.size() > 255) throw EWriteError(Format("Name too long for component data: %s", {AnsiString(s)}));
    bytes_.push_back(static_cast<uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void TComponentDataBuilder::WriteIntegerValue(int64_t value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteByte(vaInt8);
        WriteSigned(value, 1);
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteByte(vaInt16);
        WriteSigned(value, 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteByte(vaInt32);
        WriteSigned(value, 4);
    } else {
        WriteByte(vaInt64);
        WriteSigned(value, 8);
    }
}

void TComponentDataBuilder::WriteStringValue(std::string_view s) {
    if (s.size() <= 255) {
        WriteByte(vaString);
        WriteShortString(s);
    } else {
        if (s.size() > INT32_MAX) throw EWriteError();
        WriteByte(vaLString);
        WriteSigned(static_cast<int64_t>(s.size()), 4);
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
}

void TComponentDataBuilder::WriteWideStringValue(std::u16string_view s) {
    if (s.size() > INT32_MAX / 2) throw EWriteError();
    WriteByte(vaWString);
    WriteSigned(static_cast<int64_t>(s.size()), 4);
    for (char16_t c : s) WriteSigned(c, 2);
}

void TComponentDataBuilder::WriteIdentValue(std::string_view ident) {
    WriteByte(vaIdent);
    WriteShortString(ident);
}

void TComponentDataBuilder::WriteBinaryValue(std::span<const uint8_t> data) {
    if (data.size() > INT32_MAX) throw EWriteError();
    WriteByte(vaBinary);
    WriteSigned(static_cast<int64_t>(data.size()), 4);
    WriteBytes(data);
}

double ExtendedToDouble(std::span<const uint8_t> b) {
    uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | b[static_cast<size_t>(i)];
    const int se = b[8] | (b[9] << 8);
    const bool negative = (se & 0x8000) != 0;
    const int exponent = se & 0x7FFF;
    double v;
    if (exponent == 0x7FFF)
        v = (mantissa << 1) == 0 ? INFINITY : NAN;
    else
        v = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    return negative ? -v : v;
}

void DoubleToExtended(double value, uint8_t out[10]) {
    uint64_t mantissa = 0;
    int se = std::signbit(value) ? 0x8000 : 0;
    value = std::fabs(value);
    if (std::isnan(value)) {
        se |= 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        se |= 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (value != 0.0) {
        int e = 0;
        const double m = std::frexp(value, &e);  // value = m * 2^e, 0.5 <= m < 1
        mantissa = static_cast<uint64_t>(std::ldexp(m, 64));
        se |= (e - 1 + 16383) & 0x7FFF;
    }
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(mantissa >> (8 * i));
    out[8] = static_cast<uint8_t>(se);
    out[9] = static_cast<uint8_t>(se >> 8);
}
