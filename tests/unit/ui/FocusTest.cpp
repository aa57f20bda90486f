// Activation and focus: the order of the activation messages, the application losing and
// regaining the desktop, and where focus and activation go when windows hide or die.
#include "UiFixture.h"

namespace uitest {
namespace {

using Trace = std::vector<std::pair<HWND, UINT>>;

bool isActivation(UINT m) {
    return m == WM_ACTIVATE || m == WM_NCACTIVATE || m == WM_ACTIVATEAPP || m == WM_SETFOCUS || m == WM_KILLFOCUS;
}

class Focus : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        record = isActivation;
    }
    Trace trace() const {
        Trace t;
        for (const Seen& s : log) t.emplace_back(s.hwnd, s.msg);
        return t;
    }
};

TEST_F(Focus, SwitchingWindowsDeactivatesBeforeActivating) {
    const HWND a = top(0, 0, 50, 50);
    const HWND b = top(60, 0, 50, 50, WS_POPUP);
    const HWND field = child(b, 0, 0, 10, 10);
    ASSERT_EQ(GetActiveWindow(), a);
    ASSERT_EQ(GetFocus(), a);
    log.clear();
    ShowWindow(b, SW_SHOW);
    EXPECT_EQ(trace(), (Trace{{a, WM_NCACTIVATE},
                              {a, WM_ACTIVATE},
                              {b, WM_NCACTIVATE},
                              {b, WM_ACTIVATE},
                              {a, WM_KILLFOCUS},
                              {b, WM_SETFOCUS}}));
    EXPECT_EQ(LOWORD(log[1].wp), WA_INACTIVE);
    EXPECT_EQ(log[1].lp, static_cast<LPARAM>(b.v));
    EXPECT_EQ(LOWORD(log[3].wp), WA_ACTIVE);
    // Focusing a child of an inactive window activates that window first.
    SetActiveWindow(a);
    log.clear();
    SetFocus(field);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(trace().back(), (std::pair<HWND, UINT>{field, WM_SETFOCUS}));
}

TEST_F(Focus, TheApplicationLosesAndRegainsTheDesktop) {
    const HWND a = top(0, 0, 50, 50);
    const HWND other = top(60, 0, 50, 50, WS_POPUP);
    SetFocus(a);
    log.clear();
    screen->loseFocus();
    ui::runUntilIdle();
    const Trace lost = trace();
    ASSERT_EQ(lost.size(), 5u);
    EXPECT_EQ(lost[0], (std::pair<HWND, UINT>{a, WM_NCACTIVATE}));
    EXPECT_EQ(lost[1], (std::pair<HWND, UINT>{a, WM_ACTIVATE}));
    // Every top-level window hears that the application went inactive, in no particular order.
    EXPECT_EQ(lost[2].second, WM_ACTIVATEAPP);
    EXPECT_EQ(lost[3].second, WM_ACTIVATEAPP);
    EXPECT_NE(lost[2].first, lost[3].first);
    EXPECT_TRUE(lost[2].first == other || lost[3].first == other);
    EXPECT_EQ(lost[4], (std::pair<HWND, UINT>{a, WM_KILLFOCUS}));
    EXPECT_FALSE(GetActiveWindow());
    EXPECT_FALSE(GetFocus());
    log.clear();
    RECT r;
    GetWindowRect(a, &r);
    ui::NativeWindow native = 0;
    for (ui::NativeWindow n : screen->windows())
        if (screen->boundsOf(n) == r) native = n;
    screen->focus(native);  // the desktop activates our window again
    ui::runUntilIdle();
    const Trace t = trace();
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[0].second, WM_ACTIVATEAPP);
    EXPECT_EQ(t[1].second, WM_ACTIVATEAPP);
    EXPECT_EQ(t[2], (std::pair<HWND, UINT>{a, WM_NCACTIVATE}));
    EXPECT_EQ(t[3], (std::pair<HWND, UINT>{a, WM_ACTIVATE}));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(Focus, HidingOrDestroyingMovesFocusAndActivationOn) {
    const HWND owner = top(0, 0, 100, 100);
    const HWND panel = child(owner, 0, 0, 50, 50);
    const HWND field = child(panel, 0, 0, 10, 10);
    SetFocus(field);
    ShowWindow(field, SW_HIDE);
    EXPECT_EQ(GetFocus(), panel);  // to the parent
    ShowWindow(field, SW_SHOW);
    SetFocus(field);
    DestroyWindow(panel);
    EXPECT_EQ(GetFocus(), owner);
    // A dialog that closes gives activation back to its owner.
    const HWND dialog = top(10, 10, 30, 30, WS_POPUP | WS_VISIBLE, 0, owner);
    EXPECT_EQ(GetActiveWindow(), dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    // A window shown without activation leaves the active one alone; a disabled one cannot be
    // activated at all.
    const HWND quiet = top(0, 0, 10, 10, WS_POPUP);
    ShowWindow(quiet, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), owner);
    EnableWindow(quiet, FALSE);
    SetActiveWindow(quiet);
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Focus, DisablingTheFocusWindowTakesTheFocusAway) {
    const HWND w = top(0, 0, 100, 100);
    const HWND c = child(w, 0, 0, 10, 10);
    SetFocus(c);
    log.clear();
    EXPECT_FALSE(EnableWindow(c, FALSE));
    EXPECT_FALSE(GetFocus());
    EXPECT_EQ(trace(), (Trace{{c, WM_KILLFOCUS}}));
    EXPECT_TRUE(EnableWindow(c, TRUE));  // it was disabled
}

}  // namespace
}  // namespace uitest
