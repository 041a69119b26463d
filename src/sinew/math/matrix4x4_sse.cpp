#include "sinew/math/matrix4x4_sse.h"

#ifdef __SSE2__

#include <cstdint>

#include <emmintrin.h>

namespace sinew {
namespace {

bool IsAligned(const void* address) {
    return reinterpret_cast<uintptr_t>(address) % 16 == 0;
}

template <bool kAligned>
__m128 Load(const float* address) {
    return kAligned ? _mm_load_ps(address) : _mm_loadu_ps(address);
}

template <bool kAligned>
void Store(float* address, __m128 value) {
    kAligned ? _mm_store_ps(address, value) : _mm_storeu_ps(address, value);
}

/// The rows of the right-hand factor, each weighted by an element of the left-hand one.
struct Rows {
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

template <bool kAligned>
Rows LoadRows(const float* m) {
    return {{Load<kAligned>(m), Load<kAligned>(m + 4), Load<kAligned>(m + 8), Load<kAligned>(m + 12)}};
}

/// The last lane of each row is meaningless. All of `b` is read before anything is written.
template <bool kAligned>
void AffineProduct(__m128 (&product)[4], const float* a, const float* b) {
    const Rows rows = LoadRows<kAligned>(b);
    // Left rolled, the product goes through the stack.
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) product[i] = rows.SumOfThree(_mm_loadu_ps(a + 4 * i));
    product[3] = _mm_add_ps(product[3], rows.row[3]);
}

template <bool kAligned>
void Multiply4x3(float* result, const float* a, const float* b) {
    __m128 product[4];
    AffineProduct<kAligned>(product, a, b);
    const __m128 firstThree = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) Store<kAligned>(result + 4 * i, _mm_and_ps(product[i], firstThree));
    Store<kAligned>(result + 12, _mm_or_ps(_mm_and_ps(product[3], firstThree), _mm_setr_ps(0, 0, 0, 1)));
}

/// The result is 48 bytes, so it is written unaligned either way.
template <bool kAligned>
void Multiply4x3Transpose(float* result, const float* a, const float* b) {
    __m128 product[4];
    AffineProduct<kAligned>(product, a, b);
    _MM_TRANSPOSE4_PS(product[0], product[1], product[2], product[3]);
    for (int i = 0; i < 3; ++i) _mm_storeu_ps(result + 4 * i, product[i]);
}

/// Row i of the result needs only row i of `a`, so `a` may be the result.
template <bool kAligned>
void Multiply4x4(float* result, const float* a, const float* b) {
    const Rows rows = LoadRows<kAligned>(b);
    for (int i = 0; i < 16; i += 4) {
        Store<kAligned>(result + i, _mm_add_ps(rows.SumOfThree(a + i), rows.Weighted(3, a + i)));
    }
}

}  // namespace

void SSEMatrixMultiply4x3(float* result, const float* a, const float* b) {
    IsAligned(result) && IsAligned(b) ? Multiply4x3<true>(result, a, b) : Multiply4x3<false>(result, a, b);
}

void SSEMatrixMultiply4x3Transpose(float* result, const float* a, const float* b) {
    IsAligned(b) ? Multiply4x3Transpose<true>(result, a, b) : Multiply4x3Transpose<false>(result, a, b);
}

void SSEMatrixMultiply4x4(float* result, const float* a, const float* b) {
    IsAligned(result) && IsAligned(b) ? Multiply4x4<true>(result, a, b) : Multiply4x4<false>(result, a, b);
}

}  // namespace sinew

#endif
