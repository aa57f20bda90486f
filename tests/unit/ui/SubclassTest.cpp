// Replacing window procedures: chains of replacements that call the previous procedure, taking
// one out again, and the procedures bound to C++ callables.
#include "UiFixture.h"

namespace uitest {
namespace {

std::vector<std::string>* trace;

WNDPROC plainPrevious = nullptr;
LRESULT plainHook(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER) trace->push_back("plain");
    return CallWindowProcA(plainPrevious, h, m, wp, lp);
}

class Subclass : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        trace = &calls;
        handler = [this](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
            if (m != WM_USER) return false;
            calls.push_back("class");
            r = 100;
            return true;
        };
        w = top(0, 0, 10, 10, WS_POPUP);
    }
    // Installs a bound procedure that notes `name`, adds one to the result and chains on.
    WNDPROC hook(const std::string& name) {
        auto previous = std::make_shared<WNDPROC>();
        WNDPROC p = bind([this, name, previous](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER) calls.push_back(name);
            const LRESULT r = CallWindowProcA(*previous, h, m, wp, lp);
            return m == WM_USER ? r + 1 : r;
        });
        *previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(p)));
        return *previous;
    }
    std::vector<std::string> calls;
    HWND w;
};

TEST_F(Subclass, ReplacementsChainNewestFirstAndCanBeUndone) {
    const WNDPROC original = hook("a");
    const WNDPROC afterA = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC));
    plainPrevious =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&plainHook)));
    EXPECT_EQ(plainPrevious, afterA);
    hook("c");
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 102);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "plain", "a", "class"}));

    // Putting the original back skips every replacement.
    calls.clear();
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"class"}));
}

TEST_F(Subclass, PostedMessagesGoThroughTheProcedureInPlaceWhenDispatched) {
    PostMessageA(w, WM_USER, 0, 0);
    hook("late");
    ui::runUntilIdle();
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "class"}));
}

TEST_F(Subclass, AReleasedProcedureAnswersNothing) {
    int hits = 0;
    WNDPROC p = ui::bindWindowProc([&](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return ++hits; });
    EXPECT_EQ(CallWindowProcA(p, w, WM_USER, 0, 0), 1);
    ui::releaseWindowProc(p);
    EXPECT_EQ(CallWindowProcA(p, w, WM_USER, 0, 0), 0);
    EXPECT_EQ(hits, 1);
    // A procedure may release itself while it runs.
    WNDPROC self = nullptr;
    self = ui::bindWindowProc([&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        ui::releaseWindowProc(self);
        return 5 + hits;
    });
    EXPECT_EQ(CallWindowProcA(self, w, WM_USER, 0, 0), 6);
    EXPECT_EQ(CallWindowProcA(self, w, WM_USER, 0, 0), 0);
}

TEST_F(Subclass, AHookCanConsumeNonClientMessagesBeforeTheWindowSeesThem) {
    // As the skinned frame does: answer the frame's messages, pass the rest on.
    auto previous = std::make_shared<WNDPROC>();
    const WNDPROC p = bind([previous](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_NCHITTEST) return HTCAPTION;
        if (m == WM_NCPAINT) return 0;
        return CallWindowProcA(*previous, h, m, wp, lp);
    });
    *previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(p)));
    record = [](UINT m) { return m == WM_NCHITTEST || m == WM_NCPAINT; };
    log.clear();
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTCAPTION);
    SendMessageA(w, WM_NCPAINT, 1, 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace uitest
