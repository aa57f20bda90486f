// Running the loop from tests: everything that is ready, or a stretch of (virtual) time.
#include <algorithm>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

int runUntilIdle(int limit) {
    int count = 0;
    MSG m;
    while (count < limit && PeekMessageA(&m, HWND(), 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
        ++count;
    }
    return count;
}

int runFor(uint32_t ms) {
    const uint64_t end = tickMs() + ms;
    int count = 0;
    for (;;) {
        count += runUntilIdle();
        if (state().quit) break;
        const uint64_t now = tickMs();
        if (now >= end) break;
        int wait = msUntilNextTimer(now);
        const int left = static_cast<int>(end - now);
        wait = wait < 0 ? left : std::min(wait, left);
        backend().waitEvent(wait);
    }
    return count;
}

}  // namespace ui
