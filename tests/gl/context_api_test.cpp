// The context the engine makes: desktop OpenGL, or OpenGL ES 3 where
// QUORVEL_OPENGL_ES=1 asks for it (ctest runs the GL tests both ways).
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/brenvalis.h"

using namespace KORVANE_BRENVALIS;

namespace {

TEST(ContextApi, TheEnvironmentChoosesDesktopOpenGlOrOpenGlEs3) {
    const char* asked = std::getenv("QUORVEL_OPENGL_ES");
    const bool esAsked = asked && std::strcmp(asked, "1") == 0;
    brvSetLogging(0);
    brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    const std::string text = version;
    if (esAsked)
        EXPECT_EQ(text.rfind("OpenGL ES 3.", 0), 0u) << text;
    else
        EXPECT_EQ(text.find("OpenGL ES"), std::string::npos) << text;
    brvShutDown();
}

}  // namespace
