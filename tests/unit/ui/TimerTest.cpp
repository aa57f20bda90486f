// Timers on the virtual clock: periods, renewal, killing, timer procedures, thread timers, and
// their place behind every other message.
#include "UiFixture.h"
#include "platform/sys/Clock.h"

namespace uitest {
namespace {

std::vector<UINT_PTR>* procTicks;
void timerProc(HWND, UINT, UINT_PTR id, DWORD) {
    procTicks->push_back(id);
}

class Timers : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        record = [](UINT m) { return m == WM_TIMER || m >= WM_USER; };
        w = top(0, 0, 10, 10);
        ui::runUntilIdle();
        log.clear();
        procTicks = &ticks;
    }
    size_t timerCount(UINT_PTR id) const {
        size_t n = 0;
        for (const Seen& s : log)
            if (s.msg == WM_TIMER && s.wp == id) ++n;
        return n;
    }
    sys::VirtualClockScope clock;
    HWND w;
    std::vector<UINT_PTR> ticks;
};

TEST_F(Timers, AFiveSecondTimerFiresEveryFiveSecondsOfVirtualTime) {
    ASSERT_EQ(SetTimer(w, 7, 5000, nullptr), 7u);
    ui::runFor(4999);
    EXPECT_EQ(timerCount(7), 0u);
    ui::runFor(1);
    EXPECT_EQ(timerCount(7), 1u);
    ui::runFor(10000);
    EXPECT_EQ(timerCount(7), 3u);
    // Setting it again starts its period afresh; killing it stops it.
    ui::runFor(4000);
    SetTimer(w, 7, 5000, nullptr);
    ui::runFor(4000);
    EXPECT_EQ(timerCount(7), 3u);
    EXPECT_TRUE(KillTimer(w, 7));
    EXPECT_FALSE(KillTimer(w, 7));
    ui::runFor(20000);
    EXPECT_EQ(timerCount(7), 3u);
}

TEST_F(Timers, MissedPeriodsDoNotPileUp) {
    SetTimer(w, 1, 100, nullptr);
    sys::Clock::instance().advanceMs(1000);  // the loop was busy for ten periods
    ui::runUntilIdle();
    EXPECT_EQ(timerCount(1), 1u);
}

TEST_F(Timers, ProceduresThreadTimersAndDestroyedWindows) {
    SetTimer(w, 3, 100, &timerProc);
    const UINT_PTR thread = SetTimer(HWND(), 0, 40, &timerProc);
    EXPECT_NE(thread, 0u);
    ui::runFor(100);
    EXPECT_EQ(ticks, (std::vector<UINT_PTR>{thread, thread, 3}));
    EXPECT_EQ(timerCount(3), 0u);  // a timer with a procedure does not reach the window
    // A made-up WM_TIMER cannot make the loop call an address it names.
    PostMessageA(w, WM_TIMER, 99, reinterpret_cast<LPARAM>(&timerProc));
    ui::runUntilIdle();
    EXPECT_EQ(ticks.size(), 3u);
    KillTimer(HWND(), thread);
    DestroyWindow(w);
    ui::runFor(1000);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(Timers, TimersWaitBehindPostedMessagesAndPaints) {
    SetTimer(w, 1, 10, nullptr);
    sys::Clock::instance().advanceMs(10);
    PostMessageA(w, WM_USER, 0, 0);
    InvalidateRect(w, nullptr, TRUE);
    MSG m;
    std::vector<UINT> order;
    for (int i = 0; i < 3 && PeekMessageA(&m, HWND(), 0, 0, PM_REMOVE); ++i) {
        order.push_back(m.message);
        DispatchMessageA(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

}  // namespace
}  // namespace uitest
