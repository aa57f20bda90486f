#include "platform/sys/Hive.h"

#include <cstdio>

#include "platform/gfx/ByteOrder.h"

namespace sys {
namespace {

// Upper case of a 1251 byte for name comparison: Latin, Russian and the other Cyrillic letters.
unsigned char foldChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0) return static_cast<unsigned char>(c - 0x20);  // а..я
    switch (c) {
        case 0x90:
            return 0x80;  // ђ
        case 0x83:
            return 0x81;  // ѓ
        case 0x9A:
            return 0x8A;  // љ
        case 0x9C:
            return 0x8C;  // њ
        case 0x9D:
            return 0x8D;  // ќ
        case 0x9E:
            return 0x8E;  // ћ
        case 0x9F:
            return 0x8F;  // џ
        case 0xA2:
            return 0xA1;  // ў
        case 0xBC:
            return 0xA3;  // ј
        case 0xB4:
            return 0xA5;  // ґ
        case 0xB8:
            return 0xA8;  // ё
        case 0xBA:
            return 0xAA;  // є
        case 0xBF:
            return 0xAF;  // ї
        case 0xB3:
            return 0xB2;  // і
        case 0xBE:
            return 0xBD;  // ѕ
        default:
            return c;
    }
}

constexpr size_t kMaxNamePart = 255;
const char kHex[] = "0123456789ABCDEF";

bool plain(unsigned char c, bool inKeyPath) {
    if (c < 0x20 || c > 0x7E || c == '%' || c == '"') return false;
    if (inKeyPath && (c == '[' || c == ']' || c == '\\')) return false;
    return true;
}

void escapeInto(std::string& out, std::string_view s, bool inKeyPath) {
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (plain(c, inKeyPath)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class LineParser {
public:
    LineParser(std::string_view line, size_t lineNo) : s_(line), lineNo_(lineNo) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw HiveError("registry file line " + std::to_string(lineNo_) + ": " + why);
    }
    bool done() const { return pos_ == s_.size(); }
    bool take(std::string_view lit) {
        if (s_.substr(pos_, lit.size()) != lit) return false;
        pos_ += lit.size();
        return true;
    }
    void expect(std::string_view lit) {
        if (!take(lit)) fail("expected '" + std::string(lit) + "'");
    }
    // Escaped text up to (not including) one of the stop characters.
    std::string text(std::string_view stops, bool inKeyPath) {
        std::string out;
        while (pos_ < s_.size() && stops.find(s_[pos_]) == std::string_view::npos) {
            const auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '%') {
                const int hi = pos_ + 2 < s_.size() ? hexDigit(s_[pos_ + 1]) : -1;
                const int lo = pos_ + 2 < s_.size() ? hexDigit(s_[pos_ + 2]) : -1;
                if (hi < 0 || lo < 0) fail("bad %-escape");
                out += static_cast<char>(hi * 16 + lo);
                pos_ += 3;
            } else {
                if (!plain(c, inKeyPath)) fail("character that should have been escaped");
                out += s_[pos_++];
            }
        }
        return out;
    }
    std::string quoted() {
        expect("\"");
        std::string s = text("\"", false);
        expect("\"");
        return s;
    }
    uint32_t hex32() {
        uint32_t v = 0;
        for (int i = 0; i < 8; ++i) {
            const int d = pos_ < s_.size() ? hexDigit(s_[pos_]) : -1;
            if (d < 0) fail("a dword needs 8 hex digits");
            v = v * 16 + static_cast<uint32_t>(d);
            ++pos_;
        }
        return v;
    }
    uint32_t decimal() {
        uint64_t v = 0;
        size_t digits = 0;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            v = v * 10 + static_cast<uint64_t>(s_[pos_++] - '0');
            if (++digits > 10 || v > 0xFFFFFFFFu) fail("type number out of range");
        }
        if (!digits) fail("expected a type number");
        return static_cast<uint32_t>(v);
    }
    std::vector<uint8_t> hexBytes() {
        std::vector<uint8_t> out;
        if (done()) return out;
        for (;;) {
            const int hi = pos_ + 1 < s_.size() ? hexDigit(s_[pos_]) : -1;
            const int lo = pos_ + 1 < s_.size() ? hexDigit(s_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) fail("expected a hex byte");
            out.push_back(static_cast<uint8_t>(hi * 16 + lo));
            pos_ += 2;
            if (done()) return out;
            expect(",");
        }
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
    size_t lineNo_;
};

