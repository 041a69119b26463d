#include "sinew/math/matrix4x4.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sinew {

#ifdef __SSE2__

namespace {

// Unaligned loads cost nothing extra on aligned data, so one form serves both.
struct Rows {
    explicit Rows(const float* m)
        : row{_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)} {}

    /// Sums in the order of the generic routines, which makes the results the same to the last bit.
    __m128 SumOfThree(const float* weights) const {
        const __m128 sum = _mm_add_ps(Weighted(0, weights), Weighted(1, weights));
        return _mm_add_ps(sum, Weighted(2, weights));
    }

    __m128 Weighted(int i, const float* weights) const { return _mm_mul_ps(_mm_set1_ps(weights[i]), row[i]); }

    /// The same with the weights in the lanes of one register, which spares reading each one alone.
    __m128 SumOfThree(__m128 weights) const {
        const __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x00), row[0]),
                                      _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x55), row[1]));
        return _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0xAA), row[2]));
    }

    __m128 row[4];
};

/// The last lane of each row is meaningless.
inline void AffineProduct(__m128 (&product)[4], const float* a, const float* b) {
    const Rows rows(b);
    // Left rolled, the product goes through the stack.
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) product[i] = rows.SumOfThree(_mm_loadu_ps(a + 4 * i));
    product[3] = _mm_add_ps(product[3], rows.row[3]);
}

}  // namespace

void MatrixMultiply4x3(float* result, const float* a, const float* b) {
    __m128 product[4];
    AffineProduct(product, a, b);
    const __m128 firstThree = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) _mm_storeu_ps(result + 4 * i, _mm_and_ps(product[i], firstThree));
    _mm_storeu_ps(result + 12, _mm_or_ps(_mm_and_ps(product[3], firstThree), _mm_setr_ps(0, 0, 0, 1)));
}

void MatrixMultiply4x3Transpose(float* result, const float* a, const float* b) {
    __m128 product[4];
    AffineProduct(product, a, b);
    _MM_TRANSPOSE4_PS(product[0], product[1], product[2], product[3]);
    for (int i = 0; i < 3; ++i) _mm_storeu_ps(result + 4 * i, product[i]);
}

void MatrixMultiply4x4(float* result, const float* a, const float* b) {
    const Rows rows(b);
    for (int i = 0; i < 16; i += 4)
        _mm_storeu_ps(result + i, _mm_add_ps(rows.SumOfThree(a + i), rows.Weighted(3, a + i)));
}

#else

void MatrixMultiply4x3(float* result, const float* a, const float* b) {
    GenericMatrixMultiply4x3(result, a, b);
}

void MatrixMultiply4x3Transpose(float* result, const float* a, const float* b) {
    GenericMatrixMultiply4x3Transpose(result, a, b);
}

void MatrixMultiply4x4(float* result, const float* a, const float* b) {
    GenericMatrixMultiply4x4(result, a, b);
}

#endif

}  // namespace sinew
