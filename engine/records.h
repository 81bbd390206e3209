// records.h: plain geometry and curve records of the engine's interface.
//
// The show declares them so that the engine's interface is complete; none of
// its code creates or reads them. A "word" is a 32-bit value whose meaning
// stays inside the engine; copies move records member by member.
#pragma once

#include <cstdint>

#include "engine/vector_math.h"

namespace KORVANE_BRENVALIS {

using Word = std::uint32_t;

struct T3DVertex {
    Vector3 position;
    Vector3 normal;
    Word first;
    Word second;
};

struct T3DFace {
    Vector3 normal;
    Word a;
    Word b;
    Word c;
};

struct T3D {
    Word vertexCount;
    Word faceCount;
    Matrix transform;
    Word vertices;
    Word faces;
};

struct SplineKey {
    Word time;
    Word tension;
    Word continuity;
    Word bias;
    Vector3 value;
};

struct Spline {
    Word keyCount;
    Word keys;
};

struct SplineSystem {
    Word words[6];
};

struct QuadraticBezierCurve {
    Vector3 points[3];
};

struct CubicBezierCurve {
    Vector3 points[4];
};

using HermiteCurve = CubicBezierCurve;

struct Lista {
    Word words[4];
};

using Image = SplineSystem;

struct Font {
    Word words[233];
};

}  // namespace KORVANE_BRENVALIS
