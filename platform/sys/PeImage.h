#pragma once
// The resources of a PE32 or PE32+ image (a resource-only DLL such as "Media.dll"): the reader
// checks the DOS header, the PE signature, the COFF and optional headers, maps relative virtual
// addresses through the section table and walks the resource tree type -> name -> language.
// Everything it reads is bounds-checked, every loop is bounded by the image size or a budget,
// and a damaged image raises PeError with the reason.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/ResourceId.h"

namespace sys {

class PeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A resource type or name as stored in an image: an id or a UTF-16 string.
struct ResKey {
    bool isId = true;
    uint16_t id = 0;
    std::u16string name;

    static ResKey fromId(uint16_t id) { return {true, id, {}}; }
    static ResKey fromName(std::u16string name) { return {false, 0, std::move(name)}; }
    // From a code page 1251 string ("#123" becomes an id) or an integer id.
    static ResKey from(const ResId& r);
    // Does a query match? Names compare case-insensitively (Latin and Cyrillic letters).
    bool matches(const ResId& query) const;
    // For messages and logs: the name in UTF-8, or "#id".
    std::string toString() const;
    friend bool operator==(const ResKey&, const ResKey&) = default;
};

// Upper-cases Latin and Cyrillic letters of a UTF-16 string, as resource names are compared.
std::u16string upperResourceName(std::u16string_view s);

struct PeResource {
    ResKey type;
    ResKey name;
    uint16_t language = 0;
    uint32_t codePage = 0;
    size_t offset = 0;  // of the data in the image file
    size_t size = 0;
};

class PeImage {
public:
    // Parses an image held in memory; the image keeps the bytes.
    static PeImage parse(std::vector<uint8_t> bytes);
    // Reads and parses a file; PeError also for a missing or unreadable file.
    static PeImage load(const std::string& path);

    bool is64() const { return is64_; }
    const std::vector<PeResource>& resources() const { return resources_; }
    // The first resource of that type and name, preferring the given language when there is one.
    const PeResource* find(const ResId& name, const ResId& type, std::optional<uint16_t> language = {}) const;
    std::span<const uint8_t> data(const PeResource& r) const { return {bytes_.data() + r.offset, r.size}; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Largest image file accepted.
    static constexpr size_t kMaxImageSize = size_t{512} << 20;

private:
    std::vector<uint8_t> bytes_;
    std::vector<PeResource> resources_;
    bool is64_ = false;
};

}  // namespace sys
