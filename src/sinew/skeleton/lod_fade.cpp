#include <algorithm>

#include "sinew/skeleton/skeleton.h"

namespace sinew {
namespace {

constinit float fadeStartFraction = 0.8f;

}  // namespace

float GetLODFadeStartFraction() {
    return fadeStartFraction;
}

void SetLODFadeStartFraction(float fraction) {
    fadeStartFraction = std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace sinew
