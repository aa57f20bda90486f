#pragma once
// A small additive synthesiser for the game's sounds: tones made of a few partials with their
// own decays, pitch glides, noise bursts, and a final pass that fades the ends and sets the
// peak level, so no sound clicks or clips.
#include <cstdint>
#include <vector>

namespace media {

struct Partial {
    double ratio = 1;     // frequency relative to the tone
    double level = 1;     // amplitude relative to the tone
    double decayMul = 1;  // this partial's decay time relative to the tone's
};

struct Tone {
    double start = 0;      // seconds
    double length = 0.2;   // seconds (the tone is faded out by its end)
    double freq = 440;     // Hz at the start
    double freqEnd = 0;    // Hz at the end of the glide (0: no glide)
    double glideTime = 0;  // seconds the glide takes
    double level = 1;
    double attack = 0.004;                   // seconds
    double decay = 0.2;                      // exponential time constant, seconds (0: none)
    double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
    std::vector<Partial> partials{{1, 1, 1}};
};

class Synth {
public:
    explicit Synth(double seconds, int rate = 44100);

    void add(const Tone& tone);
    // Filtered noise (a one-pole low-pass at `cutoff` Hz) with a fast attack and decay.
    void noiseBurst(double start, double length, double level, double decay, double cutoff, uint32_t seed);
    // A one-pole low-pass over everything so far.
    void lowPass(double cutoff);

    // Fades the first and last milliseconds, scales the peak to `peak` (0..1 of full scale) and
    // returns 16-bit samples.
    std::vector<int16_t> finish(double peak, double fadeInMs = 1.0, double fadeOutMs = 6.0) const;

    int rate() const { return rate_; }

private:
    int rate_;
    std::vector<double> buf_;
};

// Level and length of a finished sound, for the build log and the tests.
struct WaveSummary {
    double peak = 0;    // of full scale, 0..1
    double peakDb = 0;  // dBFS
    double rmsDb = 0;   // dBFS over the whole sound
    double durationMs = 0;
    int clipped = 0;  // samples at full scale
};
WaveSummary summarise(const std::vector<int16_t>& samples, int rate);

}  // namespace media
