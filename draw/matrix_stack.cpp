/*
 * Builds OpenGL-style matrices and keeps them in fixed-size stacks, all in plain arithmetic on
 * values. Each builder starts from the identity or zeros and fills in the few entries that differ;
 * multiplied onto a stack's top, the operation given last reaches a vertex first. dlNormalMatrix,
 * dlIsAffine and dlTransformPoint read a finished matrix and change nothing in it.
 */
#include "draw/matrix_stack.h"

#include <cassert>
#include <cmath>

namespace {

float& at(DlMatrix& matrix, int row, int column) { return matrix.m[column * 4 + row]; }
float at(const DlMatrix& matrix, int row, int column) { return matrix.m[column * 4 + row]; }

// A turn about one axis has exact zeros and ones where the general formula
// would leave rounding: c*(1-1)+... is not always 0 in floats.
bool rotateAboutOneAxis(DlMatrix& r, float s, float c, float x, float y, float z) {
    // Needs r to come in as the identity, as only four entries are written. The axis may have any
    // length: (0, 0, 5) turns as (0, 0, 1) does. first and second are the axes of the turning
    // plane, in the order that makes a positive turn carry first towards second.
    int first, second;
    float sign;
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        first = 0, second = 1, sign = z < 0.0f ? -1.0f : 1.0f;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        first = 2, second = 0, sign = y < 0.0f ? -1.0f : 1.0f;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        first = 1, second = 2, sign = x < 0.0f ? -1.0f : 1.0f;
    } else {
        return false;
    }
    // A turn of 90 degrees about (0, 0, -2) gives -1 here, and carries (1, 0) to about (0, -1).
    const float turnedSine = sign < 0.0f ? -s : s;
    at(r, first, first) = c;
    at(r, second, second) = c;
    at(r, first, second) = -turnedSine;
    at(r, second, first) = turnedSine;
    return true;
}

}  // namespace

