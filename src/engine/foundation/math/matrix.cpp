#include "engine/foundation/math/matrix.h"

namespace orvandel {
namespace {

float Cofactor(const Matrix4x4& matrix, int row, int column) {
    Matrix3x3 rest;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) rest.m[r][c] = matrix.m[r + (r >= row)][c + (c >= column)];
    }
    return (row + column) % 2 ? -rest.Determinant() : rest.Determinant();
}

}  // namespace

void Matrix3x3::SetEulerYZX(float aboutY, float aboutZ, float aboutX) {
    const float cy = std::cos(aboutY), sy = std::sin(aboutY);
    const float cz = std::cos(aboutZ), sz = std::sin(aboutZ);
    const float cx = std::cos(aboutX), sx = std::sin(aboutX);
    const Matrix3x3 y({cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy});
    const Matrix3x3 z({cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1});
    const Matrix3x3 x({1, 0, 0}, {0, cx, -sx}, {0, sx, cx});
    *this = y * z * x;
}

Matrix3x3 Matrix3x3::Inverted() const {
    const float determinant = Determinant();
    if (std::abs(determinant) <= FLT_EPSILON) return {{}, {}, {}};

    const Matrix3x3 cofactors(Row(1).Cross(Row(2)) / determinant, Row(2).Cross(Row(0)) / determinant,
                              Row(0).Cross(Row(1)) / determinant);
    return cofactors.Transposed();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) product.m[row][column] = Row(row).Dot(other.Column(column));
    }
    return product;
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 transposed;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) transposed.m[row][column] = m[column][row];
    }
    return transposed;
}

Matrix4x4 Matrix4x4::Inverted() const {
    Matrix4x4 inverse;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) inverse.m[row][column] = Cofactor(*this, column, row);
    }

    const float determinant = Row(0).Dot(inverse.Column(0));
    const bool singular = std::abs(determinant) <= FLT_EPSILON;
    for (auto& row : inverse.m) {
        for (float& element : row) element = singular ? 0 : element / determinant;
    }
    return inverse;
}

}  // namespace orvandel
