#include "platform/sys/PeImage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/gfx/ByteOrder.h"
#include "platform/gfx/Cp1251.h"

namespace sys {
namespace {

char16_t upper16(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);  // а..я
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);  // ѐ..џ (ё, ђ, ў, ...)
    if (c == 0x0491) return 0x0490;                                          // ґ
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads little-endian fields of the image with every range checked against its size.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
    size_t size() const { return b_.size(); }
    bool has(uint64_t off, uint64_t len) const { return off <= b_.size() && len <= b_.size() - off; }
    void need(uint64_t off, uint64_t len, const char* what) const {
        if (!has(off, len)) throw PeError(std::string("PE image is truncated: ") + what + " lies beyond the end");
    }
    uint16_t u16(uint64_t off) const {
        need(off, 2, "a field");
        return bytes::le16(b_.data() + off);
    }
    uint32_t u32(uint64_t off) const {
        need(off, 4, "a field");
        return bytes::le32(b_.data() + off);
    }

private:
    const std::vector<uint8_t>& b_;
};

struct Section {
    uint32_t va, vsize, rawOffset, rawSize;
};

constexpr uint32_t kResourceDirectory = 2;
constexpr uint32_t kHighBit = 0x80000000u;
// A real resource tree of the program has tens of entries; these limits only stop hostile trees
// (shared subdirectories multiply the leaves) from running away.
constexpr size_t kMaxEntriesVisited = size_t{1} << 20;
constexpr size_t kMaxResources = 65536;

class ResourceWalker {
public:
    ResourceWalker(const Reader& r, const std::vector<Section>& sections, uint32_t rootRva)
        : r_(r), sections_(sections), rootRva_(rootRva) {}

    // File offset of len bytes at an RVA, all of them inside one section's raw data.
    uint64_t map(uint64_t rva, uint64_t len, const char* what) const {
        for (const Section& s : sections_) {
            const uint64_t extent = std::max(s.vsize, s.rawSize);
            if (rva < s.va || rva - s.va >= extent) continue;
            const uint64_t delta = rva - s.va;
            if (delta > s.rawSize || len > s.rawSize - delta)
                throw PeError(std::string("PE ") + what + " runs past its section's data");
            const uint64_t off = uint64_t{s.rawOffset} + delta;
            r_.need(off, len, what);
            return off;
        }
        throw PeError(std::string("PE ") + what + " lies outside every section");
    }

    void walk(std::vector<PeResource>& out) {
        PeResource cur;
        walkDirectory(0, 0, cur, out);
    }

private:
    void walkDirectory(uint32_t dirOffset, int level, PeResource& cur, std::vector<PeResource>& out) {
        const uint64_t hdr = map(uint64_t{rootRva_} + dirOffset, 16, "resource directory");
        const uint32_t count = uint32_t{r_.u16(hdr + 12)} + r_.u16(hdr + 14);
        const uint64_t entries = map(uint64_t{rootRva_} + dirOffset + 16, uint64_t{count} * 8, "resource directory");
        for (uint32_t i = 0; i < count; ++i) {
            if (++visited_ > kMaxEntriesVisited) throw PeError("PE resource tree is too large");
            const uint32_t nameField = r_.u32(entries + i * 8);
            const uint32_t dataField = r_.u32(entries + i * 8 + 4);
            ResKey key = (nameField & kHighBit) ? ResKey::fromName(readName(nameField & ~kHighBit))
                                                : ResKey::fromId(checkedId(nameField));
            const bool isDirectory = (dataField & kHighBit) != 0;
            if (level < 2) {
                if (!isDirectory) throw PeError("PE resource tree has data where a directory belongs");
                (level == 0 ? cur.type : cur.name) = std::move(key);
                walkDirectory(dataField & ~kHighBit, level + 1, cur, out);
            } else {
                if (isDirectory) throw PeError("PE resource tree is deeper than type, name and language");
                if (!key.isId) throw PeError("PE resource language is not a number");
                cur.language = key.id;
                addLeaf(dataField, cur, out);
            }
        }
    }

    static uint16_t checkedId(uint32_t field) {
        if (field > 0xFFFF) throw PeError("PE resource id does not fit 16 bits");
        return static_cast<uint16_t>(field);
    }

    std::u16string readName(uint32_t offset) const {
        const uint64_t at = map(uint64_t{rootRva_} + offset, 2, "resource name");
        const uint16_t len = r_.u16(at);
        const uint64_t chars = map(uint64_t{rootRva_} + offset + 2, uint64_t{len} * 2, "resource name");
        std::u16string s(len, u'\0');
        for (uint16_t k = 0; k < len; ++k) s[k] = static_cast<char16_t>(r_.u16(chars + uint64_t{k} * 2));
        return s;
    }

