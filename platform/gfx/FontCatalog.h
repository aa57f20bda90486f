#pragma once
// Which font file answers a face name. Names the game's data asks for ("Comic Sans MS", "Tahoma",
// "MS Sans Serif", ...) go through a substitution table of our own, like the platform's font
// substitutes, to families a Linux system has; fonts the program adds from its own files
// (AddFontResourceA) are searched before the system's, which come from fontconfig.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// One face inside a font file.
struct FontSource {
    std::string path;  // empty: nothing found
    int index = 0;     // face index inside the file (collections, named instances)
    std::string family;
    int weight = 400;  // OpenType weight class of the face itself
    bool italic = false;
    int width = 100;  // percent of normal width
    bool scalable = true;
    explicit operator bool() const { return !path.empty(); }
};

class FontCatalog {
public:
    static FontCatalog& instance();

    // Makes every face in the file available by its family name. Returns the number of faces
    // added (0 when the file is missing or holds no font). Adding the same file again counts it
    // once more, as the platform does; each add needs its own remove.
    int addPrivateFile(const std::string& path);
    // Undoes one addPrivateFile of the same path; false when that file was not added.
    bool removePrivateFile(const std::string& path);

    // The face for a requested name and style; the best available match when the exact style is
    // missing (the caller synthesises bold or italic). Empty only when the system has no fonts.
    FontSource resolve(std::string_view faceName, bool bold, bool italic);

    // The family names a face name is substituted by, in order of preference. An entry starting
    // with '@' names a private font file by its file name ("@comic.ttf").
    static std::vector<std::string> substitutes(std::string_view faceName);

    // Changes whenever the set of private fonts changes, so caches of resolved faces can tell.
    uint64_t generation() const { return generation_; }

private:
    FontCatalog() = default;
    struct PrivateFile {
        std::string path;
        std::string fileName;  // lower case, for the '@' substitutes
        int refs = 0;
        std::vector<FontSource> faces;
    };

    const std::vector<FontSource>& systemFamily(const std::string& family);
    std::vector<FontSource> privateFamily(std::string_view family) const;
    std::vector<FontSource> privateFile(std::string_view lowerFileName) const;
    FontSource anySystemFace();

    std::vector<PrivateFile> private_;
    std::map<std::string, std::vector<FontSource>> systemCache_;  // by folded family name
    std::map<std::string, FontSource> resolved_;
    uint64_t generation_ = 1;
};

// Case and blank insensitive family comparison, as fontconfig compares families.
std::string foldFamilyName(std::string_view name);

}  // namespace gfx
