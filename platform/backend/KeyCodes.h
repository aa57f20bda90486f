#pragma once
// Keyboard facts shared by the back ends: the hardware scan code (set 1, as key messages carry it
// in lParam) of a virtual key, and whether the key belongs to the extended block.
namespace ui {

struct ScanCode {
    int code = 0;
    bool extended = false;
};
ScanCode scanCodeForVirtualKey(int vk);

}  // namespace ui
