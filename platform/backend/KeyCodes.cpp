#include "platform/backend/KeyCodes.h"

namespace ui {

ScanCode scanCodeForVirtualKey(int vk) {
    // Letter rows of the main block, in scan-code order.
    static constexpr char kRow1[] = "QWERTYUIOP";  // 0x10..
    static constexpr char kRow2[] = "ASDFGHJKL";   // 0x1E..
    static constexpr char kRow3[] = "ZXCVBNM";     // 0x2C..
    auto inRow = [vk](const char* row, int base) -> int {
        for (int i = 0; row[i]; ++i)
            if (row[i] == vk) return base + i;
        return 0;
    };
    if (vk >= 'A' && vk <= 'Z') {
        if (int c = inRow(kRow1, 0x10)) return {c};
        if (int c = inRow(kRow2, 0x1E)) return {c};
        if (int c = inRow(kRow3, 0x2C)) return {c};
    }
    if (vk >= '1' && vk <= '9') return {0x02 + (vk - '1')};
    if (vk == '0') return {0x0B};
    if (vk >= 0x70 && vk <= 0x79) return {0x3B + (vk - 0x70)};  // F1..F10
    switch (vk) {
        case 0x1B:
            return {0x01};  // Escape
        case 0x08:
            return {0x0E};  // Backspace
        case 0x09:
            return {0x0F};  // Tab
        case 0x0D:
            return {0x1C};  // Enter
        case 0x11:
            return {0x1D};  // Ctrl
        case 0xA2:
            return {0x1D};  // left Ctrl
        case 0xA3:
            return {0x1D, true};  // right Ctrl
        case 0x10:
            return {0x2A};  // Shift
        case 0xA0:
            return {0x2A};
        case 0xA1:
            return {0x36};
        case 0x12:
            return {0x38};  // Alt
        case 0xA4:
            return {0x38};
        case 0xA5:
            return {0x38, true};
        case 0x20:
            return {0x39};  // Space
        case 0x14:
            return {0x3A};  // Caps Lock
        case 0x7A:
            return {0x57};  // F11
        case 0x7B:
            return {0x58};  // F12
        case 0x24:
            return {0x47, true};  // Home
        case 0x26:
            return {0x48, true};  // Up
        case 0x21:
            return {0x49, true};  // Page Up
        case 0x25:
            return {0x4B, true};  // Left
        case 0x27:
            return {0x4D, true};  // Right
        case 0x23:
            return {0x4F, true};  // End
        case 0x28:
            return {0x50, true};  // Down
        case 0x22:
            return {0x51, true};  // Page Down
        case 0x2D:
            return {0x52, true};  // Insert
        case 0x2E:
            return {0x53, true};  // Delete
        case 0xBD:
            return {0x0C};  // -
        case 0xBB:
            return {0x0D};  // =
        case 0xDB:
            return {0x1A};  // [
        case 0xDD:
            return {0x1B};  // ]
        case 0xBA:
            return {0x27};  // ;
        case 0xDE:
            return {0x28};  // '
        case 0xC0:
            return {0x29};  // `
        case 0xDC:
            return {0x2B};  // backslash
        case 0xBC:
            return {0x33};  // ,
        case 0xBE:
            return {0x34};  // .
        case 0xBF:
            return {0x35};  // /
        default:
            return {};
    }
}

}  // namespace ui
