#pragma once
// The five sounds of the game, synthesised: 16-bit mono samples at kSoundRate.
#include <cstdint>
#include <vector>

namespace media {

inline constexpr int kSoundRate = 44100;

std::vector<int16_t> soundClick();   // a soft wooden tap, ~40 ms
std::vector<int16_t> soundOver();    // a quiet rising blip, ~60 ms
std::vector<int16_t> soundSignal();  // a two-note chime, ~260 ms
std::vector<int16_t> soundTrue();    // a bright rising arpeggio, ~620 ms
std::vector<int16_t> soundFalse();   // a soft falling two-note "uh-oh", ~560 ms

}  // namespace media
