#pragma once
// The media set is built once per test program: painting it takes a moment.
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/mkmedia/MediaSet.h"
#include "unit/sys/SysTestSupport.h"

namespace mediatest {

inline const std::vector<media::BuiltItem>& builtMedia() {
    static const std::vector<media::BuiltItem> items = media::buildMedia();
    return items;
}

inline const std::vector<uint8_t>& builtLibrary() {
    static const std::vector<uint8_t> dll = media::mediaLibrary(builtMedia());
    return dll;
}

inline const media::BuiltItem& item(const std::string& name) {
    for (const media::BuiltItem& b : builtMedia())
        if (b.item->name == name) return b;
    throw std::runtime_error("no item " + name);
}

// A scratch folder for the media tests.
class TempDir : public systest::TempDir {
public:
    TempDir() : systest::TempDir("quizmedia") {}
};

using systest::readAll;
using systest::writeAll;

}  // namespace mediatest
