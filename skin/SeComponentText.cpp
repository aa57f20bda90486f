#include "skin/SeComponentText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "framework/Exceptions.h"
#include "framework/Format.h"
#include "framework/StringUtils.h"
#include "platform/gfx/Cp1251.h"
#include "skin/SeComponentBinary.h"

namespace {

// ---------------------------------------------------------------- binary to text

class TextWriter {
public:
    explicit TextWriter(TComponentDataCursor& in) : in_(in) {}

    void Object(int indent, int depth) {
        if (depth > kMaxComponentDataDepth) throw EReadError("Component data is nested too deeply");
        uint8_t flags = 0;
        int64_t position = 0;
        if ((in_.PeekByte() & 0xF0) == 0xF0) {
            flags = in_.ReadByte() & 0x0F;
            if (flags & ffChildPos) position = in_.ReadIntegerValue();
        }
        const AnsiString className = in_.ReadShortString();
        const AnsiString name = in_.ReadShortString();
        Indent(indent);
        out_ += (flags & ffInherited) ? "inherited " : (flags & ffInline) ? "inline " : "object ";
        if (!name.empty()) out_ += name + ": ";
        out_ += className;
        if (flags & ffChildPos) out_ += " [" + IntToStr(position) + "]";
        NewLine();
        Properties(indent + 2, depth);
        while (in_.PeekByte() != 0) Object(indent + 2, depth + 1);
        in_.ReadByte();
        Indent(indent);
        out_ += "end";
        NewLine();
    }

    AnsiString& Text() { return out_; }

private:
    void Indent(int n) { out_.append(static_cast<size_t>(n), ' '); }
    void NewLine() { out_ += "\r\n"; }

    void Properties(int indent, int depth) {
        for (AnsiString name = in_.ReadShortString(); !name.empty(); name = in_.ReadShortString()) {
            Indent(indent);
            out_ += name + " = ";
            Value(in_.ReadByte(), indent, depth);
            NewLine();
        }
    }

    static void Hex(AnsiString& out, std::span<const uint8_t> bytes) {
        static const char digits[] = "0123456789ABCDEF";
        for (uint8_t b : bytes) {
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }

    // Quoted runs for printable characters, #n for the others; long texts go on in lines of 64
    // characters joined by " +".
    void QuotedString(const std::u16string& units, bool wide, int indent) {
        if (units.empty()) {
            out_ += "''";
            return;
        }
        const size_t kLine = 64;
        for (size_t start = 0; start < units.size(); start += kLine) {
            if (start > 0) {
                out_ += " +";
                NewLine();
                Indent(indent + 2);
            }
            bool quoted = false;
            for (size_t i = start; i < units.size() && i < start + kLine; ++i) {
                const char16_t c = units[i];
                const bool literal = c >= 32 && c != 127 && (!wide || c < 128);
                if (literal != quoted) {
                    out_ += '\'';
                    quoted = literal;
                }
                if (literal) {
                    if (c == '\'') out_ += '\'';
                    out_ += static_cast<char>(c);
                } else {
                    out_ += '#' + IntToStr(static_cast<int>(c));
                }
            }
            if (quoted) out_ += '\'';
        }
    }

    void AnsiText(std::span<const uint8_t> bytes, int indent) {
        std::u16string units(bytes.begin(), bytes.end());  // bytes as they are, not converted
        QuotedString(units, false, indent);
    }

    void Float(double v, const char* suffix) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        AnsiString s(buf, r.ptr);
        if (s.find_first_of(".eEn") == AnsiString::npos) s += ".0";
        out_ += s + suffix;
    }

