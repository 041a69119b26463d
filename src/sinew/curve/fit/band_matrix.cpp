#include "sinew/curve/fit/band_matrix.h"

#include <algorithm>
#include <cmath>

namespace sinew {

void BandMatrix::Reset(int32_t rowCount, int32_t bandWidth) {
    rows = rowCount;
    width = bandWidth;
    entries.assign(static_cast<size_t>(rows) * width, 0.0);
}

// The diagonal ends up holding reciprocals. A vanishing pivot is left as it is, which multiplies its unknown away.
void BandMatrix::Factor() {
    constexpr double kSmallestPivot = 1e-5;
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t first = std::max(0, row - width + 1);
        for (int32_t column = first; column <= row; ++column) {
            double sum = At(row, column);
            for (int32_t k = first; k < column; ++k) sum -= At(row, k) * At(column, k);
            if (column < row) {
                At(row, column) = sum * At(column, column);
            } else {
                At(row, row) = sum > kSmallestPivot ? 1 / std::sqrt(sum) : sum;
            }
        }
    }
}

void BandMatrix::Solve(int32_t columns, double* values) {
    Factor();
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t j = 0; j < columns; ++j) {
            double sum = values[row * columns + j];
            for (int32_t k = std::max(0, row - width + 1); k < row; ++k) sum -= At(row, k) * values[k * columns + j];
            values[row * columns + j] = sum * At(row, row);
        }
    }
    for (int32_t row = rows - 1; row >= 0; --row) {
        for (int32_t j = 0; j < columns; ++j) {
            double sum = values[row * columns + j];
            for (int32_t k = row + 1; k < std::min(rows, row + width); ++k) sum -= At(k, row) * values[k * columns + j];
            values[row * columns + j] = sum * At(row, row);
        }
    }
}

}  // namespace sinew
