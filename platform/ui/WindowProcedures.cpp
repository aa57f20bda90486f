// Window procedures: plain functions, or bound callables (bindWindowProc) whose "address" is a
// tagged value no code address can have. Either kind can be stored in a window or a class and
// chained with CallWindowProcA, so a procedure replaced any number of times still reaches the
// ones before it.
#include <stdexcept>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

// User-space code addresses never have the top bit set.
constexpr uint64_t kBoundTag = uint64_t{1} << 63;

bool isBound(LONG_PTR p) {
    return (static_cast<uint64_t>(p) & kBoundTag) != 0;
}

LONG_PTR encodeBound(uint32_t index, uint32_t generation) {
    return static_cast<LONG_PTR>(kBoundTag | (uint64_t{generation & 0x7FFFFFFF} << 32) | index);
}

}  // namespace

LRESULT callProc(LONG_PTR proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (!proc) return 0;
    CallScope scope;
    if (isBound(proc)) {
        State& s = state();
        const auto index = static_cast<uint32_t>(proc & 0xFFFFFFFF);
        const auto generation = static_cast<uint32_t>((static_cast<uint64_t>(proc) >> 32) & 0x7FFFFFFF);
        if (index >= s.bound.size()) return 0;
        const State::Bound& b = s.bound[index];
        if (!b.fn || (b.generation & 0x7FFFFFFF) != generation) return 0;
        // Keep the callable alive even if it releases itself while it runs.
        auto fn = b.fn;
        return (*fn)(h, msg, wp, lp);
    }
    return reinterpret_cast<WNDPROC>(proc)(h, msg, wp, lp);
}

LRESULT send(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (!w) return 0;
    return callProc(w->proc, h, msg, wp, lp);
}

WNDPROC bindWindowProc(WindowProcedure fn) {
    if (!fn) throw std::invalid_argument("bindWindowProc: empty procedure");
    State& s = state();
    uint32_t index;
    if (!s.freeBound.empty()) {
        index = s.freeBound.back();
        s.freeBound.pop_back();
    } else {
        index = static_cast<uint32_t>(s.bound.size());
        s.bound.emplace_back();
    }
    State::Bound& b = s.bound[index];
    b.fn = std::make_shared<WindowProcedure>(std::move(fn));
    return reinterpret_cast<WNDPROC>(encodeBound(index, b.generation));
}

void releaseWindowProc(WNDPROC proc) {
    const auto p = reinterpret_cast<LONG_PTR>(proc);
    if (!isBound(p)) return;
    State& s = state();
    const auto index = static_cast<uint32_t>(p & 0xFFFFFFFF);
    const auto generation = static_cast<uint32_t>((static_cast<uint64_t>(p) >> 32) & 0x7FFFFFFF);
    if (index >= s.bound.size()) return;
    State::Bound& b = s.bound[index];
    if (!b.fn || (b.generation & 0x7FFFFFFF) != generation) return;
    b.fn.reset();
    ++b.generation;
    s.freeBound.push_back(index);
}

}  // namespace ui

LRESULT CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ui::callProc(reinterpret_cast<LONG_PTR>(proc), h, msg, wParam, lParam);
}
