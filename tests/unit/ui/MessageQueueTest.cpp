// The message queue: sent versus posted, the order of retrieval, filters, nested loops,
// broadcasts, and messages that outlive their windows.
#include <stdexcept>

#include "UiFixture.h"

namespace uitest {
namespace {

using Msgs = std::vector<UINT>;

class Queue : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        w = top(0, 0, 50, 50);
        ui::runUntilIdle();
        record = [](UINT m) { return m >= WM_USER; };
        log.clear();
    }
    HWND w;
};

TEST_F(Queue, SentMessagesRunAtOncePostedOnesWaitInOrder) {
    PostMessageA(w, WM_USER + 1, 0, 0);
    SendMessageA(w, WM_USER + 2, 0, 0);
    PostMessageA(w, WM_USER + 3, 0, 0);
    EXPECT_EQ(msgs(), (Msgs{WM_USER + 2}));
    EXPECT_EQ(ui::runUntilIdle(), 2);
    EXPECT_EQ(msgs(), (Msgs{WM_USER + 2, WM_USER + 1, WM_USER + 3}));
}

TEST_F(Queue, PaintAndQuitWaitForPostedMessages) {
    InvalidateRect(w, nullptr, TRUE);
    PostMessageA(w, WM_USER, 0, 0);
    PostQuitMessage(3);
    PostMessageA(HWND(), WM_USER + 1, 5, 0);  // a thread message, no window
    MSG m;
    std::vector<UINT> order;
    while (GetMessageA(&m, HWND(), 0, 0)) {
        order.push_back(m.message);
        DispatchMessageA(&m);
    }
    EXPECT_EQ(order, (Msgs{WM_USER, WM_USER + 1}));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    // WM_QUIT is taken once; the paint that waited behind it comes next.
    ASSERT_TRUE(PeekMessageA(&m, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
}

TEST_F(Queue, PeekFiltersByWindowAndRangeAndCanLeaveMessages) {
    const HWND other = top(60, 0, 10, 10);
    ui::runUntilIdle();
    PostMessageA(w, WM_USER + 1, 0, 0);
    PostMessageA(other, WM_USER + 2, 0, 0);
    PostMessageA(w, WM_USER + 3, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, other, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 2u);
    ASSERT_TRUE(PeekMessageA(&m, HWND(), WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(m.hwnd, w);
    EXPECT_FALSE(PeekMessageA(&m, w, WM_USER + 2, WM_USER + 3, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&m, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 1u);
    ASSERT_TRUE(PeekMessageA(&m, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2u);
    EXPECT_FALSE(PeekMessageA(&m, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(Queue, NestedLoopsTakeLaterMessagesFirst) {
    // WM_USER runs a modal loop of its own until WM_USER + 9 arrives, as a modal dialog would.
    handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m != WM_USER) return false;
        PostMessageA(w, WM_USER + 2, 0, 0);
        PostMessageA(w, WM_USER + 9, 0, 0);
        MSG inner;
        while (GetMessageA(&inner, HWND(), 0, 0)) {
            DispatchMessageA(&inner);
            if (inner.message == WM_USER + 9) break;
        }
        log.push_back({w, WM_USER + 10, 0, 0});  // the modal loop has ended
        return true;
    };
    PostMessageA(w, WM_USER, 0, 0);
    PostMessageA(w, WM_USER + 1, 0, 0);
    ui::runUntilIdle();
    EXPECT_EQ(msgs(), (Msgs{WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 9, WM_USER + 10}));
}

TEST_F(Queue, BroadcastsReachEveryTopLevelWindowButNoChild) {
    const HWND second = top(0, 0, 5, 5, WS_POPUP);
    const HWND inner = child(w, 0, 0, 5, 5);
    const HWND hidden = top(0, 0, 5, 5, WS_POPUP);
    log.clear();
    SendMessageA(HWND_BROADCAST, WM_USER + 4, 1, 2);
    PostMessageA(HWND_BROADCAST, WM_USER + 5, 0, 0);
    ui::runUntilIdle();
    for (HWND h : {w, second, hidden}) EXPECT_EQ(msgs(h), (Msgs{WM_USER + 4, WM_USER + 5})) << h.v;
    EXPECT_TRUE(msgs(inner).empty());
}

TEST_F(Queue, PostedMessagesOutliveTheirWindowWithoutReachingAnything) {
    const HWND gone = top(0, 0, 5, 5, WS_POPUP);
    PostMessageA(gone, WM_USER + 7, 0, 0);
    DestroyWindow(gone);
    log.clear();
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, HWND(), WM_USER + 7, WM_USER + 7, PM_REMOVE));
    EXPECT_EQ(m.hwnd, gone);
    EXPECT_EQ(DispatchMessageA(&m), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Queue, TranslateTurnsKeysIntoCharactersOfCodePage1251) {
    std::vector<std::pair<UINT, WPARAM>> chars;
    record = [](UINT) { return false; };
    handler = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT&) {
        if (m == WM_CHAR || m == WM_SYSCHAR) chars.emplace_back(m, wp);
        return false;
    };
    ASSERT_EQ(GetFocus(), w);
    screen->pressKey('A');  // no text from the layout: the usual layout's character
    screen->keyDown(VK_SHIFT);
    screen->pressKey('B');
    screen->keyUp(VK_SHIFT);
    screen->keyDown('F');  // the layout typed a Russian letter for this key
    screen->typeText("ф");
    screen->keyUp('F');
    screen->keyDown(VK_MENU);
    screen->pressKey('X');  // Alt+X: a system character
    screen->keyUp(VK_MENU);
    ui::runUntilIdle();
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_CHAR, 'a'}, {WM_CHAR, 'B'}, {WM_CHAR, 0xF4}, {WM_SYSCHAR, 'x'}};
    EXPECT_EQ(chars, expected);
    // The game's private key code 777, posted as a key press, passes through untranslated.
    chars.clear();
    PostMessageA(w, WM_KEYDOWN, 777, 1);
    ui::runUntilIdle();
    EXPECT_TRUE(chars.empty());
}

TEST_F(Queue, WaitingWithNothingThatCouldArriveIsAnError) {
    MSG m;
    EXPECT_THROW(GetMessageA(&m, HWND(), 0, 0), std::runtime_error);
}

}  // namespace
}  // namespace uitest
