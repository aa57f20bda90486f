// Text arrives as UTF-8 (sources, file names) and 1251 bytes (data files): every conversion must
// take any bytes, and the promised round trips must hold. The same bytes then go through the
// DrawText layout with flags taken from the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gfx/Cp1251.h"
#include "platform/gfx/TextFlags.h"
#include "platform/gfx/TextLayout.h"

using namespace gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    size_t lost = 0;
    const std::u16string wide = utf8ToUtf16(bytes, &lost);
    if (lost == 0 && utf16ToUtf8(wide) != bytes) std::abort();  // valid UTF-8 survives the trip
    const std::string ansi = utf8ToAnsi(bytes);
    (void)utf16ToAnsi(wide);

    // As 1251 text: back and forth is exact except for the one unassigned byte.
    std::string expected(bytes);
    for (char& c : expected)
        if (c == '\x98') c = '?';
    if (utf8ToAnsi(ansiToUtf8(bytes)) != expected) std::abort();
    if (utf16ToAnsi(ansiToUtf16(bytes)) != expected) std::abort();
    if (!ansiSameText(ansiUpperCase(bytes), ansiLowerCase(bytes))) std::abort();
    (void)ansiCompareStr(ansi, bytes);

    TextLayoutOptions o;
    o.format = size >= 4 ? (static_cast<unsigned>(data[0]) | static_cast<unsigned>(data[1]) << 8 |
                            static_cast<unsigned>(data[2]) << 16) &
                               ~DT_CALCRECT
                         : DT_WORDBREAK;
    o.width = size >= 4 ? static_cast<int>(data[3]) - 8 : 40;
    o.tabWidth = 1 + static_cast<int>(size % 50);
    const auto lines = layoutText(utf16ToUtf32(wide), o, [](char32_t c) { return c % 7; });
    for (const TextLine& l : lines)
        if (l.x.size() != l.text.size() || l.prefixed.size() != l.text.size()) std::abort();
    return 0;
}
