#pragma once
// The per-user registry hive in memory, and its text form. Keys and value names compare
// case-insensitively (Latin and Cyrillic letters of code page 1251) and keep the spelling they
// were created with. The text form is our own and meant to be readable:
//
//   QUIZARIUM-REGISTRY 1
//   [Software\Norvane\Quizarium\5]
//   "TrueAnswersCount"=dword:00000003
//   "Title"=sz:"%CA%E2%E8%E7"          (1251 bytes; a terminating zero is implied)
//   "Blob"=hex:01,ff,00
//   "Other"=hex(7):41,00,00            (any other type, or a string without its zero)
//
// Everything outside printable ASCII, and the characters % " [ ] themselves, are written as %HH,
// so the file is plain ASCII whatever the names and data hold. The parser accepts exactly this
// form and throws HiveError for anything else.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

class HiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr uint32_t kRegNone = 0;
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;

struct HiveValue {
    std::string name;  // as first set
    uint32_t type = kRegNone;
    std::vector<uint8_t> data;
};

// Case-folded form of a key or value name, used as the lookup key.
std::string foldName(std::string_view name);
// Splits a key path at "\" separators, dropping empty parts (a leading or trailing "\" is fine).
// Throws HiveError for a part longer than the platform allows (255 bytes).
std::vector<std::string> splitKeyPath(std::string_view path);

class HiveKey {
public:
    explicit HiveKey(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    HiveKey* child(std::string_view name);
    const HiveKey* child(std::string_view name) const;
    HiveKey& addChild(std::string_view name);  // the existing child if there is one
    bool removeChild(std::string_view name);
    const std::map<std::string, std::unique_ptr<HiveKey>>& children() const { return children_; }

    const HiveValue* value(std::string_view name) const;
    void setValue(std::string_view name, uint32_t type, std::vector<uint8_t> data);
    bool removeValue(std::string_view name);
    const std::map<std::string, HiveValue>& values() const { return values_; }

private:
    std::string name_;
    std::map<std::string, std::unique_ptr<HiveKey>> children_;  // by folded name
    std::map<std::string, HiveValue> values_;                   // by folded name
};

class Hive {
public:
    HiveKey& root() { return root_; }
    const HiveKey& root() const { return root_; }
    // The key at a path of parts, or null.
    HiveKey* find(const std::vector<std::string>& path);
    const HiveKey* find(const std::vector<std::string>& path) const;
    // Creates the missing keys along a path; `created` tells whether the last one is new.
    HiveKey& create(const std::vector<std::string>& path, bool* created = nullptr);

    std::string serialize() const;
    static Hive parse(std::string_view text);

    static constexpr std::string_view kHeader = "QUIZARIUM-REGISTRY 1";
    static constexpr size_t kMaxDepth = 512;

private:
    HiveKey root_;
};

}  // namespace sys
