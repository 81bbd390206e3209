// vector_math.h: the engine's small value types.
//
// Vector3 (three floats, handed to dlVertex3fv by address), Vector (four
// floats, the first three a position), and Matrix (a 3 x 3 rotation that a
// Vector3 is multiplied by, row vector times matrix).
// makeRotation(a, b, c) rotates about x by a, then y by b, then z by c, in
// radians and counter-clockwise seen from the positive axis; so
// Vector3(1, 0, 0) * makeRotation(0, 0, h) is (cos h, sin h, 0).
#pragma once

namespace KORVANE_BRENVALIS {

class Vector3;
class Vector;

class Matrix {
public:
    float m[3][3];

    Matrix();
    ~Matrix() = default;
    Matrix& operator=(const Matrix& other) = default;
    Matrix makeRotation(float a, float b, float c);
};

class Vector3 {
public:
    float x, y, z;

    Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    Vector3(const Vector3& other) : x(other.x), y(other.y), z(other.z) {}
    Vector3(const Vector& v);

    void operator=(const Vector3& other) { x = other.x; y = other.y; z = other.z; }
    Vector3 operator+(const Vector3& o) const { return Vector3(x + o.x, y + o.y, z + o.z); }
    Vector3 operator-(const Vector3& o) const { return Vector3(x - o.x, y - o.y, z - o.z); }
    Vector3 operator*(const float& s) const { return Vector3(x * s, y * s, z * s); }
    Vector3 operator*(const Matrix& r) const;
    Vector3 operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    float length() const;
};

class Vector {
public:
    float x, y, z, w;

    Vector() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    Vector(float x, float y, float z) : x(x), y(y), z(z), w(1.0f) {}
    Vector(const Vector& other) = default;
    Vector(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}

    Vector& operator=(const Vector& other) = default;
    Vector operator-(const Vector& o) const { return Vector(x - o.x, y - o.y, z - o.z); }
    Vector operator*(const float& s) const { return Vector(x * s, y * s, z * s); }
    Vector operator+=(const Vector& o) { x += o.x; y += o.y; z += o.z; return *this; }
    float length() const;
};

inline Vector3::Vector3(const Vector& v) : x(v.x), y(v.y), z(v.z) {}

}  // namespace KORVANE_BRENVALIS
