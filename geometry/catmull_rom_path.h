// catmull_rom_path.h: a uniform Catmull-Rom curve through 3D points.
//
// What it is for: the curves the particle clouds are born on and the smooth
// headings of the rainbow ribbons. One parameter t in [0, 1] runs over the
// whole curve, each segment getting the same share of t whatever its length.
//
// Call order: clear(), addPoint() for each control point, build(), then
// optionally resample(), then evaluate() as often as needed. Points added
// with addPoint() are staged: evaluate() sees them only after build().
//
// The curve passes through points[1] .. points[count - 2]; the first and the
// last point only shape the end segments. With fewer than 4 points there is
// no segment and evaluate() gives the zero vector; so does a t outside
// [0, 1] (NaN included).
//
// What it does not do: allocate in evaluate(), or use any GL.
#pragma once

#include <vector>

#include "engine/vector_math.h"

class CatmullRomPath {
public:
    using Vector3 = KORVANE_BRENVALIS::Vector3;

    // Number of points evaluate() works on; 0 when empty.
    int count() const { return static_cast<int>(points.size()); }
    const std::vector<Vector3>& evaluatedPoints() const { return points; }

    // Forgets the evaluated points; the staged ones stay staged.
    void clear();
    void addPoint(const Vector3& point);
    // The staged points become the evaluated ones, and the stage is emptied.
    void build();
    // The point of the curve at t.
    Vector3 evaluate(float t) const;
    // Re-spaces the curve into newCount points (0 keeps the present number)
    // about evenly along its length, measured in `steps` parameter steps.
    // Point k lands about k + 1 shares along; the last at the curve's end.
    void resample(int newCount, int steps);
    // The evaluated points of `other`; the stage is not touched.
    void copyFrom(const CatmullRomPath& other);

private:
    std::vector<Vector3> points;
    std::vector<Vector3> staging;
};