    void Value(uint8_t type, int indent, int depth) {
        if (depth > kMaxComponentDataDepth) throw EReadError("Component data is nested too deeply");
        switch (type) {
            case vaInt8:
                out_ += IntToStr(in_.ReadSigned(1));
                break;
            case vaInt16:
                out_ += IntToStr(in_.ReadSigned(2));
                break;
            case vaInt32:
                out_ += IntToStr(in_.ReadSigned(4));
                break;
            case vaInt64:
                out_ += IntToStr(in_.ReadSigned(8));
                break;
            case vaExtended:
                Float(ExtendedToDouble(in_.ReadBytes(10)), "");
                break;
            case vaSingle: {
                const int64_t bits = in_.ReadSigned(4);
                float f;
                const uint32_t u = static_cast<uint32_t>(bits);
                std::memcpy(&f, &u, 4);
                Float(f, "s");
                break;
            }
            case vaDouble:
            case vaDate: {
                const uint64_t u = static_cast<uint64_t>(in_.ReadSigned(8));
                double d;
                std::memcpy(&d, &u, 8);
                Float(d, type == vaDate ? "d" : "");
                break;
            }
            case vaCurrency: {
                // Currency is a count of 1/10000.
                const int64_t v = in_.ReadSigned(8);
                const uint64_t a = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
                AnsiString frac = std::to_string(a % 10000);
                frac.insert(0, 4 - frac.size(), '0');
                out_ += (v < 0 ? "-" : "") + std::to_string(a / 10000) + "." + frac + "c";
                break;
            }
            case vaString: {
                const uint8_t n = in_.ReadByte();
                AnsiText(in_.ReadBytes(n), indent);
                break;
            }
            case vaLString:
            case vaUTF8String: {
                const int64_t n = in_.ReadSigned(4);
                if (n < 0 || static_cast<uint64_t>(n) > in_.Remaining())
                    throw EReadError("Component data is truncated");
                const std::span<const uint8_t> b = in_.ReadBytes(static_cast<size_t>(n));
                if (type == vaUTF8String)
                    QuotedString(gfx::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())),
                                 true, indent);
                else
                    AnsiText(b, indent);
                break;
            }
            case vaWString: {
                const int64_t n = in_.ReadSigned(4);
                if (n < 0 || static_cast<uint64_t>(n) > in_.Remaining() / 2)
                    throw EReadError("Component data is truncated");
                std::u16string units;
                units.reserve(static_cast<size_t>(n));
                for (int64_t i = 0; i < n; ++i) units += static_cast<char16_t>(in_.ReadSigned(2));
                QuotedString(units, true, indent);
                break;
            }
            case vaIdent:
                out_ += in_.ReadShortString();
                break;
            case vaFalse:
                out_ += "False";
                break;
            case vaTrue:
                out_ += "True";
                break;
            case vaNil:
                out_ += "nil";
                break;
            case vaNull:
                out_ += "Null";
                break;
            case vaBinary: {
                const int64_t n = in_.ReadSigned(4);
                if (n < 0 || static_cast<uint64_t>(n) > in_.Remaining())
                    throw EReadError("Component data is truncated");
                const std::span<const uint8_t> b = in_.ReadBytes(static_cast<size_t>(n));
                out_ += '{';
                if (b.size() < 32) {
                    Hex(out_, b);
                } else {
                    for (size_t i = 0; i < b.size(); i += 32) {
                        NewLine();
                        Indent(indent + 2);
                        Hex(out_, b.subspan(i, std::min<size_t>(32, b.size() - i)));
                    }
                }
                out_ += '}';
                break;
            }
            case vaSet: {
                out_ += '[';
                bool first = true;
                for (AnsiString m = in_.ReadShortString(); !m.empty(); m = in_.ReadShortString()) {
                    if (!first) out_ += ", ";
                    out_ += m;
                    first = false;
                }
                out_ += ']';
                break;
            }
            case vaList:
                out_ += '(';
                for (uint8_t t = in_.ReadByte(); t != vaNull; t = in_.ReadByte()) {
                    NewLine();
                    Indent(indent + 2);
                    Value(t, indent + 2, depth + 1);
                }
                out_ += ')';
                break;
            case vaCollection:
                out_ += '<';
                for (uint8_t t = in_.ReadByte(); t != vaNull; t = in_.ReadByte()) {
                    NewLine();
                    Indent(indent + 2);
                    out_ += "item";
                    if (t == vaInt8 || t == vaInt16 || t == vaInt32) {
                        out_ += " [";
                        Value(t, indent + 2, depth + 1);
                        out_ += ']';
                        t = in_.ReadByte();
                    }
                    if (t != vaList) throw EReadError("Invalid collection item in component data");
                    NewLine();
                    Properties(indent + 4, depth + 1);
                    Indent(indent + 2);
                    out_ += "end";
                }
                out_ += '>';
                break;
            default:
                throw EReadError(Format("Invalid value type %d in component data", {int{type}}));
        }
    }

    TComponentDataCursor& in_;
    AnsiString out_;
};

// ---------------------------------------------------------------- text to binary

enum class Tok { End, Symbol, String, Integer, Float, Char };

class TextParser {
public:
    explicit TextParser(std::string_view text) : s_(text) { Next(); }

