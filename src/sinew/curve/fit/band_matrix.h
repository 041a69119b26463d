#pragma once

#include <cstddef>
#include <cstdint>

#include "sinew/curve/fit/solver_memory.h"

namespace sinew {

/// A symmetric, positive semi-definite matrix that is zero beyond a few diagonals, and its Cholesky solver.
/// Time and space are linear in the number of rows. The storage is kept from one `Reset` to the next.
class BandMatrix {
public:
    void Reserve(SolverMemory& memory, int32_t maxRows, int32_t maxWidth) {
        ReserveIn(memory, entries, static_cast<size_t>(maxRows) * maxWidth);
    }

    /// Makes the matrix zero. `bandWidth` counts the main diagonal and those below it.
    void Reset(int32_t rowCount, int32_t bandWidth);

    /// An entry of the lower band: row - width < column <= row.
    double& At(int32_t row, int32_t column) { return entries[static_cast<size_t>(row) * width + (row - column)]; }

    /// Replaces the `columns` right-hand sides in `values` (row after row) by the solutions, and the matrix by its
    /// factor. An unknown that the equations leave open comes out as next to zero.
    void Solve(int32_t columns, double* values);

private:
    void Factor();

    SolverVector<double> entries;
    int32_t rows = 0;
    int32_t width = 0;
};

}  // namespace sinew
