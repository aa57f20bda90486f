#pragma once
// The process-wide clock. Real mode reads the monotonic system clock. Virtual mode, for tests,
// holds time still until it is advanced explicitly; reads of the performance counter and of
// timeGetTime also move it on by a small step, so a loop that busy-waits on either finishes at
// once instead of spinning forever. The window system's timers read nowMs(), which never advances
// the virtual clock by itself.
#include <atomic>
#include <cstdint>

#include "platform/sys/WinTypes.h"

namespace sys {

class Clock {
public:
    static Clock& instance();

    // Ticks per second of the performance counter (as on the platform's usual hardware).
    static constexpr int64_t kCounterFrequency = 10'000'000;

    // Monotonic time since an arbitrary origin (the system's boot in real mode).
    uint64_t nowMs() const { return static_cast<uint64_t>(nowNs() / 1'000'000); }
    uint64_t nowUs() const { return static_cast<uint64_t>(nowNs() / 1'000); }
    int64_t nowNs() const;

    // The performance counter; each read advances a virtual clock by the read step.
    int64_t readCounter();
    // timeGetTime: milliseconds, wrapping at 2^32; each read advances a virtual clock by the read step.
    uint32_t readMilliseconds();
    // Real mode sleeps; virtual mode advances the clock by the time asked for.
    void sleepMs(uint32_t ms);

    // A switch that makes the performance counter unavailable, so callers take their fallback path.
    void setCounterAvailable(bool available) { counterAvailable_ = available; }
    bool counterAvailable() const { return counterAvailable_; }

    // Virtual mode. Switching it on starts virtual time at the current real time, so time never
    // jumps backwards for code already running.
    void setVirtual(bool on);
    bool isVirtual() const { return virtual_; }
    void advanceNs(int64_t ns);
    void advanceMs(uint64_t ms) { advanceNs(static_cast<int64_t>(ms) * 1'000'000); }
    // Moves virtual time forward to ms (no effect if it is already there or later).
    void advanceToMs(uint64_t ms);
    // How far one read of the counter or of timeGetTime moves virtual time (default 1 ms).
    void setReadStepNs(int64_t ns) { readStepNs_ = ns < 0 ? 0 : ns; }
    int64_t readStepNs() const { return readStepNs_; }

    // timeBeginPeriod/timeEndPeriod bookkeeping: the system timer is already fine-grained here,
    // so a period request only has to be matched by its release.
    MMRESULT beginPeriod(UINT periodMs);
    MMRESULT endPeriod(UINT periodMs);
    int activePeriodRequests() const { return periodRequests_; }

private:
    Clock() = default;
    int64_t realNs() const;
    void stepAfterRead();

    std::atomic<bool> virtual_{false};
    std::atomic<int64_t> virtualNs_{0};
    std::atomic<int64_t> readStepNs_{1'000'000};
    std::atomic<bool> counterAvailable_{true};
    std::atomic<int> periodRequests_{0};
};

// Test helper: virtual time (with the given read step) for the scope's lifetime; restores the
// previous mode and counter availability afterwards.
class VirtualClockScope {
public:
    explicit VirtualClockScope(int64_t readStepNs = 1'000'000);
    ~VirtualClockScope();
    VirtualClockScope(const VirtualClockScope&) = delete;
    VirtualClockScope& operator=(const VirtualClockScope&) = delete;

private:
    bool wasVirtual_;
    bool counterWasAvailable_;
    int64_t oldStep_;
};

}  // namespace sys

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;

// The platform's calls. The counter functions return FALSE (and leave 0) when the counter has been
// switched off.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(int64_t* count);
BOOL QueryPerformanceFrequency(int64_t* frequency);
DWORD timeGetTime();
DWORD GetTickCount();
MMRESULT timeBeginPeriod(UINT periodMs);
MMRESULT timeEndPeriod(UINT periodMs);
void Sleep(DWORD ms);
