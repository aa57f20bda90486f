// The registry hive's text form: whatever parses must serialise to text that parses to the same.
#include <cstdint>
#include <string_view>

#include "platform/sys/Hive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const sys::Hive hive = sys::Hive::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        const std::string text = hive.serialize();
        if (sys::Hive::parse(text).serialize() != text) __builtin_trap();
    } catch (const sys::HiveError&) {
    }
    return 0;
}
