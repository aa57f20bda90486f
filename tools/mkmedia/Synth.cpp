#include "tools/mkmedia/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {

Synth::Synth(double seconds, int rate) : rate_(rate), buf_(static_cast<size_t>(std::ceil(seconds * rate)), 0.0) {}

void Synth::add(const Tone& t) {
    const double twoPi = 2 * std::numbers::pi;
    const size_t first = static_cast<size_t>(std::max(0.0, t.start * rate_));
    const size_t count = static_cast<size_t>(t.length * rate_);
    std::vector<double> phase(t.partials.size(), 0.0);
    const double fadeOut = std::min(0.03, t.length * 0.3);
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
        const double time = static_cast<double>(i) / rate_;
        double f = t.freq;
        if (t.freqEnd > 0 && t.glideTime > 0) {
            const double u = std::min(1.0, time / t.glideTime);
            f = t.freq * std::pow(t.freqEnd / t.freq, u * u * (3 - 2 * u));
        }
        if (t.vibratoHz > 0) f *= 1 + t.vibratoDepth * std::sin(twoPi * t.vibratoHz * time);
        double attack = t.attack > 0 ? std::min(1.0, time / t.attack) : 1.0;
        attack = std::sin(attack * std::numbers::pi / 2);
        const double tail = std::min(1.0, (t.length - time) / fadeOut);
        double v = 0;
        for (size_t k = 0; k < t.partials.size(); ++k) {
            const Partial& p = t.partials[k];
            const double decay = t.decay > 0 ? std::exp(-time / (t.decay * p.decayMul)) : 1.0;
            phase[k] += twoPi * f * p.ratio / rate_;
            v += p.level * decay * std::sin(phase[k]);
        }
        buf_[first + i] += t.level * attack * std::max(0.0, tail) * v;
    }
}

void Synth::noiseBurst(double start, double length, double level, double decay, double cutoff, uint32_t seed) {
    const size_t first = static_cast<size_t>(start * rate_);
    const size_t count = static_cast<size_t>(length * rate_);
    const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / rate_);
    double lp = 0;
    uint32_t s = seed ? seed : 1;
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
        s = s * 1664525u + 1013904223u;
        const double white = static_cast<double>(s >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        lp += a * (white - lp);
        const double time = static_cast<double>(i) / rate_;
        const double env = std::min(1.0, time / 0.0004) * std::exp(-time / decay);
        buf_[first + i] += level * env * lp;
    }
}

void Synth::lowPass(double cutoff) {
    const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / rate_);
    double lp = 0;
    for (double& v : buf_) {
        lp += a * (v - lp);
        v = lp;
    }
}

std::vector<int16_t> Synth::finish(double peak, double fadeInMs, double fadeOutMs) const {
    std::vector<double> b = buf_;
    const size_t in = static_cast<size_t>(fadeInMs / 1000 * rate_), out = static_cast<size_t>(fadeOutMs / 1000 * rate_);
    for (size_t i = 0; i < in && i < b.size(); ++i) b[i] *= static_cast<double>(i) / in;
    for (size_t i = 0; i < out && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / out;
    double maxAbs = 0;
    for (double v : b) maxAbs = std::max(maxAbs, std::abs(v));
    const double k = maxAbs > 0 ? peak * 32767.0 / maxAbs : 0;
    std::vector<int16_t> s(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        s[i] = static_cast<int16_t>(std::clamp(std::lround(b[i] * k), -32767L, 32767L));
    return s;
}

WaveSummary summarise(const std::vector<int16_t>& samples, int rate) {
    WaveSummary w;
    double sumSq = 0;
    int maxAbs = 0;
    for (int16_t v : samples) {
        const int a = std::abs(static_cast<int>(v));
        maxAbs = std::max(maxAbs, a);
        sumSq += static_cast<double>(v) * v;
        if (a >= 32767) ++w.clipped;
    }
    w.peak = maxAbs / 32768.0;
    w.peakDb = maxAbs > 0 ? 20 * std::log10(w.peak) : -120;
    const double rms = samples.empty() ? 0 : std::sqrt(sumSq / samples.size()) / 32768.0;
    w.rmsDb = rms > 0 ? 20 * std::log10(rms) : -120;
    w.durationMs = samples.size() * 1000.0 / rate;
    return w;
}

}  // namespace media
