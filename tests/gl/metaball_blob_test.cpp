// The blob on a real context, drawn the way the opening scene draws it: with
// back faces culled under OpenGL's default winding, what shows must be the
// near side of every ball.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "gpu/metaball_grid.h"

using namespace KORVANE_BRENVALIS;

namespace {

class MetaballBlobTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
        for (Ball& ball : balls.items) ball.strength = 0.0f;
        Ball& ball = balls.items[0];
        ball.strength = 1.0f;
        ball.x = ball.y = ball.z = 0.0f;
        grid.attachBalls(&balls, 0.3f);
        grid.evaluate();
    }
    void TearDown() override { brvShutDown(); }

    // Depth at the window's centre after drawing the blob 10 units ahead.
    float centreDepth(bool culled) {
        brvResetViewport();
        dlDepthMask(true);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        brvPerspective3D();
        dlLoadIdentity();
        dlTranslatef(0.0f, 0.0f, -10.0f);
        dlEnable(DL_DEPTH_TEST);
        if (culled)
            dlEnable(DL_CULL_FACE);
        else
            dlDisable(DL_CULL_FACE);
        grid.polygonize();
        dlFlush();
        float depth = 0.0f;
        glReadPixels(32, 24, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    }

    BallSet balls;
    MetaballGrid grid{-10, 10, 10, 10, -10, -10, 0.5f, -0.5f, -0.5f};
};

TEST_F(MetaballBlobTest, CullingKeepsTheNearSide) {
    const float nearest = centreDepth(false);
    ASSERT_LT(nearest, 1.0f) << "the ball should cover the centre";
    EXPECT_FLOAT_EQ(centreDepth(true), nearest);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
