/*
 * Builds rotation matrices from three angles and applies them to row vectors; makeRotation
 * overwrites the matrix it is called on and also returns a copy.
 */
#include "engine/vector_math.h"

#include <cmath>

namespace KORVANE_BRENVALIS {

Matrix::Matrix() : m{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

// out must not be a or b, because its entries are written while theirs are still being read.
static void multiply(const float a[3][3], const float b[3][3], float out[3][3]) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out[row][col] = a[row][0] * b[0][col] + a[row][1] * b[1][col] + a[row][2] * b[2][col];
}

// Row-vector convention: v * Rx * Ry * Rz applies x first, then y, then z.
Matrix Matrix::makeRotation(float a, float b, float c) {
    const float ca = std::cos(a), sa = std::sin(a);
    const float cb = std::cos(b), sb = std::sin(b);
    const float cc = std::cos(c), sc = std::sin(c);
    const float rx[3][3] = {{1, 0, 0}, {0, ca, sa}, {0, -sa, ca}};
    const float ry[3][3] = {{cb, 0, -sb}, {0, 1, 0}, {sb, 0, cb}};
    const float rz[3][3] = {{cc, sc, 0}, {-sc, cc, 0}, {0, 0, 1}};
    float xy[3][3];
    multiply(rx, ry, xy);
    multiply(xy, rz, m);
    return *this;
}

Vector3 Vector3::operator*(const Matrix& r) const {
    // With only c set, to 90 degrees, row 0 is about (0, 1, 0), so (1, 0, 0) turns into (0, 1, 0).
    return Vector3(x * r.m[0][0] + y * r.m[1][0] + z * r.m[2][0],
                   x * r.m[0][1] + y * r.m[1][1] + z * r.m[2][1],
                   x * r.m[0][2] + y * r.m[1][2] + z * r.m[2][2]);
}

float Vector3::length() const { return std::sqrt(x * x + y * y + z * z); }
// w is left out.
float Vector::length() const { return std::sqrt(x * x + y * y + z * z); }

}  // namespace KORVANE_BRENVALIS