    void Object(TComponentDataBuilder& out, int depth) {
        if (depth > kMaxComponentDataDepth) Error("objects are nested too deeply");
        uint8_t flags = 0;
        if (IsSymbol("inherited"))
            flags |= ffInherited;
        else if (IsSymbol("inline"))
            flags |= ffInline;
        else if (!IsSymbol("object"))
            Error("'object' expected");
        Next();
        AnsiString name = Symbol("class name");
        AnsiString className;
        if (IsChar(':')) {
            Next();
            className = Symbol("class name");
        } else {
            className = std::move(name);
            name.clear();
        }
        int64_t position = 0;
        if (IsChar('[')) {
            Next();
            position = Integer();
            Expect(']');
            flags |= ffChildPos;
        }
        if (flags) {
            out.WriteByte(0xF0 | flags);
            if (flags & ffChildPos) out.WriteIntegerValue(position);
        }
        out.WriteShortString(className);
        out.WriteShortString(name);
        // Properties, then child objects, then "end".
        while (!IsObjectStart() && !IsSymbol("end")) Property(out, depth);
        out.WriteByte(0);
        while (IsObjectStart()) Object(out, depth + 1);
        out.WriteByte(0);
        if (!IsSymbol("end")) Error("'end' expected");
        Next();
    }

    void ExpectEnd() {
        if (tok_ != Tok::End) Error("text after the object's end");
    }

private:
    [[noreturn]] void Error(const std::string& what) const {
        throw EReadError(Format("Line %d: %s", {line_, AnsiString(what)}));
    }

    bool IsSymbol(std::string_view word) const { return tok_ == Tok::Symbol && SameText(text_, word); }
    bool IsChar(char c) const { return tok_ == Tok::Char && ch_ == c; }
    bool IsObjectStart() const { return IsSymbol("object") || IsSymbol("inherited") || IsSymbol("inline"); }

    AnsiString Symbol(const char* what) {
        if (tok_ != Tok::Symbol) Error(std::string(what) + " expected");
        AnsiString s = text_;
        Next();
        return s;
    }
    void Expect(char c) {
        if (!IsChar(c)) Error(std::string("'") + c + "' expected");
        Next();
    }
    int64_t Integer() {
        if (tok_ != Tok::Integer) Error("integer expected");
        const int64_t v = int_;
        Next();
        return v;
    }

    void Property(TComponentDataBuilder& out, int depth) {
        const AnsiString name = Symbol("property name");
        Expect('=');
        out.WriteShortString(name);
        Value(out, depth);
    }

    void Value(TComponentDataBuilder& out, int depth) {
        if (depth > kMaxComponentDataDepth) Error("values are nested too deeply");
        switch (tok_) {
            case Tok::Integer:
                out.WriteIntegerValue(int_);
                Next();
                return;
            case Tok::Float:
                FloatValue(out);
                return;
            case Tok::String:
                StringValue(out);
                return;
            case Tok::Symbol:
                if (SameText(text_, "True"))
                    out.WriteByte(vaTrue);
                else if (SameText(text_, "False"))
                    out.WriteByte(vaFalse);
                else if (SameText(text_, "nil"))
                    out.WriteByte(vaNil);
                else
                    out.WriteIdentValue(text_);
                Next();
                return;
            case Tok::Char:
                break;
            case Tok::End:
                Error("value expected");
        }
        switch (ch_) {
            case '[':
                Next();
                out.WriteByte(vaSet);
                if (!IsChar(']')) {
                    for (;;) {
                        out.WriteShortString(Symbol("set member"));
                        if (IsChar(']')) break;
                        Expect(',');
                    }
                }
                out.WriteByte(0);
                Next();
                return;
            case '(':
                Next();
                out.WriteByte(vaList);
                while (!IsChar(')')) Value(out, depth + 1);
                out.WriteByte(vaNull);
                Next();
                return;
            case '<':
                Next();
                out.WriteByte(vaCollection);
                while (!IsChar('>')) {
                    if (!IsSymbol("item")) Error("'item' expected");
                    Next();
                    if (IsChar('[')) {
                        Next();
                        out.WriteIntegerValue(Integer());
                        Expect(']');
                    }
                    out.WriteByte(vaList);
                    while (!IsSymbol("end")) Property(out, depth + 1);
                    out.WriteByte(0);
                    Next();
                }
                out.WriteByte(vaNull);
                Next();
                return;
            case '{':
                BinaryValue(out);
                return;
            default:
                Error(std::string("invalid value starting with '") + ch_ + "'");
        }
    }

