// On SDL's offscreen driver a swap shows nothing and flushes nothing; the
// engine's swap must flush there, or every frame's commands stay queued.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/brenvalis.h"

using namespace KORVANE_BRENVALIS;

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
#endif

namespace {

// AddressSanitizer keeps freed blocks in a quarantine of up to 256 MB, so it is
// emptied before each reading; its allocator and its records of allocation
// stacks still grow by 10-20 MB over the first few thousand frames. An
// unflushed swap grows by over 100 MB in the measured 1000 frames there.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kAllowedGrowthKilobytes = 48 * 1024;
#else
constexpr long kAllowedGrowthKilobytes = 8 * 1024;
#endif

long residentKilobytes() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Many small batches a frame, as the show's scenes draw them.
void drawBusyFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    brvPerspective2D(64, 48);
    glLoadIdentity();
    for (int quad = 0; quad < 200; ++quad) {
        glBegin(GL_QUADS);
            glVertex2i(quad % 60, 0);
            glVertex2i(quad % 60 + 4, 0);
            glVertex2i(quad % 60 + 4, 40);
            glVertex2i(quad % 60, 40);
        glEnd();
    }
}

TEST(SwapMemory, StaysFlatOverManyFramesOnTheOffscreenDriver) {
    brvSetLogging(0);
    brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
    for (int frame = 0; frame < 100; ++frame) {
        drawBusyFrame();
        brvSwapBuffers();
    }
    glFinish();
    const long before = residentKilobytes();
    for (int frame = 0; frame < 1000; ++frame) {
        drawBusyFrame();
        brvSwapBuffers();
    }
    const long after = residentKilobytes();
    brvShutDown();
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, kAllowedGrowthKilobytes) << "kilobytes grew from " << before << " to " << after;
}

}  // namespace