void serializeKey(const HiveKey& key, std::string& path, bool isRoot, std::string& out) {
    if (!isRoot || !key.values().empty()) {
        out += '[';
        out += path;
        out += "]\n";
    }
    for (const auto& [folded, v] : key.values()) {
        out += '"';
        escapeInto(out, v.name, false);
        out += "\"=";
        if (v.type == kRegDword && v.data.size() == 4) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "dword:%08X", bytes::le32(v.data.data()));
            out += buf;
        } else if (v.type == kRegSz && !v.data.empty() && v.data.back() == 0) {
            out += "sz:\"";
            escapeInto(out, std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1), false);
            out += '"';
        } else {
            out += v.type == kRegBinary ? "hex:" : "hex(" + std::to_string(v.type) + "):";
            for (size_t i = 0; i < v.data.size(); ++i) {
                if (i) out += ',';
                out += kHex[v.data[i] >> 4];
                out += kHex[v.data[i] & 15];
            }
        }
        out += '\n';
    }
    for (const auto& [folded, child] : key.children()) {
        const size_t mark = path.size();
        if (!isRoot) path += '\\';
        escapeInto(path, child->name(), true);
        serializeKey(*child, path, false, out);
        path.resize(mark);
    }
}

}  // namespace

std::string foldName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(foldChar(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> splitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            if (end - start > kMaxNamePart) throw HiveError("registry key name is longer than 255 characters");
            parts.emplace_back(path.substr(start, end - start));
            if (parts.size() > Hive::kMaxDepth) throw HiveError("registry key path is too deep");
        }
        start = end + 1;
    }
    return parts;
}

HiveKey* HiveKey::child(std::string_view name) {
    auto it = children_.find(foldName(name));
    return it == children_.end() ? nullptr : it->second.get();
}

const HiveKey* HiveKey::child(std::string_view name) const {
    auto it = children_.find(foldName(name));
    return it == children_.end() ? nullptr : it->second.get();
}

HiveKey& HiveKey::addChild(std::string_view name) {
    auto& slot = children_[foldName(name)];
    if (!slot) slot = std::make_unique<HiveKey>(std::string(name));
    return *slot;
}

bool HiveKey::removeChild(std::string_view name) {
    return children_.erase(foldName(name)) > 0;
}

const HiveValue* HiveKey::value(std::string_view name) const {
    auto it = values_.find(foldName(name));
    return it == values_.end() ? nullptr : &it->second;
}

void HiveKey::setValue(std::string_view name, uint32_t type, std::vector<uint8_t> data) {
    HiveValue& v = values_[foldName(name)];
    if (v.name.empty()) v.name = std::string(name);
    v.type = type;
    v.data = std::move(data);
}

bool HiveKey::removeValue(std::string_view name) {
    return values_.erase(foldName(name)) > 0;
}

HiveKey* Hive::find(const std::vector<std::string>& path) {
    HiveKey* k = &root_;
    for (const std::string& part : path)
        if (!(k = k->child(part))) return nullptr;
    return k;
}

const HiveKey* Hive::find(const std::vector<std::string>& path) const {
    const HiveKey* k = &root_;
    for (const std::string& part : path)
        if (!(k = k->child(part))) return nullptr;
    return k;
}

HiveKey& Hive::create(const std::vector<std::string>& path, bool* created) {
    HiveKey* k = &root_;
    bool isNew = false;
    for (const std::string& part : path) {
        HiveKey* next = k->child(part);
        isNew = !next;
        k = next ? next : &k->addChild(part);
    }
    if (created) *created = isNew;
    return *k;
}

std::string Hive::serialize() const {
    std::string out(kHeader);
    out += '\n';
    std::string path;
    serializeKey(root_, path, true, out);
    return out;
}

Hive Hive::parse(std::string_view text) {
    Hive hive;
    HiveKey* current = nullptr;
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNo == 1) {
            if (line != kHeader) throw HiveError("not a registry file (no \"" + std::string(kHeader) + "\" line)");
            continue;
        }
        if (line.empty() || line[0] == ';') continue;
        LineParser p(line, lineNo);
        if (line[0] == '[') {
            p.expect("[");
            std::vector<std::string> path;
            while (!p.take("]")) {
                if (!path.empty()) p.expect("\\");
                std::string part = p.text("\\]", true);
                if (part.empty() || part.size() > kMaxNamePart) p.fail("bad key name");
                path.push_back(std::move(part));
                if (path.size() > kMaxDepth) p.fail("key path is too deep");
            }
            if (!p.done()) p.fail("text after the key");
            current = &hive.create(path);
        } else if (line[0] == '"') {
            if (!current) p.fail("value before any key");
            std::string name = p.quoted();
            p.expect("=");
            uint32_t type;
            std::vector<uint8_t> data;
            if (p.take("dword:")) {
                const uint32_t v = p.hex32();
                type = kRegDword;
                bytes::appendLe32(data, v);
            } else if (p.take("sz:")) {
                const std::string s = p.quoted();
                type = kRegSz;
                data.assign(s.begin(), s.end());
                data.push_back(0);
            } else if (p.take("hex:")) {
                type = kRegBinary;
                data = p.hexBytes();
            } else if (p.take("hex(")) {
                type = p.decimal();
                p.expect("):");
                data = p.hexBytes();
            } else {
                p.fail("unknown value type");
            }
            if (!p.done()) p.fail("text after the value");
            current->setValue(name, type, std::move(data));
        } else {
            p.fail("unexpected line");
        }
    }
    if (lineNo == 0) throw HiveError("registry file is empty");
    return hive;
}

}  // namespace sys
