#include "tools/mkmedia/Sounds.h"

#include "tools/mkmedia/Synth.h"

namespace media {

namespace {

// A mallet instrument: the fundamental, a quickly fading bright overtone and a touch of the
// octave (marimba-like when the overtone sits at four times the pitch).
Tone mallet(double start, double freq, double length, double level, double decay) {
    Tone t;
    t.start = start;
    t.freq = freq;
    t.length = length;
    t.level = level;
    t.attack = 0.002;
    t.decay = decay;
    t.partials = {{1, 1, 1}, {4, 0.22, 0.18}, {2, 0.12, 0.5}, {10, 0.04, 0.06}};
    return t;
}

}  // namespace

std::vector<int16_t> soundClick() {
    Synth s(0.042, kSoundRate);
    Tone body;
    body.freq = 1150;
    body.length = 0.042;
    body.attack = 0.0006;
    body.decay = 0.0075;
    body.partials = {{1, 1, 1}, {2.31, 0.45, 0.6}, {0.46, 0.5, 1.6}};
    s.add(body);
    s.noiseBurst(0, 0.012, 0.9, 0.0016, 5200, 7);
    s.lowPass(7000);
    return s.finish(0.56, 0.3, 8);
}

std::vector<int16_t> soundOver() {
    Synth s(0.062, kSoundRate);
    Tone blip;
    blip.freq = 900;
    blip.freqEnd = 1350;
    blip.glideTime = 0.03;
    blip.length = 0.062;
    blip.attack = 0.006;
    blip.decay = 0.02;
    blip.partials = {{1, 1, 1}, {2, 0.14, 0.6}};
    s.add(blip);
    return s.finish(0.34, 1, 10);
}

std::vector<int16_t> soundSignal() {
    Synth s(0.27, kSoundRate);
    const std::vector<Partial> bell{{1, 1, 1}, {2.0, 0.28, 0.55}, {3.0, 0.1, 0.35}, {5.4, 0.05, 0.15}};
    Tone a;
    a.freq = 783.99;  // G5
    a.length = 0.14;
    a.attack = 0.003;
    a.decay = 0.09;
    a.partials = bell;
    s.add(a);
    Tone b = a;
    b.start = 0.085;
    b.freq = 1174.66;  // D6
    b.length = 0.185;
    b.decay = 0.11;
    s.add(b);
    return s.finish(0.5, 1, 25);
}

std::vector<int16_t> soundTrue() {
    Synth s(0.62, kSoundRate);
    // C5, E5, G5, C6: a major arpeggio, each note ringing into the next.
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.075;
        const bool last = i == 3;
        s.add(mallet(start, notes[i], 0.62 - start, last ? 0.9 : 0.7, last ? 0.2 : 0.12));
    }
    // A soft sustained fifth above the last note gives it a little sparkle.
    Tone shimmer;
    shimmer.start = 0.225;
    shimmer.freq = 1567.98;  // G6
    shimmer.length = 0.39;
    shimmer.level = 0.16;
    shimmer.attack = 0.03;
    shimmer.decay = 0.15;
    s.add(shimmer);
    return s.finish(0.7, 1, 60);
}

std::vector<int16_t> soundFalse() {
    Synth s(0.56, kSoundRate);
    // A rounded reed-like timbre: odd harmonics falling off quickly.
    const std::vector<Partial> reed{{1, 1, 1}, {2, 0.18, 0.8}, {3, 0.3, 0.7}, {5, 0.1, 0.5}, {7, 0.04, 0.4}};
    Tone a;
    a.freq = 392.0;  // G4
    a.length = 0.2;
    a.attack = 0.012;
    a.decay = 0.25;
    a.partials = reed;
    s.add(a);
    Tone b = a;
    b.start = 0.19;
    b.freq = 311.13;     // E flat 4
    b.freqEnd = 293.66;  // sagging to D4
    b.glideTime = 0.3;
    b.length = 0.37;
    b.decay = 0.3;
    b.vibratoHz = 5.5;
    b.vibratoDepth = 0.006;
    s.add(b);
    s.lowPass(2600);
    return s.finish(0.5, 1, 60);
}

}  // namespace media
