#include "sinew/core/cpu_features.h"

#if defined(__SSE__) && (defined(__x86_64__) || defined(__i386__))
#include <x86intrin.h>
#define SINEW_ASKS_THE_PROCESSOR 1
#endif

namespace sinew {
namespace {

#ifdef SINEW_ASKS_THE_PROCESSOR

/// A processor that lets a program flip this flag answers the identification instruction.
constexpr unsigned kIdentificationFlag = 0x200000;
/// In the feature word of leaf 1.
constexpr unsigned kSSEFeature = 0x2000000;

bool CanToggleIdentificationFlag() {
    const auto flags = __readeflags();
    __writeeflags(flags ^ kIdentificationFlag);
    const auto toggled = __readeflags();
    __writeeflags(flags);
    return ((flags ^ toggled) & kIdentificationFlag) != 0;
}

bool AskTheProcessor() {
    if (!CanToggleIdentificationFlag()) return false;
    unsigned eax = 1, ebx = 0, ecx = 0, edx = 0;
    __asm__("cpuid" : "+a"(eax), "=b"(ebx), "+c"(ecx), "=d"(edx));
    return (edx & kSSEFeature) != 0;
}

#else

bool AskTheProcessor() {
    return false;
}

#endif

}  // namespace

bool CPUHasSSE() {
    static const bool available = AskTheProcessor();
    return available;
}

}  // namespace sinew
