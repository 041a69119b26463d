#include "sinew/math/vector.h"

namespace sinew {

float NormalizeOrZero3(float* vector) {
    constexpr float kShortest = 1e-5f;
    const float length = VectorLength3(vector);
    const bool hasDirection = length > kShortest;
    for (int i = 0; i < 3; ++i) vector[i] = hasDirection ? vector[i] / length : 0;
    return length;
}

bool AreClose(int32_t count, const float* a, const float* b, float tolerance) {
    float sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += std::abs(a[i] - b[i]);
    return sum < tolerance;
}

void BuildPerpendicularPair(const float* vector, float* first, float* second) {
    // With the vector's largest axis left out, the helper cannot be parallel to it.
    int largest = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::abs(vector[i]) > std::abs(vector[largest])) largest = i;
    }
    float helper[3] = {1, 1, 1};
    helper[largest] = 0;

    VectorCrossProduct3(first, helper, vector);
    NormalizeOrZero3(first);
    VectorCrossProduct3(second, vector, first);
    NormalizeOrZero3(second);
}

void BuildPerpendicularPairFlipped(const float* vector, float* first, float* second) {
    BuildPerpendicularPair(vector, first, second);
    VectorScale3(first, -1);
}

}  // namespace sinew
