#include <algorithm>

#include "sinew/skeleton/skeleton.h"

namespace sinew {
namespace {

constinit float LODFadeStartFraction = 0.8f;

}  // namespace

float GetLODFadeStartFraction() {
    return LODFadeStartFraction;
}

void SetLODFadeStartFraction(float fraction) {
    LODFadeStartFraction = std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace sinew
