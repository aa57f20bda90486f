#include "platform/sys/CpuFeatures.h"

#include <mutex>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace sys {
namespace {

std::mutex overrideMutex;
std::optional<CpuFeatures> featureOverride;

}  // namespace

CpuFeatures detectCpuFeatures() {
    CpuFeatures f;
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        f.cpuid = true;
        const int baseFamily = static_cast<int>((eax >> 8) & 0xF);
        f.family = baseFamily == 0xF ? baseFamily + static_cast<int>((eax >> 20) & 0xFF) : baseFamily;
        f.mmx = f.family > 4 && (edx & (1u << 23)) != 0;
        f.sse2 = (edx & (1u << 26)) != 0;
    }
#endif
    return f;
}

CpuFeatures cpuFeatures() {
    {
        std::lock_guard lock(overrideMutex);
        if (featureOverride) return *featureOverride;
    }
    static const CpuFeatures detected = detectCpuFeatures();
    return detected;
}

void setCpuFeaturesOverride(std::optional<CpuFeatures> features) {
    std::lock_guard lock(overrideMutex);
    featureOverride = features;
}

}  // namespace sys

BOOL IsProcessorFeaturePresent(DWORD feature) {
    const sys::CpuFeatures f = sys::cpuFeatures();
    switch (feature) {
        case PF_MMX_INSTRUCTIONS_AVAILABLE:
            return f.mmx ? TRUE : FALSE;
        case PF_XMMI64_INSTRUCTIONS_AVAILABLE:
            return f.sse2 ? TRUE : FALSE;
        default:
            return FALSE;
    }
}
