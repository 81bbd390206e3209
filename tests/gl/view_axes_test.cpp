// The camera axes read back from the model-view matrix.
#include <gtest/gtest.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "toolkit/view_axes.h"

using namespace KORVANE_BRENVALIS;

namespace {

void expectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

TEST(ModelViewAxes, CameraAxesInModelSpace) {
    brvSetLogging(0);
    brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlTranslatef(5, 6, 7);  // a translation does not turn the axes
    dlRotatef(90, 0, 0, 1);
    Vector3 right, up, back;
    modelViewAxes(right, up, back);
    // The model turned 90 degrees about z: the screen's right is the model's -y.
    expectVector(right, 0, -1, 0);
    expectVector(up, 1, 0, 0);
    expectVector(back, 0, 0, 1);
    brvShutDown();
}

}  // namespace