    void FloatValue(TComponentDataBuilder& out) {
        switch (suffix_) {
            case 's': {
                out.WriteByte(vaSingle);
                const float f = static_cast<float>(float_);
                uint32_t u;
                std::memcpy(&u, &f, 4);
                out.WriteSigned(u, 4);
                break;
            }
            case 'c': {
                if (!(std::fabs(float_) < 9.2e14)) Error("currency value out of range");
                out.WriteByte(vaCurrency);
                out.WriteSigned(static_cast<int64_t>(std::llround(float_ * 10000.0)), 8);
                break;
            }
            case 'd': {
                out.WriteByte(vaDate);
                uint64_t u;
                std::memcpy(&u, &float_, 8);
                out.WriteSigned(static_cast<int64_t>(u), 8);
                break;
            }
            default: {
                out.WriteByte(vaExtended);
                uint8_t ext[10];
                DoubleToExtended(float_, ext);
                out.WriteBytes(ext);
            }
        }
        Next();
    }

    // Quoted runs and #n codes, joined by "+" across lines. Codes above 255 make a wide string.
    void StringValue(TComponentDataBuilder& out) {
        std::u16string units;
        std::vector<bool> literal;
        bool wide = false;
        for (;;) {
            units += wideText_;
            literal.insert(literal.end(), literal_.begin(), literal_.end());
            wide = wide || wideToken_;
            Next();
            if (!IsChar('+')) break;
            Next();
            if (tok_ != Tok::String) Error("string expected after '+'");
        }
        if (wide) {
            // Quoted bytes are 1251 text; in a wide string they become their Unicode characters.
            std::u16string converted;
            for (size_t i = 0; i < units.size(); ++i) {
                const char16_t u = units[i];
                converted += literal[i] && u >= 128 ? gfx::ansiToUtf16(std::string(1, static_cast<char>(u)))[0] : u;
            }
            out.WriteWideStringValue(converted);
        } else {
            AnsiString bytes(units.begin(), units.end());
            out.WriteStringValue(bytes);
        }
    }

    void BinaryValue(TComponentDataBuilder& out) {
        // Raw characters up to '}': hexadecimal digits with any white space between them.
        std::vector<uint8_t> bytes;
        int pending = -1;
        for (;;) {
            if (pos_ >= s_.size()) Error("'}' expected");
            const char c = s_[pos_++];
            if (c == '}') break;
            if (c == '\n') ++line_;
            if (static_cast<unsigned char>(c) <= ' ') continue;
            int v;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else
                Error("invalid binary value");
            if (pending < 0) {
                pending = v;
            } else {
                bytes.push_back(static_cast<uint8_t>(pending * 16 + v));
                pending = -1;
            }
        }
        if (pending >= 0) Error("odd number of hexadecimal digits in a binary value");
        out.WriteBinaryValue(bytes);
        Next();
    }

    // ---- tokens
    static bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void Next() {
        while (pos_ < s_.size() && static_cast<unsigned char>(s_[pos_]) <= ' ') {
            if (s_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ >= s_.size()) {
            tok_ = Tok::End;
            return;
        }
        const char c = s_[pos_];
        if (IsAlpha(c)) {
            const size_t start = pos_;
            while (pos_ < s_.size() && (IsAlpha(s_[pos_]) || IsDigit(s_[pos_]) ||
                                        (s_[pos_] == '.' && pos_ + 1 < s_.size() && IsAlpha(s_[pos_ + 1]))))
                ++pos_;
            text_.assign(s_.substr(start, pos_ - start));
            tok_ = Tok::Symbol;
        } else if (c == '\'' || c == '#') {
            LexString();
        } else if (IsDigit(c) || c == '$' ||
                   (c == '-' && pos_ + 1 < s_.size() && (IsDigit(s_[pos_ + 1]) || s_[pos_ + 1] == '$'))) {
            LexNumber();
        } else {
            tok_ = Tok::Char;
            ch_ = c;
            ++pos_;
        }
    }

    void LexString() {
        wideText_.clear();
        literal_.clear();
        wideToken_ = false;
        for (;;) {
            if (pos_ < s_.size() && s_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= s_.size() || s_[pos_] == '\r' || s_[pos_] == '\n') Error("unterminated string");
                    if (s_[pos_] == '\'') {
                        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                            wideText_ += u'\'';
                            literal_.push_back(true);
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    wideText_ += static_cast<char16_t>(static_cast<unsigned char>(s_[pos_++]));
                    literal_.push_back(true);
                }
            } else if (pos_ < s_.size() && s_[pos_] == '#') {
                ++pos_;
                uint32_t code = 0;
                size_t digits = 0;
                const bool hex = pos_ < s_.size() && s_[pos_] == '$';
                if (hex) ++pos_;
                while (pos_ < s_.size()) {
                    const char d = s_[pos_];
                    int v;
                    if (IsDigit(d))
                        v = d - '0';
                    else if (hex && std::isxdigit(static_cast<unsigned char>(d)))
                        v = std::toupper(static_cast<unsigned char>(d)) - 'A' + 10;
                    else
                        break;
                    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(v);
                    if (code > 0xFFFF) Error("character code out of range");
                    ++digits;
                    ++pos_;
                }
                if (digits == 0) Error("character code expected");
                if (code > 255) wideToken_ = true;
                wideText_ += static_cast<char16_t>(code);
                literal_.push_back(false);
            } else {
                break;
            }
        }
        tok_ = Tok::String;
    }

