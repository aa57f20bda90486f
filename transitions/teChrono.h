#pragma once
// TTEChrono: the stopwatch transitions measure their frames with. It reads the high-resolution
// performance counter, or timeGetTime at 1 ms resolution on a machine without one; time banked by
// earlier runs survives Pause and is dropped by Stop.
#include <cstdint>

class TTEChrono {
public:
    TTEChrono();
    ~TTEChrono();
    TTEChrono(const TTEChrono&) = delete;
    TTEChrono& operator=(const TTEChrono&) = delete;

    // Starts or resumes; starting a running stopwatch keeps its start mark.
    void Start();
    // Banks the time so far; only a running stopwatch pauses.
    void Pause();
    // Pause, then forget everything: Elapsed is 0 afterwards.
    void Stop();
    // Milliseconds measured so far.
    long double Elapsed() const;

    bool Stopped() const { return stopped_; }
    bool Paused() const { return paused_; }
    bool UsesCounter() const { return usesCounter_; }

private:
    int64_t now() const;

    long double accumulated_ = 0;
    bool stopped_ = true;
    bool paused_ = false;
    bool usesCounter_ = false;
    int64_t frequency_ = 0;
    int64_t startMark_ = 0;
};
