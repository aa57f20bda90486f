#pragma once
// The blend's pixel workers: one level of a cross-fade from an old to a new image, written into a
// work image. Each colour component c of a pixel becomes
//   level <= 128: old + floor((new - old) * level / 256)
//   level  > 128: new + floor((old - new) * m / 256), m = 255 - level (8-bit components) or
//                 256 - level (the 5- and 6-bit components of 15- and 16-bit pixels).
// For 24- and 32-bit images every byte is a component of its own, whatever pixel it belongs to.
// The loops run over plain pointers in fixed blocks so the compiler turns them into vector code.
#include <cstddef>
#include <cstdint>

namespace teBlndWk {

// Bytes of 24- or 32-bit images; level 1..254.
void BlendBytes(const uint8_t* oldBytes, const uint8_t* newBytes, uint8_t* work, size_t count, int level);
// 5-5-5 or 5-6-5 pixels; level 8..248 (eight times the step).
void Blend555(const uint16_t* oldPixels, const uint16_t* newPixels, uint16_t* work, size_t count, int level);
void Blend565(const uint16_t* oldPixels, const uint16_t* newPixels, uint16_t* work, size_t count, int level);
// Share of equal 32-bit words, in per cent (integer division); 0 for no words.
int EqualPercent(const uint32_t* a, const uint32_t* b, size_t words);

// The reference definition of one component, for tests and odd cases.
constexpr int BlendComponent(int oldValue, int newValue, int level, int top) {
    if (level <= 128) return oldValue + ((newValue - oldValue) * level >> 8);
    return newValue + ((oldValue - newValue) * (top - level) >> 8);
}

}  // namespace teBlndWk
