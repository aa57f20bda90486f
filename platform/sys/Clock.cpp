#include "platform/sys/Clock.h"

#include <cerrno>
#include <ctime>

namespace sys {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

int64_t Clock::realNs() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

int64_t Clock::nowNs() const {
    return virtual_ ? virtualNs_.load() : realNs();
}

void Clock::stepAfterRead() {
    if (virtual_) virtualNs_ += readStepNs_.load();
}

int64_t Clock::readCounter() {
    const int64_t ns = nowNs();
    stepAfterRead();
    return ns / (1'000'000'000 / kCounterFrequency);
}

uint32_t Clock::readMilliseconds() {
    const int64_t ns = nowNs();
    stepAfterRead();
    return static_cast<uint32_t>(static_cast<uint64_t>(ns / 1'000'000));
}

void Clock::sleepMs(uint32_t ms) {
    if (virtual_) {
        advanceMs(ms);
        return;
    }
    timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
    timespec rem{};
    while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

void Clock::setVirtual(bool on) {
    if (on == virtual_) return;
    if (on) virtualNs_ = realNs();
    virtual_ = on;
}

void Clock::advanceNs(int64_t ns) {
    if (ns > 0) virtualNs_ += ns;
}

void Clock::advanceToMs(uint64_t ms) {
    const int64_t target = static_cast<int64_t>(ms) * 1'000'000;
    int64_t cur = virtualNs_.load();
    while (cur < target && !virtualNs_.compare_exchange_weak(cur, target)) {
    }
}

MMRESULT Clock::beginPeriod(UINT periodMs) {
    if (periodMs == 0 || periodMs > 1'000'000) return TIMERR_NOCANDO;
    ++periodRequests_;
    return TIMERR_NOERROR;
}

MMRESULT Clock::endPeriod(UINT periodMs) {
    if (periodMs == 0 || periodMs > 1'000'000) return TIMERR_NOCANDO;
    int cur = periodRequests_.load();
    do {
        if (cur <= 0) return TIMERR_NOCANDO;
    } while (!periodRequests_.compare_exchange_weak(cur, cur - 1));
    return TIMERR_NOERROR;
}

VirtualClockScope::VirtualClockScope(int64_t readStepNs) {
    Clock& c = Clock::instance();
    wasVirtual_ = c.isVirtual();
    counterWasAvailable_ = c.counterAvailable();
    oldStep_ = c.readStepNs();
    c.setVirtual(true);
    c.setReadStepNs(readStepNs);
}

VirtualClockScope::~VirtualClockScope() {
    Clock& c = Clock::instance();
    c.setReadStepNs(oldStep_);
    c.setCounterAvailable(counterWasAvailable_);
    c.setVirtual(wasVirtual_);
}

}  // namespace sys

BOOL QueryPerformanceCounter(int64_t* count) {
    sys::Clock& c = sys::Clock::instance();
    if (!count) return FALSE;
    if (!c.counterAvailable()) {
        *count = 0;
        return FALSE;
    }
    *count = c.readCounter();
    return TRUE;
}

BOOL QueryPerformanceFrequency(int64_t* frequency) {
    sys::Clock& c = sys::Clock::instance();
    if (!frequency) return FALSE;
    if (!c.counterAvailable()) {
        *frequency = 0;
        return FALSE;
    }
    *frequency = sys::Clock::kCounterFrequency;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    return QueryPerformanceCounter(count ? &count->QuadPart : nullptr);
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    return QueryPerformanceFrequency(frequency ? &frequency->QuadPart : nullptr);
}

DWORD timeGetTime() {
    return sys::Clock::instance().readMilliseconds();
}
DWORD GetTickCount() {
    return sys::Clock::instance().readMilliseconds();
}
MMRESULT timeBeginPeriod(UINT periodMs) {
    return sys::Clock::instance().beginPeriod(periodMs);
}
MMRESULT timeEndPeriod(UINT periodMs) {
    return sys::Clock::instance().endPeriod(periodMs);
}
void Sleep(DWORD ms) {
    sys::Clock::instance().sleepMs(ms);
}
