#pragma once
// What the processor offers to the pixel loops that have a vector variant (the MMX alpha blend).
// Tests force either path with an override.
#include <optional>

#include "platform/sys/WinTypes.h"

namespace sys {

struct CpuFeatures {
    bool cpuid = false;  // the CPUID instruction exists
    int family = 0;      // processor family from CPUID leaf 1 (with the extended family added)
    bool mmx = false;    // leaf 1, EDX bit 23, on a family above 4
    bool sse2 = false;   // leaf 1, EDX bit 26
};

// The processor's features, or the override when one is set.
CpuFeatures cpuFeatures();
// What CPUID itself reports, ignoring any override.
CpuFeatures detectCpuFeatures();
void setCpuFeaturesOverride(std::optional<CpuFeatures> features);

}  // namespace sys

constexpr DWORD PF_MMX_INSTRUCTIONS_AVAILABLE = 3;
constexpr DWORD PF_XMMI64_INSTRUCTIONS_AVAILABLE = 10;  // SSE2

BOOL IsProcessorFeaturePresent(DWORD feature);
