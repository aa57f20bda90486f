#include "transitions/teChrono.h"

#include "platform/sys/Clock.h"

TTEChrono::TTEChrono() {
    int64_t frequency = 0;
    usesCounter_ = QueryPerformanceFrequency(&frequency) && frequency > 0;
    if (usesCounter_)
        frequency_ = frequency;
    else
        timeBeginPeriod(1);  // the fallback is only as fine as the multimedia timer is asked to be
}

TTEChrono::~TTEChrono() {
    if (!usesCounter_) timeEndPeriod(1);
}

int64_t TTEChrono::now() const {
    if (usesCounter_) {
        int64_t count = 0;
        QueryPerformanceCounter(&count);
        return count;
    }
    return static_cast<int64_t>(timeGetTime());
}

long double TTEChrono::Elapsed() const {
    if (stopped_ || paused_) return accumulated_;
    const int64_t delta = now() - startMark_;
    if (usesCounter_) return accumulated_ + static_cast<long double>(delta) * 1000.0L / frequency_;
    // timeGetTime wraps at 2^32: the 32-bit difference is the time passed.
    return accumulated_ + static_cast<long double>(static_cast<uint32_t>(delta));
}

void TTEChrono::Start() {
    if (!stopped_ && !paused_) return;
    startMark_ = now();
    stopped_ = false;
    paused_ = false;
}

void TTEChrono::Pause() {
    if (stopped_ || paused_) return;
    accumulated_ = Elapsed();
    paused_ = true;
}

void TTEChrono::Stop() {
    Pause();
    accumulated_ = 0;
    stopped_ = true;
}
