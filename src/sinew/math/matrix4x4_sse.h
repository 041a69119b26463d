#pragma once

/// The SSE forms of the matrix products, for builds with SSE2. Each takes aligned loads and stores when the matrices
/// that it reads whole, and the result, lie on 16-byte boundaries, and unaligned ones otherwise. The slots of
/// matrix4x4.h hold these where the processor has SSE.

namespace sinew {

void SSEMatrixMultiply4x3(float* result, const float* a, const float* b);
void SSEMatrixMultiply4x3Transpose(float* result, const float* a, const float* b);
void SSEMatrixMultiply4x4(float* result, const float* a, const float* b);

}  // namespace sinew
