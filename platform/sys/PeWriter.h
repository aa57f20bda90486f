#pragma once
// Builds a resource-only DLL: a PE32 (or PE32+) image flagged as a DLL, with no code and one
// ".rsrc" section holding the resource tree, laid out as the platform's own tools do (directories,
// then data entries, then names, then the data, sorted names before ids) with the usual file and
// section alignments and a valid checksum. The build makes "Media.dll" with it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/PeImage.h"

namespace sys {

class PeWriter {
public:
    // Names are stored upper-cased, as the platform's resource compiler stores them.
    // Throws PeError for a second resource with the same type, name and language.
    void add(const ResKey& type, const ResKey& name, std::vector<uint8_t> data, uint16_t language = 0);
    // Convenience: type and name given as resource ids or 1251 strings.
    void add(const ResId& type, const ResId& name, std::vector<uint8_t> data, uint16_t language = 0) {
        add(ResKey::from(type), ResKey::from(name), std::move(data), language);
    }

    std::vector<uint8_t> build(bool pe32plus = false) const;
    // Writes the image to a file; throws PeError when the file cannot be written.
    void save(const std::string& path, bool pe32plus = false) const;

    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        ResKey type, name;
        uint16_t language;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> entries_;
};

// The image checksum as the platform's loader checks it for drivers (16-bit one's-complement sum
// over the file with the checksum field counted as zero, plus the file length).
uint32_t peChecksum(const std::vector<uint8_t>& image, size_t checksumOffset);

}  // namespace sys
