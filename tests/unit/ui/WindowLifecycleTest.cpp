// Creating and destroying windows: the messages and their order, failures during creation, and
// what stale handles do.
#include "UiFixture.h"

namespace uitest {
namespace {

using Msgs = std::vector<UINT>;

class Lifecycle : public UiTest {};

TEST_F(Lifecycle, CreationSendsTheCreateSequenceAndShowsLast) {
    const HWND parent = top(10, 10, 200, 100, WS_POPUP);
    log.clear();
    const HWND c = child(parent, 5, 6, 50, 40);
    ASSERT_TRUE(c);
    EXPECT_EQ(msgs(c), (Msgs{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                             WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(msgs(parent), (Msgs{WM_PARENTNOTIFY}));
    EXPECT_EQ(LOWORD(log[5].wp), WM_CREATE);  // the parent hears of the new child with its id

    // A framed top-level window is asked for its size limits before anything else.
    log.clear();
    const HWND framed = top(0, 0, 300, 200, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(msgs(framed), (Msgs{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    RECT rc;
    GetClientRect(framed, &rc);
    RECT expect{0, 0, 300, 200};
    AdjustWindowRectEx(&expect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_EQ(rc.width(), 300 - (expect.width() - 300));
    EXPECT_EQ(rc.height(), 200 - (expect.height() - 200));
}

TEST_F(Lifecycle, DestructionGoesDownThenUp) {
    const HWND p = top(0, 0, 100, 100);
    const HWND a = child(p, 0, 0, 10, 10);
    const HWND b = child(a, 0, 0, 5, 5);
    record = [](UINT m) { return m == WM_DESTROY || m == WM_NCDESTROY; };
    log.clear();
    ASSERT_TRUE(DestroyWindow(p));
    std::vector<std::pair<HWND, UINT>> seen;
    for (const Seen& s : log) seen.emplace_back(s.hwnd, s.msg);
    const std::vector<std::pair<HWND, UINT>> expected = {{p, WM_DESTROY},   {a, WM_DESTROY},   {b, WM_DESTROY},
                                                         {b, WM_NCDESTROY}, {a, WM_NCDESTROY}, {p, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    for (HWND h : {p, a, b}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(Lifecycle, RefusedCreationLeavesNoWindow) {
    struct Case {
        UINT refuse;
        LRESULT answer;
        Msgs tail;
    };
    const Case cases[] = {
        {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
            if (m != c.refuse) return false;
            r = c.answer;
            return true;
        };
        log.clear();
        EXPECT_FALSE(top(0, 0, 10, 10, WS_POPUP));
        EXPECT_EQ(msgs(), c.tail);
        ASSERT_FALSE(log.empty());
        EXPECT_FALSE(IsWindow(log.front().hwnd));
    }
}

TEST_F(Lifecycle, StaleHandlesAreRefusedEvenWhenTheSlotIsReused) {
    const HWND old = top(0, 0, 10, 10);
    ASSERT_TRUE(DestroyWindow(old));
    const HWND fresh = top(0, 0, 10, 10);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    RECT r;
    EXPECT_FALSE(IsWindow(old));
    EXPECT_FALSE(GetWindowRect(old, &r));
    EXPECT_FALSE(PostMessageA(old, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(old));
    EXPECT_FALSE(SetWindowPos(old, HWND(), 0, 0, 1, 1, 0));
    log.clear();
    EXPECT_EQ(SendMessageA(old, WM_USER, 0, 0), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, OwnedWindowsGoWithTheirOwnerAndWindowsCanDestroyThemselvesInAMessage) {
    const HWND owner = top(0, 0, 100, 100);
    const HWND owned = top(10, 10, 20, 20, WS_POPUP | WS_VISIBLE, 0, owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    EXPECT_EQ(GetParent(owned), owner);  // a popup's "parent" is its owner
    EXPECT_EQ(GetAncestor(owned, GA_PARENT), GetDesktopWindow());
    // A window that destroys itself while handling a message, then keeps using its handle.
    handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_USER) return false;
        DestroyWindow(h);
        RECT rr;
        r = GetWindowRect(h, &rr) ? 1 : 2;
        return true;
    };
    EXPECT_EQ(SendMessageA(owner, WM_USER, 0, 0), 2);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(Lifecycle, ClassesAreFoundWithoutRegardToCaseAndKeepTheirData) {
    WNDCLASSEXA wc;
    EXPECT_TRUE(GetClassInfoExA(HINSTANCE(), "rEC", &wc));
    EXPECT_EQ(wc.style, CS_DBLCLKS);
    const HWND h = CreateWindowExA(0, "REC", "x", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(h);
    char name[16];
    EXPECT_EQ(GetClassNameA(h, name, sizeof name), 3);
    EXPECT_STREQ(name, "Rec");
    EXPECT_EQ(RegisterClassExA(&wc), 0);  // the name is taken
    EXPECT_FALSE(CreateWindowExA(0, "Nope", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
    // Unregistering leaves existing windows working.
    EXPECT_TRUE(UnregisterClassA("rec", HINSTANCE()));
    EXPECT_EQ(GetWindowTextLengthA(h), 1);
}

TEST_F(Lifecycle, WindowDataRoundTrips) {
    const HWND h = top(0, 0, 10, 10, WS_POPUP);
    EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 1234);
    log.clear();
    SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) | WS_CLIPCHILDREN);
    EXPECT_EQ(msgs(h), (Msgs{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_STYLE) & WS_CLIPCHILDREN);
    EXPECT_TRUE(SetWindowTextA(h, "\xCA\xE2\xE8\xE7"));  // "Квиз" in code page 1251
    char buf[3];
    EXPECT_EQ(GetWindowTextA(h, buf, sizeof buf), 2);  // cut to the buffer, terminated
    EXPECT_STREQ(buf, "\xCA\xE2");
    EXPECT_EQ(GetWindowTextLengthA(h), 4);
    int value = 7;
    EXPECT_TRUE(SetPropA(h, "Obj", &value));
    EXPECT_EQ(GetPropA(h, "Obj"), &value);
    EXPECT_EQ(RemovePropA(h, "Obj"), &value);
    EXPECT_EQ(GetPropA(h, "Obj"), nullptr);
}

}  // namespace
}  // namespace uitest
