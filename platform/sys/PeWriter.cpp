#include "platform/sys/PeWriter.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/gfx/ByteOrder.h"

namespace sys {
namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    bytes::putLe16(b.data() + at, v);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    bytes::putLe32(b.data() + at, v);
}
void put64(std::vector<uint8_t>& b, size_t at, uint64_t v) {
    bytes::putLe64(b.data() + at, v);
}
size_t alignUp(size_t v, size_t a) {
    return (v + a - 1) / a * a;
}

// Directory order: named entries first, by their UTF-16 code units; then ids ascending.
bool keyLess(const ResKey& a, const ResKey& b) {
    if (a.isId != b.isId) return !a.isId;
    if (a.isId) return a.id < b.id;
    return a.name < b.name;
}

constexpr size_t kFileAlign = 0x200;
constexpr size_t kSectionAlign = 0x1000;
constexpr size_t kPeOffset = 0x80;
constexpr uint32_t kRsrcRva = 0x1000;
constexpr uint32_t kHighBit = 0x80000000u;

// A DOS program that says so and exits, as every PE image carries one.
constexpr uint8_t kDosStub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr char kDosMessage[] = "This program cannot be run in DOS mode.\r\r\n$";

struct NameNode {
    const ResKey* key;
    std::vector<size_t> leaves;  // indexes into the sorted entries, by language
};
struct TypeNode {
    const ResKey* key;
    std::vector<NameNode> names;
};

}  // namespace

uint32_t peChecksum(const std::vector<uint8_t>& image, size_t checksumOffset) {
    uint64_t sum = 0;
    for (size_t i = 0; i < image.size(); i += 2) {
        if (i == checksumOffset || i == checksumOffset + 2) continue;
        uint32_t word = image[i];
        if (i + 1 < image.size()) word |= uint32_t{image[i + 1]} << 8;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + image.size());
}

void PeWriter::add(const ResKey& type, const ResKey& name, std::vector<uint8_t> data, uint16_t language) {
    ResKey t = type, n = name;
    if (!t.isId) t.name = upperResourceName(t.name);
    if (!n.isId) n.name = upperResourceName(n.name);
    if (!t.isId && (t.name.empty() || t.name.size() > 0xFFFF)) throw PeError("resource type name is empty or too long");
    if (!n.isId && (n.name.empty() || n.name.size() > 0xFFFF)) throw PeError("resource name is empty or too long");
    if (data.size() > 0x7FFFFFFF) throw PeError("resource " + n.toString() + " is too large");
    for (const Entry& e : entries_)
        if (e.type == t && e.name == n && e.language == language)
            throw PeError("resource " + n.toString() + " of type " + t.toString() + " is added twice");
    entries_.push_back({std::move(t), std::move(n), language, std::move(data)});
}

