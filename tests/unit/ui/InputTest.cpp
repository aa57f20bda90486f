// Input routing: where mouse and key events become which messages, capture, leave and hover
// notifications, cursors, key state, and windows that cannot take input.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CursorFile.h"

namespace uitest {
namespace {

using Msgs = std::vector<UINT>;

bool isMouseOrKey(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
           (m >= WM_KEYFIRST && m <= WM_KEYLAST) || m == WM_MOUSELEAVE || m == WM_MOUSEHOVER ||
           m == WM_CAPTURECHANGED || m == WM_MOUSEACTIVATE;
}

class Input : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        record = isMouseOrKey;
    }
    const Seen* last(UINT m) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->msg == m) return &*it;
        return nullptr;
    }
    sys::VirtualClockScope clock;
};

TEST_F(Input, ClicksBecomeClientOrNonClientMessagesAfterTheHitTest) {
    const HWND w = top(100, 100, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND c = child(w, 10, 10, 50, 50);
    ui::runUntilIdle();
    log.clear();
    POINT origin{0, 0};
    ClientToScreen(c, &origin);
    screen->click({origin.x + 5, origin.y + 7});
    ui::runUntilIdle();
    EXPECT_EQ(msgs(c), (Msgs{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    const Seen* down = last(WM_LBUTTONDOWN);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->lp, MAKELPARAM(5, 7));
    EXPECT_EQ(down->wp, MK_LBUTTON);
    EXPECT_EQ(last(WM_LBUTTONUP)->wp, 0u);
    // On the caption: non-client messages carrying the hit-test code and screen coordinates.
    log.clear();
    screen->moveMouse({150, 108});
    screen->pressButton(2);
    screen->releaseButton(2);
    ui::runUntilIdle();
    EXPECT_EQ(msgs(w), (Msgs{WM_NCMOUSEMOVE, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP}));
    EXPECT_EQ(last(WM_NCRBUTTONDOWN)->wp, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(last(WM_NCRBUTTONDOWN)->lp, MAKELPARAM(150, 108));
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskAndOnlyInTime) {
    registerClass("Plain");
    const HWND dbl = top(0, 0, 50, 50);  // the fixture's class asks for double clicks
    const HWND plain =
        CreateWindowExA(0, "Plain", "", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr);
    ui::runUntilIdle();
    record = [](UINT m) { return m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK; };
    for (HWND h : {dbl, plain}) {
        RECT r;
        GetWindowRect(h, &r);
        log.clear();
        screen->click({r.left + 10, 10});
        screen->click({r.left + 11, 11});
        screen->click({r.left + 11, 11});  // a third click starts over
        ui::runUntilIdle();
        const Msgs expected = h == dbl ? Msgs{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}
                                       : Msgs{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN};
        EXPECT_EQ(msgs(), expected);
    }
    log.clear();
    screen->click({10, 10});
    ui::runUntilIdle();
    sys::Clock::instance().advanceMs(GetDoubleClickTime() + 1);
    screen->click({10, 10});
    ui::runUntilIdle();
    EXPECT_EQ(msgs(), (Msgs{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
}

TEST_F(Input, CaptureTakesTheMouseAnywhereUntilReleased) {
    const HWND a = top(0, 0, 100, 100);
    const HWND b = top(200, 0, 100, 100);
    SetActiveWindow(a);
    ui::runUntilIdle();
    SetCapture(a);
    EXPECT_TRUE(screen->mouseCaptured());
    log.clear();
    screen->moveMouse({250, 50});  // over b
    screen->pressButton();
    ui::runUntilIdle();
    EXPECT_EQ(msgs(a), (Msgs{WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    EXPECT_TRUE(msgs(b).empty());
    EXPECT_EQ(last(WM_MOUSEMOVE)->lp, MAKELPARAM(250, 50));
    EXPECT_EQ(GetActiveWindow(), a);  // a press under capture activates nothing
    // Taking capture away tells the old owner who has it now.
    log.clear();
    SetCapture(b);
    ASSERT_EQ(msgs(), (Msgs{WM_CAPTURECHANGED}));
    EXPECT_EQ(log[0].hwnd, a);
    EXPECT_EQ(log[0].lp, static_cast<LPARAM>(b.v));
    log.clear();
    ReleaseCapture();
    EXPECT_EQ(msgs(b), (Msgs{WM_CAPTURECHANGED}));
    EXPECT_EQ(log[0].lp, 0);
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(screen->mouseCaptured());
    // Destroying the window that holds capture frees it.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_FALSE(GetCapture());
    screen->releaseButton();
    ui::runUntilIdle();
}

TEST_F(Input, LeaveAndHoverNotificationsComeOncePerRequest) {
    const HWND a = top(0, 0, 100, 100);
    const HWND b = top(100, 0, 100, 100);
    ui::runUntilIdle();
    screen->moveMouse({50, 50});
    ui::runUntilIdle();
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE | TME_HOVER;
    tme.hwndTrack = a;
    tme.dwHoverTime = 300;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    log.clear();
    ui::runFor(299);
    EXPECT_FALSE(last(WM_MOUSEHOVER));
    ui::runFor(1);
    ASSERT_TRUE(last(WM_MOUSEHOVER));
    EXPECT_EQ(last(WM_MOUSEHOVER)->lp, MAKELPARAM(50, 50));
    ui::runFor(1000);
    EXPECT_EQ(msgsOf({WM_MOUSEHOVER}).size(), 1u);
    // Leaving for the other window: one WM_MOUSELEAVE, before the other window's move.
    log.clear();
    screen->moveMouse({150, 50});
    screen->moveMouse({160, 50});
    ui::runUntilIdle();
    EXPECT_EQ(msgsOf({WM_MOUSELEAVE, WM_MOUSEMOVE}), (Msgs{WM_MOUSELEAVE, WM_MOUSEMOVE, WM_MOUSEMOVE}));
    EXPECT_EQ(log[0].hwnd, a);
    // Asking while the mouse is already outside gives the leave at once; a cancelled request none.
    log.clear();
    ASSERT_TRUE(TrackMouseEvent(&tme));
    ui::runUntilIdle();
    EXPECT_EQ(msgs(a), (Msgs{WM_MOUSELEAVE}));
    tme.hwndTrack = b;
    tme.dwFlags = TME_LEAVE;
    TrackMouseEvent(&tme);
    tme.dwFlags = TME_LEAVE | TME_CANCEL;
    TrackMouseEvent(&tme);
    log.clear();
    screen->moveMouse({50, 50});
    ui::runUntilIdle();
    EXPECT_FALSE(last(WM_MOUSELEAVE));
}

TEST_F(Input, TheCursorComesFromWmSetCursor) {
    const HWND w = top(0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND c = child(w, 10, 10, 30, 30);
    const HCURSOR hand = LoadCursorA(HINSTANCE(), IDC_HAND);
    handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (h != c || m != WM_SETCURSOR) return false;
        SetCursor(hand);
        r = TRUE;
        return true;
    };
    struct Case {
        POINT at;
        ui::StandardCursor shape;
    };
    const Case cases[] = {
        {{50, 50}, ui::StandardCursor::Arrow},   // the class cursor of the client area
        {{20, 40}, ui::StandardCursor::Hand},    // the child sets its own
        {{99, 50}, ui::StandardCursor::SizeWE},  // the sizing border
        {{99, 99}, ui::StandardCursor::SizeNWSE},
    };
    for (const Case& k : cases) {
        screen->moveMouse(k.at);
        ui::runUntilIdle();
        ASSERT_TRUE(screen->cursorShape());
        EXPECT_EQ(screen->cursorShape()->standard, k.shape) << k.at.x << "," << k.at.y;
    }
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(screen->cursorShape());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(screen->cursorShape());
}

TEST_F(Input, CursorsComeFromCursorFiles) {
    gfx::Surface image(16, 16, gfx::PixelFormat::Rgb32);
    image.setRawPixel(3, 4, 0xFF00FF00);
    const std::vector<uint8_t> bytes = sys::writeCursor(image, {3, 4});
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ui-cursor-" + std::to_string(::getpid()) + ".cur")).string();
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const HCURSOR c = LoadCursorFromFileA(path.c_str());
    std::remove(path.c_str());
    ASSERT_TRUE(c);
    SetCursor(c);
    ASSERT_TRUE(screen->cursorShape());
    ASSERT_TRUE(screen->cursorShape()->image);
    EXPECT_EQ(screen->cursorShape()->hotSpot, (POINT{3, 4}));
    EXPECT_EQ(screen->cursorShape()->image->rawPixel(3, 4), 0xFF00FF00u);
    EXPECT_FALSE(LoadCursorFromFileA((path + ".missing").c_str()));
    EXPECT_TRUE(DestroyCursor(c));
    EXPECT_FALSE(GetCursor());
}

TEST_F(Input, KeysGoToTheFocusWindowWithTheirStateBits) {
    const HWND w = top(0, 0, 100, 100);
    const HWND c = child(w, 0, 0, 10, 10);
    SetFocus(c);
    ui::runUntilIdle();
    log.clear();
    screen->keyDown(VK_DOWN);
    screen->keyDown(VK_DOWN, true);  // auto-repeat
    screen->keyUp(VK_DOWN);
    // Until the messages are taken, GetKeyState still says up; the hardware state is down.
    EXPECT_GE(GetKeyState(VK_DOWN), 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, HWND(), WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_LT(GetKeyState(VK_DOWN), 0);
    EXPECT_EQ(m.hwnd, c);
    EXPECT_EQ(m.lParam & 0xFFFF, 1);           // repeat count
    EXPECT_EQ((m.lParam >> 16) & 0xFF, 0x50);  // scan code
    EXPECT_TRUE(m.lParam & KF_EXTENDED_BIT);   // an arrow of the extended block
    EXPECT_FALSE(m.lParam & KF_REPEAT_BIT);    // first press
    ASSERT_TRUE(PeekMessageA(&m, HWND(), WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_TRUE(m.lParam & KF_REPEAT_BIT);  // was already down
    ASSERT_TRUE(PeekMessageA(&m, HWND(), WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(m.message, WM_KEYUP);
    EXPECT_TRUE(m.lParam & KF_UP_BIT);
    EXPECT_GE(GetKeyState(VK_DOWN), 0);
    // Without a focus window, keys reach the active window as system keys.
    SetFocus(HWND());
    log.clear();
    screen->pressKey('Q');
    ui::runUntilIdle();
    EXPECT_EQ(msgsOf({WM_SYSKEYDOWN, WM_SYSKEYUP}, w), (Msgs{WM_SYSKEYDOWN, WM_SYSKEYUP}));
    // The wheel goes to the focus window, its delta in the high word.
    SetFocus(c);
    log.clear();
    screen->wheel(-WHEEL_DELTA);
    ui::runUntilIdle();
    // DefWindowProc hands an unused wheel message on to the parent.
    ASSERT_EQ(msgsOf({WM_MOUSEWHEEL}), (Msgs{WM_MOUSEWHEEL, WM_MOUSEWHEEL}));
    EXPECT_EQ(log[0].hwnd, c);
    EXPECT_EQ(log[1].hwnd, w);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(log[0].wp), -WHEEL_DELTA);
}

TEST_F(Input, AltF4ClosesTheActiveWindow) {
    const HWND w = top(0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ui::runUntilIdle();
    screen->keyDown(VK_MENU);
    screen->pressKey(VK_F4);
    screen->keyUp(VK_MENU);
    ui::runUntilIdle();
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(Input, ADisabledWindowTakesNoInputAndPassesActivationToItsDialog) {
    const HWND owner = top(0, 0, 200, 200);
    const HWND dialog = top(300, 0, 100, 100, WS_POPUP | WS_VISIBLE, 0, owner);
    EnableWindow(owner, FALSE);
    SetActiveWindow(HWND());
    ui::runUntilIdle();
    log.clear();
    screen->click({50, 50});
    ui::runUntilIdle();
    EXPECT_TRUE(msgs(owner).empty());
    EXPECT_EQ(GetActiveWindow(), dialog);
    // Clicking into an inactive enabled window asks WM_MOUSEACTIVATE first; "eat" swallows the click.
    EnableWindow(owner, TRUE);
    handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (h != owner || m != WM_MOUSEACTIVATE) return false;
        r = MA_ACTIVATEANDEAT;
        return true;
    };
    log.clear();
    screen->click({50, 50});
    ui::runUntilIdle();
    EXPECT_EQ(msgsOf({WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}, owner), (Msgs{WM_MOUSEACTIVATE, WM_LBUTTONUP}));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Input, WindowsChangingUnderARestingPointerHearOfIt) {
    const HWND back = top(0, 0, 100, 100);
    screen->moveMouse({50, 50});
    ui::runUntilIdle();
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = back;
    TrackMouseEvent(&tme);
    log.clear();
    // A window appears under the pointer: it hears a move, the one below hears that it was left.
    const HWND front = top(25, 25, 50, 50);
    ui::runUntilIdle();
    EXPECT_EQ(msgsOf({WM_MOUSEMOVE}, front), (Msgs{WM_MOUSEMOVE}));
    EXPECT_EQ(msgsOf({WM_MOUSELEAVE}, back), (Msgs{WM_MOUSELEAVE}));
    // It goes away again: the window below hears a move; nothing changes for a window elsewhere.
    log.clear();
    DestroyWindow(front);
    top(300, 300, 10, 10);
    ui::runUntilIdle();
    EXPECT_EQ(msgsOf({WM_MOUSEMOVE}), (Msgs{WM_MOUSEMOVE}));
    EXPECT_EQ(log.back().hwnd, back);
}

TEST_F(Input, ThePlainFrameMovesSizesAndClosesTheWindow) {
    const HWND w = top(100, 100, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ui::runUntilIdle();
    record = [](UINT m) { return m == WM_ENTERSIZEMOVE || m == WM_EXITSIZEMOVE; };
    // Drag the caption by (30, 40).
    screen->moveMouse({150, 110});
    screen->pressButton();
    screen->moveMouse({170, 130});
    screen->moveMouse({180, 150});
    screen->releaseButton();
    ui::runUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, (RECT{130, 140, 330, 290}));
    EXPECT_EQ(msgs(w), (Msgs{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_FALSE(GetCapture());
    // Drag the bottom-right corner far inwards: the size stops at the minimum tracking size.
    screen->moveMouse({328, 288});
    screen->pressButton();
    screen->moveMouse({0, 0});
    screen->releaseButton();
    ui::runUntilIdle();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.width(), GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(r.height(), GetSystemMetrics(SM_CYMINTRACK));
    // Escape during a move puts the window back.
    const RECT before = r;
    screen->moveMouse({r.left + 30, r.top + 10});
    screen->pressButton();
    screen->moveMouse({r.left + 300, r.top + 300});
    screen->pressKey(VK_ESCAPE);
    screen->releaseButton();
    ui::runUntilIdle();
    GetWindowRect(w, &r);
    EXPECT_EQ(r, before);
    // Pressing and releasing on the close box closes the window.
    screen->click({r.right - 12, r.top + 12});
    ui::runUntilIdle();
    EXPECT_FALSE(IsWindow(w));
}

}  // namespace
}  // namespace uitest
