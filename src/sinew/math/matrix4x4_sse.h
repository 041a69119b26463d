#pragma once

/// The SSE forms of the matrix products, for builds with SSE2. Each takes aligned loads and stores when the matrices
/// that it reads whole, and the result, lie on 16-byte boundaries, and unaligned ones otherwise. The slots of
/// matrix4x4.h hold these where the processor has SSE.

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sinew {

void SSEMatrixMultiply4x3(float* result, const float* a, const float* b);
void SSEMatrixMultiply4x3Transpose(float* result, const float* a, const float* b);
void SSEMatrixMultiply4x4(float* result, const float* a, const float* b);

#ifdef __SSE2__

/// The product of `a` and the matrix whose rows are held in `b`, `a`'s last column taken to be (0, 0, 0, 1), summed in
/// the order of the generic routines so that the bits are theirs; the last lane of each row is meaningless.
[[gnu::always_inline]] inline void SSEAffineRows(__m128 (&product)[4], const float* a, const __m128 (&b)[4]) {
    // Left rolled, the product goes through the stack.
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        const __m128 weights = _mm_loadu_ps(a + 4 * i);
        const __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x00), b[0]),
                                      _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x55), b[1]));
        product[i] = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0xAA), b[2]));
    }
    product[3] = _mm_add_ps(product[3], b[3]);
}

/// Gives the rows of such a product the last column (0, 0, 0, 1), as the 4x3 product writes it.
[[gnu::always_inline]] inline void SSECloseAffineRows(__m128 (&product)[4]) {
    const __m128 firstThree = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) product[i] = _mm_and_ps(product[i], firstThree);
    product[3] = _mm_or_ps(_mm_and_ps(product[3], firstThree), _mm_setr_ps(0, 0, 0, 1));
}

#endif

}  // namespace sinew
