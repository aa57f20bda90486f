#pragma once
// A resource type or name as the platform's resource calls take it: either a string or a 16-bit
// integer id (what MAKEINTRESOURCE makes). A string "#123" stands for the id 123. Strings are 8-bit
// text in code page 1251; the view must outlive the call it is passed to.
#include <cstdint>
#include <string_view>

namespace sys {

class ResId {
public:
    constexpr ResId() = default;
    constexpr ResId(const char* s) : ResId(s ? std::string_view(s) : std::string_view()) {}
    constexpr ResId(std::string_view s) : name_(s) {
        if (s.size() >= 2 && s[0] == '#') {
            uint32_t v = 0;
            for (size_t i = 1; i < s.size(); ++i) {
                if (s[i] < '0' || s[i] > '9' || v > 0xFFFF) return;
                v = v * 10 + static_cast<uint32_t>(s[i] - '0');
            }
            if (v > 0xFFFF) return;
            isId_ = true;
            id_ = static_cast<uint16_t>(v);
            name_ = {};
        }
    }
    static constexpr ResId fromId(uint16_t id) {
        ResId r;
        r.isId_ = true;
        r.id_ = id;
        return r;
    }

    constexpr bool isId() const { return isId_; }
    constexpr uint16_t id() const { return id_; }
    constexpr std::string_view name() const { return name_; }

private:
    std::string_view name_;
    uint16_t id_ = 0;
    bool isId_ = false;
};

}  // namespace sys

constexpr sys::ResId MAKEINTRESOURCEA(int id) {
    return sys::ResId::fromId(static_cast<uint16_t>(id));
}
constexpr sys::ResId MAKEINTRESOURCE(int id) {
    return MAKEINTRESOURCEA(id);
}
constexpr bool IS_INTRESOURCE(const sys::ResId& r) {
    return r.isId();
}

// Standard resource types.
inline constexpr sys::ResId RT_CURSOR = MAKEINTRESOURCEA(1);
inline constexpr sys::ResId RT_BITMAP = MAKEINTRESOURCEA(2);
inline constexpr sys::ResId RT_ICON = MAKEINTRESOURCEA(3);
inline constexpr sys::ResId RT_MENU = MAKEINTRESOURCEA(4);
inline constexpr sys::ResId RT_DIALOG = MAKEINTRESOURCEA(5);
inline constexpr sys::ResId RT_STRING = MAKEINTRESOURCEA(6);
inline constexpr sys::ResId RT_RCDATA = MAKEINTRESOURCEA(10);
inline constexpr sys::ResId RT_GROUP_CURSOR = MAKEINTRESOURCEA(12);
inline constexpr sys::ResId RT_GROUP_ICON = MAKEINTRESOURCEA(14);
inline constexpr sys::ResId RT_VERSION = MAKEINTRESOURCEA(16);