    void addLeaf(uint32_t entryOffset, PeResource& cur, std::vector<PeResource>& out) {
        if (out.size() >= kMaxResources) throw PeError("PE image has too many resources");
        const uint64_t e = map(uint64_t{rootRva_} + entryOffset, 16, "resource data entry");
        const uint32_t dataRva = r_.u32(e);
        const uint32_t size = r_.u32(e + 4);
        cur.codePage = r_.u32(e + 8);
        cur.offset = static_cast<size_t>(map(dataRva, size, "resource data"));
        cur.size = size;
        out.push_back(cur);
    }

    const Reader& r_;
    const std::vector<Section>& sections_;
    uint32_t rootRva_;
    size_t visited_ = 0;
};

}  // namespace

std::u16string upperResourceName(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = upper16(c);
    return out;
}

ResKey ResKey::from(const ResId& r) {
    if (r.isId()) return fromId(r.id());
    std::u16string s;
    for (char c : r.name()) s += gfx::cp1251::toUnicode(static_cast<uint8_t>(c));
    return fromName(std::move(s));
}

bool ResKey::matches(const ResId& query) const {
    if (query.isId()) return isId && id == query.id();
    if (isId || name.size() != query.name().size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (upper16(name[i]) != upper16(gfx::cp1251::toUnicode(static_cast<uint8_t>(query.name()[i])))) return false;
    return true;
}

std::string ResKey::toString() const {
    if (isId) return "#" + std::to_string(id);
    std::string out;
    for (char16_t c : name) appendUtf8(out, (c >= 0xD800 && c <= 0xDFFF) ? U'\uFFFD' : char32_t{c});
    return out;
}

const PeResource* PeImage::find(const ResId& name, const ResId& type, std::optional<uint16_t> language) const {
    const PeResource* first = nullptr;
    for (const PeResource& r : resources_) {
        if (!r.type.matches(type) || !r.name.matches(name)) continue;
        if (!language || r.language == *language) return &r;
        if (!first) first = &r;
    }
    return first;
}

PeImage PeImage::parse(std::vector<uint8_t> bytes) {
    PeImage img;
    img.bytes_ = std::move(bytes);
    const Reader r(img.bytes_);

    if (r.size() < 64 || img.bytes_[0] != 'M' || img.bytes_[1] != 'Z') throw PeError("not a PE image (no MZ header)");
    const uint32_t peOffset = r.u32(0x3C);
    r.need(peOffset, 24, "the PE header");
    if (r.u32(peOffset) != 0x00004550) throw PeError("not a PE image (no PE signature)");
    const uint64_t coff = uint64_t{peOffset} + 4;
    const uint16_t sectionCount = r.u16(coff + 2);
    const uint16_t optSize = r.u16(coff + 16);
    const uint64_t opt = coff + 20;
    r.need(opt, optSize, "the optional header");
    if (optSize < 2) throw PeError("PE optional header is missing");
    const uint16_t magic = r.u16(opt);
    uint64_t dirCountAt, dirsAt;
    if (magic == 0x10B) {
        dirCountAt = 92, dirsAt = 96;
    } else if (magic == 0x20B) {
        img.is64_ = true;
        dirCountAt = 108, dirsAt = 112;
    } else {
        throw PeError("PE optional header has an unknown magic number");
    }
    if (optSize < dirsAt) throw PeError("PE optional header is too short");
    const uint32_t dirCount =
        std::min<uint32_t>(r.u32(opt + dirCountAt), static_cast<uint32_t>((optSize - dirsAt) / 8));

    std::vector<Section> sections;
    const uint64_t table = opt + optSize;
    r.need(table, uint64_t{sectionCount} * 40, "the section table");
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const uint64_t s = table + uint64_t{i} * 40;
        sections.push_back({r.u32(s + 12), r.u32(s + 8), r.u32(s + 20), r.u32(s + 16)});
    }

    if (dirCount <= kResourceDirectory) return img;
    const uint32_t rsrcRva = r.u32(opt + dirsAt + kResourceDirectory * 8);
    const uint32_t rsrcSize = r.u32(opt + dirsAt + kResourceDirectory * 8 + 4);
    if (rsrcRva == 0 && rsrcSize == 0) return img;
    ResourceWalker walker(r, sections, rsrcRva);
    walker.walk(img.resources_);
    return img;
}

PeImage PeImage::load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw PeError("'" + path + "' is not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PeError("cannot open '" + path + "'");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) throw PeError("cannot read '" + path + "'");
    if (static_cast<uint64_t>(size) > kMaxImageSize) throw PeError("'" + path + "' is too large for a resource module");
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) throw PeError("cannot read '" + path + "'");
    try {
        return parse(std::move(bytes));
    } catch (const PeError& e) {
        throw PeError("'" + path + "': " + e.what());
    }
}

}  // namespace sys
