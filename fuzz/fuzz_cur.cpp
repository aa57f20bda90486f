// Cursor files (DIB and PNG images).
#include <cstdint>
#include <span>

#include "platform/sys/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const sys::CursorImage c = sys::parseCursor(std::span<const uint8_t>(data, size));
        if (c.hotSpot.x < 0 || c.hotSpot.y < 0 || c.hotSpot.x >= c.image.width() || c.hotSpot.y >= c.image.height())
            __builtin_trap();
    } catch (const sys::CursorError&) {
    }
    return 0;
}
