// view_axes.h: directions for quads that face the viewer.
//
// sphericalVector is pure; modelViewAxes reads the drawing layer's present
// model-view matrix and changes nothing.
#pragma once

#include "engine/vector_math.h"

// (r sin theta cos phi, r sin theta sin phi, r cos theta).
KORVANE_BRENVALIS::Vector3 sphericalVector(float radius, float theta, float phi);
// The camera's right, up and back axes in model space, read from the rows
// of the model-view matrix's rotation part.
void modelViewAxes(KORVANE_BRENVALIS::Vector3& right, KORVANE_BRENVALIS::Vector3& up,
                   KORVANE_BRENVALIS::Vector3& back);
