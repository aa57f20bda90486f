// Timers per window (or per thread, with no window). A due timer produces WM_TIMER only when the
// queue has nothing else; missed periods do not pile up, the next one is counted from the moment
// the message is taken.
#include <algorithm>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {
constexpr uint64_t kThreadOnly = ~uint64_t{0};
}

const Timer* nextDueTimer(HWND filter, uint64_t now) {
    const Timer* best = nullptr;
    for (const Timer& t : state().timers) {
        if (filter.v == kThreadOnly ? bool(t.hwnd) : (filter && t.hwnd != filter)) continue;
        if (t.hwnd && !win(t.hwnd)) continue;
        if (t.due <= now && (!best || t.due < best->due)) best = &t;
    }
    return best;
}

void rearmTimer(HWND h, UINT_PTR id, uint64_t now) {
    for (Timer& t : state().timers)
        if (t.hwnd == h && t.id == id) t.due = now + t.elapse;
}

void killWindowTimers(HWND h) {
    std::erase_if(state().timers, [&](const Timer& t) { return t.hwnd == h; });
}

int msUntilNextTimer(uint64_t now) {
    int best = -1;
    for (const Timer& t : state().timers) {
        if (t.hwnd && !win(t.hwnd)) continue;
        const int wait = t.due > now ? static_cast<int>(std::min<uint64_t>(t.due - now, 0x7FFFFFFF)) : 0;
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

}  // namespace ui

using namespace ui;

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    backend();
    if (h && !win(h)) return 0;
    State& s = state();
    elapseMs = std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    const uint64_t due = tickMs() + elapseMs;
    if (!h) {
        // Thread timers get an identifier of the system's choosing unless an existing one is renewed.
        for (Timer& t : s.timers)
            if (!t.hwnd && t.id == id && id) {
                t.elapse = elapseMs;
                t.proc = proc;
                t.due = due;
                return id;
            }
        id = ++s.nextThreadTimer;
    } else {
        for (Timer& t : s.timers)
            if (t.hwnd == h && t.id == id) {
                t.elapse = elapseMs;
                t.proc = proc;
                t.due = due;
                return id ? id : 1;
            }
    }
    s.timers.push_back({h, id, elapseMs, proc, due});
    return id ? id : 1;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
    State& s = state();
    const size_t before = s.timers.size();
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == h && t.id == id; });
    // A WM_TIMER already taken from the queue cannot be recalled; one not yet made never will be.
    return s.timers.size() != before ? TRUE : FALSE;
}
