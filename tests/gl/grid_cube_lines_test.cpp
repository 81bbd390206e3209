// The opening scene's cube of lines, counted through OpenGL's feedback mode:
// 24 x 24 cells a wall, two segments a cell, and nothing for a cube of no size.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/brenvalis.h"
#include "scenes/metaball_scene.h"

using namespace KORVANE_BRENVALIS;

namespace {

class GridCubeLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
    }
    void TearDown() override { brvShutDown(); }

    // Segments drawn by `draw`, with the whole cube scaled into the clip volume.
    template <typename Draw>
    static int segmentsDrawn(Draw draw) {
        std::vector<GLfloat> feedback(200000);
        glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_2D, feedback.data());
        glRenderMode(GL_FEEDBACK);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glScalef(0.04f, 0.04f, 0.04f);
        draw();
        const int values = glRenderMode(GL_RENDER);
        EXPECT_GE(values, 0) << "feedback buffer overflow";
        int segments = 0;
        for (int at = 0; at < values; at += 5) {
            EXPECT_TRUE(feedback[at] == GL_LINE_TOKEN || feedback[at] == GL_LINE_RESET_TOKEN);
            ++segments;
        }
        return segments;
    }

    MetaballScene scene;
};

TEST_F(GridCubeLinesTest, SixWallsOfTwentyFourByTwentyFourCells) {
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(20.0f, 25); }), 6 * 24 * 24 * 2);
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(20.0f, 2); }), 6 * 2);
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(0.0f, 25); }), 0);
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(-1.0f, 25); }), 0);
}

}  // namespace
