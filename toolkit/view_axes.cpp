/*
 * Computes vectors from two angles, or axes from the current model-view matrix; the two functions
 * share no state.
 */
#include "toolkit/view_axes.h"

#include <cmath>

#include "draw/draw_layer.h"

using KORVANE_BRENVALIS::Vector3;

Vector3 sphericalVector(float radius, float theta, float phi) {
    return Vector3(radius * std::sin(theta) * std::cos(phi), radius * std::sin(theta) * std::sin(phi),
                   radius * std::cos(theta));
}

void modelViewAxes(Vector3& right, Vector3& up, Vector3& back) {
    float m[16];
    dlGetMatrix(DL_MODELVIEW, m);
    // Storage is column by column, so a row steps by four; nothing is normalised, so matrix scale
    // stays in the axes.
    right = Vector3(m[0], m[4], m[8]);
    up = Vector3(m[1], m[5], m[9]);
    back = Vector3(m[2], m[6], m[10]);
}
