#include "framework/FileNames.h"

#include <sys/stat.h>

namespace {
// Index of the last character of `chars` in s, or npos.
size_t lastDelimiter(std::string_view chars, std::string_view s) {
    return s.find_last_of(chars);
}
}  // namespace

std::string ExtractFilePath(std::string_view fileName) {
    const size_t i = lastDelimiter("/", fileName);
    return i == std::string_view::npos ? std::string() : std::string(fileName.substr(0, i + 1));
}

std::string ExtractFileDir(std::string_view fileName) {
    const size_t i = lastDelimiter("/", fileName);
    if (i == std::string_view::npos) return {};
    // The root keeps its delimiter.
    return std::string(fileName.substr(0, i == 0 ? 1 : i));
}

std::string ExtractFileName(std::string_view fileName) {
    const size_t i = lastDelimiter("/", fileName);
    return std::string(i == std::string_view::npos ? fileName : fileName.substr(i + 1));
}

std::string ExtractFileExt(std::string_view fileName) {
    const size_t i = lastDelimiter("./", fileName);
    if (i == std::string_view::npos || fileName[i] != '.') return {};
    return std::string(fileName.substr(i));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view ext) {
    const size_t i = lastDelimiter("./", fileName);
    const size_t end = (i == std::string_view::npos || fileName[i] != '.') ? fileName.size() : i;
    return std::string(fileName.substr(0, end)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    if (r.empty() || r.back() != PathDelim) r += PathDelim;
    return r;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    if (!r.empty() && r.back() == PathDelim) r.pop_back();
    return r;
}

bool FileExists(std::string_view fileName) {
    struct stat st {};
    return stat(std::string(fileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view directory) {
    struct stat st {};
    return stat(std::string(directory).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