std::vector<uint8_t> PeWriter::build(bool pe32plus) const {
    // Sort the leaves and group them into the three-level tree.
    std::vector<const Entry*> sorted;
    for (const Entry& e : entries_) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
        if (!(a->type == b->type)) return keyLess(a->type, b->type);
        if (!(a->name == b->name)) return keyLess(a->name, b->name);
        return a->language < b->language;
    });
    std::vector<TypeNode> types;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Entry& e = *sorted[i];
        if (types.empty() || !(*types.back().key == e.type)) types.push_back({&e.type, {}});
        auto& names = types.back().names;
        if (names.empty() || !(*names.back().key == e.name)) names.push_back({&e.name, {}});
        names.back().leaves.push_back(i);
    }

    // Layout of the section: directories, data entries, name strings, data.
    auto dirSize = [](size_t n) { return 16 + 8 * n; };
    size_t pos = dirSize(types.size());
    std::vector<size_t> nameDirAt, langDirAt;
    for (const TypeNode& t : types) {
        nameDirAt.push_back(pos);
        pos += dirSize(t.names.size());
    }
    for (const TypeNode& t : types)
        for (const NameNode& n : t.names) {
            langDirAt.push_back(pos);
            pos += dirSize(n.leaves.size());
        }
    const size_t dataEntriesAt = pos;
    pos += 16 * sorted.size();
    std::map<std::u16string, size_t> stringAt;
    for (const TypeNode& t : types) {
        if (!t.key->isId && !stringAt.count(t.key->name)) {
            stringAt[t.key->name] = pos;
            pos += 2 + 2 * t.key->name.size();
        }
        for (const NameNode& n : t.names)
            if (!n.key->isId && !stringAt.count(n.key->name)) {
                stringAt[n.key->name] = pos;
                pos += 2 + 2 * n.key->name.size();
            }
    }
    std::vector<size_t> dataAt;
    for (const Entry* e : sorted) {
        pos = alignUp(pos, 8);
        dataAt.push_back(pos);
        pos += e->data.size();
    }
    const size_t rsrcSize = pos;
    if (rsrcSize > 0x7FFF0000) throw PeError("resources are too large for one image");

    std::vector<uint8_t> rsrc(rsrcSize, 0);
    auto writeDir = [&](size_t at, size_t named, size_t ids) {
        put16(rsrc, at + 12, static_cast<uint32_t>(named));
        put16(rsrc, at + 14, static_cast<uint32_t>(ids));
    };
    auto nameField = [&](const ResKey& k) {
        return k.isId ? uint32_t{k.id} : kHighBit | static_cast<uint32_t>(stringAt[k.name]);
    };
    auto countNamed = [](const auto& nodes) {
        return static_cast<size_t>(
            std::count_if(nodes.begin(), nodes.end(), [](const auto& n) { return !n.key->isId; }));
    };
    writeDir(0, countNamed(types), types.size() - countNamed(types));
    size_t langIndex = 0;
    for (size_t ti = 0; ti < types.size(); ++ti) {
        const TypeNode& t = types[ti];
        put32(rsrc, 16 + ti * 8, nameField(*t.key));
        put32(rsrc, 16 + ti * 8 + 4, kHighBit | static_cast<uint32_t>(nameDirAt[ti]));
        writeDir(nameDirAt[ti], countNamed(t.names), t.names.size() - countNamed(t.names));
        for (size_t ni = 0; ni < t.names.size(); ++ni, ++langIndex) {
            const NameNode& n = t.names[ni];
            const size_t nameEntry = nameDirAt[ti] + 16 + ni * 8;
            put32(rsrc, nameEntry, nameField(*n.key));
            put32(rsrc, nameEntry + 4, kHighBit | static_cast<uint32_t>(langDirAt[langIndex]));
            writeDir(langDirAt[langIndex], 0, n.leaves.size());
            for (size_t li = 0; li < n.leaves.size(); ++li) {
                const size_t leaf = n.leaves[li];
                const size_t langEntry = langDirAt[langIndex] + 16 + li * 8;
                put32(rsrc, langEntry, sorted[leaf]->language);
                put32(rsrc, langEntry + 4, static_cast<uint32_t>(dataEntriesAt + leaf * 16));
            }
        }
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        const size_t e = dataEntriesAt + i * 16;
        put32(rsrc, e, kRsrcRva + static_cast<uint32_t>(dataAt[i]));
        put32(rsrc, e + 4, static_cast<uint32_t>(sorted[i]->data.size()));
        std::copy(sorted[i]->data.begin(), sorted[i]->data.end(), rsrc.begin() + static_cast<ptrdiff_t>(dataAt[i]));
    }
    for (const auto& [s, at] : stringAt) {
        put16(rsrc, at, static_cast<uint32_t>(s.size()));
        for (size_t k = 0; k < s.size(); ++k) put16(rsrc, at + 2 + 2 * k, s[k]);
    }

    // Headers.
    const size_t optSize = pe32plus ? 240 : 224;
    const size_t coff = kPeOffset + 4;
    const size_t opt = coff + 20;
    const size_t sectionTable = opt + optSize;
    const size_t headersSize = alignUp(sectionTable + 40, kFileAlign);
    const size_t rawSize = alignUp(std::max<size_t>(rsrcSize, 1), kFileAlign);
    const size_t imageSize = alignUp(kRsrcRva + std::max<size_t>(rsrcSize, 1), kSectionAlign);
    std::vector<uint8_t> img(headersSize + rawSize, 0);

    img[0] = 'M', img[1] = 'Z';
    put16(img, 0x02, 0x90);    // bytes on the last page
    put16(img, 0x04, 3);       // pages
    put16(img, 0x08, 4);       // header paragraphs
    put16(img, 0x0C, 0xFFFF);  // maximum extra paragraphs
    put16(img, 0x10, 0xB8);    // initial SP
    put16(img, 0x18, 0x40);    // relocation table offset
    put32(img, 0x3C, kPeOffset);
    std::copy(std::begin(kDosStub), std::end(kDosStub), img.begin() + 0x40);
    std::copy(kDosMessage, kDosMessage + sizeof kDosMessage - 1, img.begin() + 0x40 + sizeof kDosStub);

    img[kPeOffset] = 'P', img[kPeOffset + 1] = 'E';
    put16(img, coff, pe32plus ? 0x8664 : 0x014C);  // machine: x86-64 or i386
    put16(img, coff + 2, 1);                       // one section
    put16(img, coff + 16, static_cast<uint32_t>(optSize));
    // Executable image, DLL; 32-bit machine or large-address aware.
    put16(img, coff + 18, pe32plus ? 0x2022 : 0x2102);

    put16(img, opt, pe32plus ? 0x20B : 0x10B);
    img[opt + 2] = 14;                                    // linker version
    put32(img, opt + 8, static_cast<uint32_t>(rawSize));  // initialised data
    put32(img, opt + 20, kRsrcRva);                       // base of code (there is none)
    if (pe32plus) {
        put64(img, opt + 24, 0x180000000ull);
    } else {
        put32(img, opt + 24, kRsrcRva);  // base of data
        put32(img, opt + 28, 0x10000000);
    }
    put32(img, opt + 32, kSectionAlign);
    put32(img, opt + 36, kFileAlign);
    put16(img, opt + 40, 6);  // OS version 6.0
    put16(img, opt + 48, 6);  // subsystem version 6.0
    put32(img, opt + 56, static_cast<uint32_t>(imageSize));
    put32(img, opt + 60, static_cast<uint32_t>(headersSize));
    put16(img, opt + 68, 2);       // subsystem: GUI
    put16(img, opt + 70, 0x0500);  // no SEH, NX compatible
    if (pe32plus) {
        put64(img, opt + 72, 0x100000);
        put64(img, opt + 80, 0x1000);
        put64(img, opt + 88, 0x100000);
        put64(img, opt + 96, 0x1000);
    } else {
        put32(img, opt + 72, 0x100000);
        put32(img, opt + 76, 0x1000);
        put32(img, opt + 80, 0x100000);
        put32(img, opt + 84, 0x1000);
    }
    const size_t dirCountAt = opt + (pe32plus ? 108 : 92);
    put32(img, dirCountAt, 16);
    const size_t resourceDir = dirCountAt + 4 + 2 * 8;
    put32(img, resourceDir, kRsrcRva);
    put32(img, resourceDir + 4, static_cast<uint32_t>(rsrcSize));

    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    std::copy(name, name + 8, img.begin() + static_cast<ptrdiff_t>(sectionTable));
    put32(img, sectionTable + 8, static_cast<uint32_t>(rsrcSize));
    put32(img, sectionTable + 12, kRsrcRva);
    put32(img, sectionTable + 16, static_cast<uint32_t>(rawSize));
    put32(img, sectionTable + 20, static_cast<uint32_t>(headersSize));
    put32(img, sectionTable + 36, 0x40000040);  // initialised data, readable

    std::copy(rsrc.begin(), rsrc.end(), img.begin() + static_cast<ptrdiff_t>(headersSize));
    put32(img, opt + 64, peChecksum(img, opt + 64));
    return img;
}

void PeWriter::save(const std::string& path, bool pe32plus) const {
    const std::vector<uint8_t> img = build(pe32plus);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(img.data()), static_cast<std::streamsize>(img.size())) ||
        !out.flush())
        throw PeError("cannot write '" + path + "'");
}

}  // namespace sys
