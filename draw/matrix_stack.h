// matrix_stack.h: the layer's matrices, kept on the processor.
//
// What it is for: the modelview, projection and texture stacks that OpenGL 1.x
// kept in the driver. Every operation builds its matrix and multiplies it
// onto the top the way the fixed-function pipeline does, in single precision
// and in the same order of operations, so that the vertices land on the same
// pixels as they did when the driver did this work.
//
// What it does not do: no driver calls, no error state. Pushing past the
// depth or popping the last matrix is our own misuse and asserts.
#pragma once

struct DlMatrix {
    float m[16];  // column-major: m[column * 4 + row]
};

struct DlMatrix3 {
    float m[9];  // column-major
};

DlMatrix dlIdentityMatrix();
// a * b: b is applied to a vertex first.
DlMatrix dlMultiplyMatrices(const DlMatrix& a, const DlMatrix& b);
DlMatrix dlTranslationMatrix(float x, float y, float z);
DlMatrix dlRotationMatrix(float angleDegrees, float x, float y, float z);
DlMatrix dlScaleMatrix(float x, float y, float z);
DlMatrix dlOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
DlMatrix dlFrustumMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
// The inverse transpose of the upper 3x3, which carries normals into eye space.
DlMatrix3 dlNormalMatrix(const DlMatrix& modelView);
// True when the last row is 0 0 0 1: a point with w = 1 keeps w = 1.
bool dlIsAffine(const DlMatrix& m);
// m * (x, y, z, w).
void dlTransformPoint(const DlMatrix& m, const float* in, float* out);

class DlMatrixStack {
public:
    static constexpr int kDepth = 32;

    DlMatrixStack();
    const DlMatrix& top() const { return matrices[depth - 1]; }
    DlMatrix& top() { return matrices[depth - 1]; }
    int size() const { return depth; }
    void push();
    void pop();
    void load(const DlMatrix& m) { top() = m; }
    void multiply(const DlMatrix& m) { top() = dlMultiplyMatrices(top(), m); }

private:
    DlMatrix matrices[kDepth];
    int depth = 1;
};
