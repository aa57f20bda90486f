#include <gtest/gtest.h>

#include "platform/sys/Clock.h"

using sys::Clock;

TEST(Clock, VirtualBusyWaitOnTheCounterFinishesAtOnce) {
    sys::VirtualClockScope virt;
    LARGE_INTEGER freq, start, now;
    ASSERT_TRUE(QueryPerformanceFrequency(&freq));
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    // A stopwatch spinning for five seconds, as the transitions pace their frames.
    int reads = 0;
    do {
        QueryPerformanceCounter(&now);
        ++reads;
    } while ((now.QuadPart - start.QuadPart) * 1000 / freq.QuadPart < 5000);
    EXPECT_EQ(reads, 5000);  // one millisecond per read

    const DWORD t0 = timeGetTime();
    while (timeGetTime() - t0 < 250) {
    }
    EXPECT_GE(timeGetTime() - t0, 250u);
}

TEST(Clock, VirtualTimeMovesOnlyWhenAdvanced) {
    sys::VirtualClockScope virt(0);
    Clock& c = Clock::instance();
    const uint64_t t0 = c.nowMs();
    EXPECT_EQ(timeGetTime(), timeGetTime());  // read step 0: reads do not move it
    EXPECT_EQ(c.nowMs(), t0);
    c.advanceMs(1500);
    EXPECT_EQ(c.nowMs(), t0 + 1500);
    Sleep(40);  // sleeping on a virtual clock is advancing it
    EXPECT_EQ(c.nowMs(), t0 + 1540);
    c.advanceToMs(t0 + 1000);  // never backwards
    EXPECT_EQ(c.nowMs(), t0 + 1540);
    c.advanceToMs(t0 + 2000);
    EXPECT_EQ(c.nowMs(), t0 + 2000);
    int64_t ticks = 0;
    ASSERT_TRUE(QueryPerformanceCounter(&ticks));
    EXPECT_EQ(ticks / (Clock::kCounterFrequency / 1000), static_cast<int64_t>(t0 + 2000));
}

TEST(Clock, CounterSwitchMakesBothCallsFail) {
    sys::VirtualClockScope virt;  // restores availability afterwards
    Clock::instance().setCounterAvailable(false);
    LARGE_INTEGER v;
    v.QuadPart = 77;
    EXPECT_FALSE(QueryPerformanceFrequency(&v));
    EXPECT_EQ(v.QuadPart, 0);
    EXPECT_FALSE(QueryPerformanceCounter(&v));
    // The fallback the stopwatch takes still runs.
    const DWORD a = timeGetTime();
    EXPECT_EQ(timeGetTime(), a + 1);
    Clock::instance().setCounterAvailable(true);
    EXPECT_TRUE(QueryPerformanceFrequency(&v));
    EXPECT_EQ(v.QuadPart, Clock::kCounterFrequency);
}

TEST(Clock, PeriodRequestsMustBeMatched) {
    const int before = Clock::instance().activePeriodRequests();
    EXPECT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
    EXPECT_EQ(Clock::instance().activePeriodRequests(), before + 1);
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    if (before == 0) {
        EXPECT_EQ(timeEndPeriod(1), TIMERR_NOCANDO);
    }
}

TEST(Clock, RealCounterIsMonotonicAndSleepWaits) {
    ASSERT_FALSE(Clock::instance().isVirtual());
    int64_t a = 0, b = 0, f = 0;
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    ASSERT_TRUE(QueryPerformanceCounter(&a));
    Sleep(20);
    ASSERT_TRUE(QueryPerformanceCounter(&b));
    EXPECT_GE((b - a) * 1000 / f, 19);
    EXPECT_LT((b - a) * 1000 / f, 2000);
}