DlMatrix dlIdentityMatrix() {
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

DlMatrix dlMultiplyMatrices(const DlMatrix& a, const DlMatrix& b) {
    DlMatrix product;
    for (int row = 0; row < 4; ++row) {
        const float a0 = at(a, row, 0), a1 = at(a, row, 1), a2 = at(a, row, 2), a3 = at(a, row, 3);
        for (int column = 0; column < 4; ++column)
            at(product, row, column) =
                a0 * at(b, 0, column) + a1 * at(b, 1, column) + a2 * at(b, 2, column) + a3 * at(b, 3, column);
    }
    return product;
}

DlMatrix dlTranslationMatrix(float x, float y, float z) {
    DlMatrix t = dlIdentityMatrix();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

DlMatrix dlRotationMatrix(float angleDegrees, float x, float y, float z) {
    // The angle goes to radians in double, as the C library's sinf is then
    // handed it: the same turn as OpenGL's own, to the last bit.
    const double radians = angleDegrees * M_PI / 180.0;
    const float s = std::sin(static_cast<float>(radians));
    const float c = std::cos(static_cast<float>(radians));
    DlMatrix r = dlIdentityMatrix();
    if (rotateAboutOneAxis(r, s, c, x, y, z)) return r;
    const float length = std::sqrt(x * x + y * y + z * z);
    // The zero axis ends here too, before the divisions, and leaves everything unturned.
    if (length <= 1.0e-4f) return r;
    x /= length, y /= length, z /= length;
    const float oneMinusC = 1.0f - c;
    // Products first, then scaled: the grouping fixes the rounding.
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, yz = y * z, zx = z * x;
    const float xs = x * s, ys = y * s, zs = z * s;
    at(r, 0, 0) = (oneMinusC * xx) + c;
    at(r, 0, 1) = (oneMinusC * xy) - zs;
    at(r, 0, 2) = (oneMinusC * zx) + ys;
    at(r, 1, 0) = (oneMinusC * xy) + zs;
    at(r, 1, 1) = (oneMinusC * yy) + c;
    at(r, 1, 2) = (oneMinusC * yz) - xs;
    at(r, 2, 0) = (oneMinusC * zx) - ys;
    at(r, 2, 1) = (oneMinusC * yz) + xs;
    at(r, 2, 2) = (oneMinusC * zz) + c;
    return r;
}

DlMatrix dlScaleMatrix(float x, float y, float z) {
    DlMatrix s = dlIdentityMatrix();
    s.m[0] = x;
    s.m[5] = y;
    s.m[10] = z;
    return s;
}

DlMatrix dlOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar) {
    DlMatrix o = dlIdentityMatrix();
    // From left 0 to right 800 the scale is 0.0025 and the shift -1, so x = 0 lands on -1 and x =
    // 800 on 1. Opposite bounds must differ, or the divisions have no finite result.
    o.m[0] = 2.0f / (right - left);
    o.m[5] = 2.0f / (top - bottom);
    o.m[10] = -2.0f / (zFar - zNear);
    o.m[12] = -(right + left) / (right - left);
    o.m[13] = -(top + bottom) / (top - bottom);
    o.m[14] = -(zFar + zNear) / (zFar - zNear);
    return o;
}

DlMatrix dlFrustumMatrix(float left, float right, float bottom, float top, float zNear, float zFar) {
    DlMatrix f = {};
    f.m[0] = (2.0f * zNear) / (right - left);
    f.m[5] = (2.0f * zNear) / (top - bottom);
    f.m[8] = (right + left) / (right - left);
    f.m[9] = (top + bottom) / (top - bottom);
    f.m[10] = -(zFar + zNear) / (zFar - zNear);
    // Makes clip w the negated eye z. With zNear 1 and zFar 3, m[10] is -2 and m[14] is -3: z = -1
    // gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    f.m[11] = -1.0f;
    f.m[14] = -(2.0f * zFar * zNear) / (zFar - zNear);
    return f;
}

// The exact comparison suits products of translations, rotations and scales, whose last row comes
// out as 0 0 0 1 without rounding.
bool dlIsAffine(const DlMatrix& m) { return m.m[3] == 0.0f && m.m[7] == 0.0f && m.m[11] == 0.0f && m.m[15] == 1.0f; }

DlMatrix3 dlNormalMatrix(const DlMatrix& mv) {
    // Cofactors of the upper 3x3 over its determinant: the inverse, read
    // transposed. A flat matrix (determinant 0) gives its cofactors alone,
    // which still point normals the right way.
    const float a = at(mv, 0, 0), b = at(mv, 0, 1), c = at(mv, 0, 2);
    const float d = at(mv, 1, 0), e = at(mv, 1, 1), f = at(mv, 1, 2);
    const float g = at(mv, 2, 0), h = at(mv, 2, 1), i = at(mv, 2, 2);
    const float cofactors[9] = {e * i - f * h, -(d * i - f * g), d * h - e * g,
                                -(b * i - c * h), a * i - c * g, -(a * h - b * g),
                                b * f - c * e, -(a * f - c * d), a * e - b * d};
    const float determinant = a * cofactors[0] + b * cofactors[1] + c * cofactors[2];
    const float scale = determinant != 0.0f ? 1.0f / determinant : 1.0f;
    // The inverse is the transposed cofactors over the determinant, so its
    // transpose is the cofactors themselves over it.
    DlMatrix3 n;
    // cofactors is filled row by row and n column by column. A scale of (2, 1, 1) gives (0.5, 1,
    // 1) on the diagonal; lengths are left unnormalised.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) n.m[column * 3 + row] = cofactors[row * 3 + column] * scale;
    return n;
}

// out must not overlap in: the first result is written before the later rows read in[0]. No
// division by w is done.
void dlTransformPoint(const DlMatrix& m, const float* in, float* out) {
    for (int row = 0; row < 4; ++row)
        out[row] = at(m, row, 0) * in[0] + at(m, row, 1) * in[1] + at(m, row, 2) * in[2] + at(m, row, 3) * in[3];
}

DlMatrixStack::DlMatrixStack() { matrices[0] = dlIdentityMatrix(); }

void DlMatrixStack::push() {
    assert(depth < kDepth && "a matrix stack was pushed deeper than the layer keeps (32)");
    // Keeps the write inside the array in builds where assert is compiled out; the push is then
    // ignored.
    if (depth == kDepth) return;
    matrices[depth] = matrices[depth - 1];
    ++depth;
}

void DlMatrixStack::pop() {
    assert(depth > 1 && "a matrix stack was popped more often than pushed");
    if (depth > 1) --depth;
}
