// The opening scene's cube of lines, counted by the driver as the primitives
// it is given: 24 x 24 cells a wall, two segments a cell, and nothing for a
// cube of no size. Thin lines, so every segment is one line primitive.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/metaball_scene.h"

using namespace KORVANE_BRENVALIS;

namespace {

class GridCubeLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
        genQueries = reinterpret_cast<PFNGLGENQUERIESPROC>(SDL_GL_GetProcAddress("glGenQueries"));
        deleteQueries = reinterpret_cast<PFNGLDELETEQUERIESPROC>(SDL_GL_GetProcAddress("glDeleteQueries"));
        beginQuery = reinterpret_cast<PFNGLBEGINQUERYPROC>(SDL_GL_GetProcAddress("glBeginQuery"));
        endQuery = reinterpret_cast<PFNGLENDQUERYPROC>(SDL_GL_GetProcAddress("glEndQuery"));
        queryResult = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(SDL_GL_GetProcAddress("glGetQueryObjectuiv"));
        ASSERT_TRUE(genQueries && deleteQueries && beginQuery && endQuery && queryResult);
        genQueries(1, &query);
    }
    void TearDown() override {
        if (query != 0) deleteQueries(1, &query);
        brvShutDown();
    }

    // Segments drawn by `draw`, with the whole cube scaled into the clip volume.
    template <typename Draw>
    int segmentsDrawn(Draw draw) {
        dlMatrixMode(DL_PROJECTION);
        dlLoadIdentity();
        dlMatrixMode(DL_MODELVIEW);
        dlLoadIdentity();
        dlScalef(0.04f, 0.04f, 0.04f);
        dlLineWidth(1.0f);
        dlDisable(DL_LINE_SMOOTH);
        dlFlush();
        beginQuery(GL_PRIMITIVES_GENERATED, query);
        draw();
        dlFlush();
        endQuery(GL_PRIMITIVES_GENERATED);
        GLuint primitives = 0;
        queryResult(query, GL_QUERY_RESULT, &primitives);
        return static_cast<int>(primitives);
    }

    MetaballScene scene;
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYPROC beginQuery = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC queryResult = nullptr;
    GLuint query = 0;
};

TEST_F(GridCubeLinesTest, SixWallsOfTwentyFourByTwentyFourCells) {
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(20.0f, 25); }), 6 * 24 * 24 * 2);
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(20.0f, 2); }), 6 * 2);
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(0.0f, 25); }), 0);
    EXPECT_EQ(segmentsDrawn([&] { scene.drawGridCube(-1.0f, 25); }), 0);
}

}  // namespace
