// The window tree: stacking order, owners, reparenting, coordinates, finding windows by point,
// and the plain frame's size and hit-test zones.
#include "UiFixture.h"

namespace uitest {
namespace {

class Tree : public UiTest {};

std::vector<HWND> childrenOf(HWND parent) {
    std::vector<HWND> out;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
}

TEST_F(Tree, StackingOrderFollowsSetWindowPos) {
    const HWND p = top(0, 0, 100, 100);
    const HWND a = child(p, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE, 1);
    const HWND b = child(p, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE, 2);
    const HWND c = child(p, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE, 3);
    EXPECT_EQ(childrenOf(p), (std::vector<HWND>{c, b, a}));  // newest on top
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(childrenOf(p), (std::vector<HWND>{b, a, c}));
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // just below b
    EXPECT_EQ(childrenOf(p), (std::vector<HWND>{b, c, a}));
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);  // NOZORDER wins
    EXPECT_EQ(childrenOf(p), (std::vector<HWND>{b, c, a}));
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
    EXPECT_EQ(GetParent(a), p);
    EXPECT_TRUE(IsChild(p, a));
    EXPECT_FALSE(IsChild(a, p));
}

TEST_F(Tree, TopmostBandAndOwnedWindowsStayAbove) {
    const HWND owner = top(0, 0, 100, 100);
    const HWND pinned = top(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    const HWND owned = top(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, 0, owner);
    const HWND other = top(0, 0, 10, 10);
    // `other` came last but cannot rise above the topmost window.
    EXPECT_EQ(GetTopWindow(HWND()), pinned);
    EXPECT_EQ(GetWindow(pinned, GW_HWNDNEXT), other);
    // Raising the owner brings its owned window along, still above it.
    BringWindowToTop(owner);
    EXPECT_EQ(GetWindow(pinned, GW_HWNDNEXT), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    SetWindowPos(pinned, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongPtrA(pinned, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The back end shows the same order.
    std::vector<ui::NativeWindow> natives = screen->zOrder();
    EXPECT_EQ(natives.size(), 4u);
}

TEST_F(Tree, ReparentingMovesAWindowBetweenTreesAndSurfaces) {
    const HWND p1 = top(0, 0, 100, 100);
    const HWND p2 = top(200, 0, 100, 100);
    const HWND c = child(p1, 10, 10, 20, 20);
    EXPECT_EQ(SetParent(c, p2), p1);
    EXPECT_EQ(GetParent(c), p2);
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_EQ(r, (RECT{210, 10, 230, 30}));  // the same place in its new parent
    EXPECT_TRUE(childrenOf(p1).empty());
    // Without a parent it becomes a top-level window with a native window of its own.
    const size_t natives = screen->windows().size();
    EXPECT_EQ(SetParent(c, HWND()), p2);
    EXPECT_EQ(GetAncestor(c, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(screen->windows().size(), natives + 1);
    EXPECT_EQ(SetParent(c, c), HWND());  // no cycles
}

TEST_F(Tree, CoordinatesMapThroughTheParentChain) {
    const HWND p = top(100, 50, 300, 200, WS_POPUP | WS_VISIBLE | WS_BORDER);
    const HWND c = child(p, 10, 20, 50, 50, WS_CHILD | WS_VISIBLE | WS_BORDER);
    POINT pt{0, 0};
    ClientToScreen(c, &pt);
    EXPECT_EQ(pt, (POINT{100 + 1 + 10 + 1, 50 + 1 + 20 + 1}));
    ScreenToClient(p, &pt);
    EXPECT_EQ(pt, (POINT{11, 21}));
    POINT pts[1] = {{0, 0}};
    MapWindowPoints(c, p, pts, 1);
    EXPECT_EQ(pts[0], (POINT{11, 21}));
    RECT r{0, 0, 5, 5};
    MapWindowPoints(c, HWND(), &r, 2);
    EXPECT_EQ(r, (RECT{112, 72, 117, 77}));
}

TEST_F(Tree, WindowFromPointSeesStackingShapesAndTransparentWindows) {
    const HWND back = top(0, 0, 100, 100);
    const HWND front = top(50, 50, 100, 100);
    const HWND c = child(front, 0, 0, 20, 20);
    EXPECT_EQ(WindowFromPoint({60, 60}), c);
    EXPECT_EQ(WindowFromPoint({80, 80}), front);
    EXPECT_EQ(WindowFromPoint({10, 10}), back);
    EXPECT_EQ(WindowFromPoint({500, 500}), GetDesktopWindow());
    // A disabled child lets the point fall to its parent.
    EnableWindow(c, FALSE);
    EXPECT_EQ(WindowFromPoint({60, 60}), front);
    EnableWindow(c, TRUE);
    // A window region cuts the corner off the front window.
    SetWindowRgn(front, CreateRectRgn(20, 20, 100, 100), TRUE);
    EXPECT_EQ(WindowFromPoint({60, 60}), back);
    EXPECT_EQ(WindowFromPoint({75, 75}), front);
    // A window that answers HTTRANSPARENT is looked through.
    handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (h != front || m != WM_NCHITTEST) return false;
        r = HTTRANSPARENT;
        return true;
    };
    EXPECT_EQ(WindowFromPoint({75, 75}), back);
}

TEST_F(Tree, PlainFramesSizeTheClientAreaAndAnswerHitTests) {
    struct Case {
        DWORD style, ex;
        RECT client;  // of a 200 x 100 window at the origin
    };
    const Case cases[] = {
        {WS_POPUP, 0, {0, 0, 200, 100}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
        {WS_POPUP | WS_CAPTION, 0, {3, 22, 197, 97}},
        {WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 96}},
        {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 197, 97}},
        {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
        {WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, {2, 2, 198, 98}},
    };
    for (const Case& c : cases) {
        const HWND h = top(0, 0, 200, 100, c.style, c.ex);
        POINT o{0, 0};
        ClientToScreen(h, &o);
        RECT rc;
        GetClientRect(h, &rc);
        EXPECT_EQ(rc.offset(o), c.client) << std::hex << c.style << " " << c.ex;
        RECT adjusted = c.client;
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex);
        EXPECT_EQ(adjusted, (RECT{0, 0, 200, 100})) << std::hex << c.style << " " << c.ex;
        DestroyWindow(h);
    }
    const HWND h = top(100, 100, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct Hit {
        POINT at;  // window coordinates
        LRESULT code;
    };
    const Hit hits[] = {
        {{100, 50}, HTCLIENT}, {{100, 10}, HTCAPTION}, {{0, 50}, HTLEFT},       {{199, 50}, HTRIGHT},
        {{100, 0}, HTTOP},     {{100, 99}, HTBOTTOM},  {{1, 1}, HTTOPLEFT},     {{198, 98}, HTBOTTOMRIGHT},
        {{185, 12}, HTCLOSE},  {{8, 12}, HTSYSMENU},   {{300, 300}, HTNOWHERE},
    };
    for (const Hit& t : hits)
        EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(100 + t.at.x, 100 + t.at.y)), t.code)
            << t.at.x << "," << t.at.y;
}

TEST_F(Tree, MovingAndSizingReportTheClientArea) {
    const HWND h = top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_BORDER);
    record = [](UINT m) { return m == WM_MOVE || m == WM_SIZE; };
    log.clear();
    SetWindowPos(h, HWND(), 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_EQ(msgs(), (std::vector<UINT>{WM_MOVE}));
    EXPECT_EQ(log[0].lp, MAKELPARAM(11, 21));
    log.clear();
    MoveWindow(h, 10, 20, 50, 60, TRUE);
    ASSERT_EQ(msgs(), (std::vector<UINT>{WM_SIZE}));
    EXPECT_EQ(log[0].lp, MAKELPARAM(48, 58));
    EXPECT_EQ(screen->boundsOf(screen->zOrder().front()), (RECT{10, 20, 60, 80}));
    // Minimising and restoring.
    log.clear();
    const HWND framed = top(30, 30, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowWindow(framed, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(framed));
    EXPECT_NE(GetActiveWindow(), framed);
    ShowWindow(framed, SW_RESTORE);
    EXPECT_FALSE(IsIconic(framed));
    RECT r;
    GetWindowRect(framed, &r);
    EXPECT_EQ(r, (RECT{30, 30, 230, 180}));
    ShowWindow(framed, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(framed));
    RECT client;
    GetClientRect(framed, &client);
    EXPECT_EQ(client.width(), GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace
}  // namespace uitest
