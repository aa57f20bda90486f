#pragma once
// The media set is built once per test program: painting it takes a moment.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/mkmedia/MediaSet.h"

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

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quizmedia-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mediatest
