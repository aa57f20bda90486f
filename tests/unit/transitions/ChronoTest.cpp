// The stopwatch on the virtual clock.
#include <gtest/gtest.h>

#include "platform/sys/Clock.h"
#include "transitions/teChrono.h"

namespace {

TEST(ChronoTest, StartPauseStopBankAndForgetTime) {
    sys::VirtualClockScope clock(0);  // reads do not move time: only advanceMs does
    TTEChrono c;
    // The counter is available by default.
    EXPECT_TRUE(c.UsesCounter());
    EXPECT_EQ(c.Elapsed(), 0);
    c.Start();
    sys::Clock::instance().advanceMs(10);
    c.Start();  // already running: keeps its start mark
    EXPECT_NEAR(static_cast<double>(c.Elapsed()), 10.0, 1e-6);
    // While paused, the 5 ms that pass are not counted, so the reading stays at 10.
    c.Pause();
    sys::Clock::instance().advanceMs(5);
    EXPECT_NEAR(static_cast<double>(c.Elapsed()), 10.0, 1e-6);
    c.Start();
    sys::Clock::instance().advanceMs(5);
    // Banked time adds up: 10 before the pause plus 5 after it gives 15.
    EXPECT_NEAR(static_cast<double>(c.Elapsed()), 15.0, 1e-6);
    // Stop forgets all banked time, and a second Stop on a stopped watch still reads 0.
    c.Stop();
    EXPECT_EQ(c.Elapsed(), 0);
    c.Stop();
    EXPECT_EQ(c.Elapsed(), 0);
}

TEST(ChronoTest, WithoutACounterMeasuresWithTheMultimediaTimer) {
    sys::VirtualClockScope clock(0);
    sys::Clock::instance().setCounterAvailable(false);
    // Period requests are counted relative to this starting value, so requests already active do
    // not matter.
    const int before = sys::Clock::instance().activePeriodRequests();
    {
        TTEChrono c;
        EXPECT_FALSE(c.UsesCounter());
        // Without a counter, constructing the watch takes one timer period request.
        EXPECT_EQ(sys::Clock::instance().activePeriodRequests(), before + 1);
        c.Start();
        sys::Clock::instance().advanceMs(7);
        EXPECT_EQ(c.Elapsed(), 7);
    }
    // The destructor gives the request back.
    EXPECT_EQ(sys::Clock::instance().activePeriodRequests(), before);
}

}  // namespace