    void LexNumber() {
        const size_t start = pos_;
        bool negative = false;
        if (s_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] == '$') {
            ++pos_;
            uint64_t v = 0;
            size_t digits = 0;
            while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) {
                if (++digits > 16) Error("hexadecimal number too long");
                const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_++])));
                v = v * 16 + static_cast<uint64_t>(IsDigit(d) ? d - '0' : d - 'A' + 10);
            }
            if (digits == 0) Error("hexadecimal digits expected");
            int_ = static_cast<int64_t>(negative ? 0 - v : v);
            tok_ = Tok::Integer;
            return;
        }
        while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
        bool isFloat = false;
        if (pos_ + 1 < s_.size() && s_[pos_] == '.' && IsDigit(s_[pos_ + 1])) {
            isFloat = true;
            ++pos_;
            while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            size_t p = pos_ + 1;
            if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) ++p;
            if (p < s_.size() && IsDigit(s_[p])) {
                isFloat = true;
                pos_ = p;
                while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
            }
        }
        const std::string_view digits = s_.substr(start, pos_ - start);
        suffix_ = 0;
        if (pos_ < s_.size() && (s_[pos_] == 's' || s_[pos_] == 'c' || s_[pos_] == 'd' || s_[pos_] == 'S' ||
                                 s_[pos_] == 'C' || s_[pos_] == 'D')) {
            suffix_ = static_cast<char>(std::tolower(static_cast<unsigned char>(s_[pos_++])));
            isFloat = true;
        }
        if (isFloat) {
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), float_);
            if (r.ec != std::errc()) Error("invalid number " + std::string(digits));
            tok_ = Tok::Float;
        } else {
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), int_);
            if (r.ec != std::errc()) Error("invalid integer " + std::string(digits));
            tok_ = Tok::Integer;
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
    Tok tok_ = Tok::End;
    AnsiString text_;
    char ch_ = 0;
    int64_t int_ = 0;
    double float_ = 0;
    char suffix_ = 0;
    std::u16string wideText_;    // the string token's characters: bytes of quoted text, #n codes
    std::vector<bool> literal_;  // per character: from quoted text (a 1251 byte)
    bool wideToken_ = false;
};

std::vector<uint8_t> readRest(TStream& input) {
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    for (int64_t n; (n = input.Read(buf, sizeof buf)) > 0;) data.insert(data.end(), buf, buf + n);
    return data;
}

}  // namespace

AnsiString ComponentBinaryToText(std::span<const uint8_t> binary) {
    TComponentDataCursor in(binary);
    in.ReadSignature();
    TextWriter w(in);
    w.Object(0, 0);
    return std::move(w.Text());
}

size_t ComponentBinarySize(std::span<const uint8_t> binary) {
    TComponentDataCursor in(binary);
    in.ReadSignature();
    TextWriter w(in);
    w.Object(0, 0);
    return in.Position();
}

std::vector<uint8_t> ComponentTextToBinary(std::string_view text) {
    TComponentDataBuilder out;
    out.WriteSignature();
    TextParser p(text);
    p.Object(out, 0);
    p.ExpectEnd();
    return std::move(out.Bytes());
}

void ObjectBinaryToText(TStream& input, TStream& output) {
    const int64_t start = input.Position();
    const std::vector<uint8_t> data = readRest(input);
    TComponentDataCursor in(data);
    in.ReadSignature();
    TextWriter w(in);
    w.Object(0, 0);
    input.SetPosition(start + static_cast<int64_t>(in.Position()));
    output.WriteBuffer(w.Text().data(), static_cast<int64_t>(w.Text().size()));
}

void ObjectTextToBinary(TStream& input, TStream& output) {
    const std::vector<uint8_t> data = readRest(input);
    const std::vector<uint8_t> binary =
        ComponentTextToBinary(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    output.WriteBuffer(binary.data(), static_cast<int64_t>(binary.size()));
}
