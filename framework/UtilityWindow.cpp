#include "framework/UtilityWindow.h"

#include <unordered_map>

#include "framework/Forms.h"

namespace {

constexpr char kClassName[] = "TPUtilWindow";

std::unordered_map<uint64_t, TWndMethod>& methods() {
    static std::unordered_map<uint64_t, TWndMethod> map;
    return map;
}

LRESULT utilityWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto& map = methods();
    auto it = map.find(h.v);
    // The window's own creation is the window system's business; the method hears what follows.
    if (it == map.end()) return DefWindowProcA(h, msg, wp, lp);
    // The method may deallocate its window; it runs from a copy.
    const TWndMethod method = it->second;
    TMessage m{msg, wp, lp, 0};
    try {
        method(m);
    } catch (...) {
        if (Application) Application->HandleException(Application);
    }
    if (msg == WM_NCDESTROY) methods().erase(h.v);
    return m.Result;
}

}  // namespace

HWND AllocateHWnd(TWndMethod method) {
    WNDCLASSA existing;
    if (!GetClassInfoA(HINSTANCE(), kClassName, &existing)) {
        WNDCLASSA wc;
        wc.lpfnWndProc = utilityWndProc;
        wc.lpszClassName = kClassName;
        RegisterClassA(&wc);
    }
    const HWND h = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, HMENU(), HINSTANCE(), nullptr);
    if (h) methods()[h.v] = std::move(method);
    return h;
}

void DeallocateHWnd(HWND window) {
    methods().erase(window.v);
    if (IsWindow(window)) DestroyWindow(window);
}
