// The whole show with the driver's debug output on (KHR_debug, synchronous):
// every scene, stepped and drawn at moments across its window, must draw
// without the driver reporting a single error.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/show_frame.h"
#include "host/show_lifecycle.h"
#include "host/show_timeline.h"

using namespace KORVANE_BRENVALIS;

namespace {

struct DebugErrors {
    double showMs = 0.0;
    // Message text -> how often, and the first show time it came at.
    std::map<std::string, std::pair<int, double>> seen;
};

void APIENTRY recordError(GLenum, GLenum type, GLuint, GLenum, GLsizei length, const GLchar* message,
                          const void* user) {
    if (type != GL_DEBUG_TYPE_ERROR) return;
    auto* errors = static_cast<DebugErrors*>(const_cast<void*>(user));
    auto [entry, fresh] = errors->seen.try_emplace(std::string(message, length), 0, errors->showMs);
    ++entry->second.first;
}

// OpenGL 4.3 and OpenGL ES 3.2 name it plainly; KHR_debug on ES adds the suffix.
PFNGLDEBUGMESSAGECALLBACKPROC debugMessageCallback() {
    void* function = brvGetProcAddress("glDebugMessageCallback");
    if (!function) function = brvGetProcAddress("glDebugMessageCallbackKHR");
    return reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(function);
}

std::string report(const DebugErrors& errors) {
    std::ostringstream text;
    for (const auto& [message, countAndTime] : errors.seen)
        text << "  " << countAndTime.first << " x, first at " << countAndTime.second / 1000.0 << " s: " << message
             << "\n";
    return text.str();
}

// A tenth, half and nine tenths into every scene's window, in show order.
std::vector<double> momentsInEveryScene() {
    std::vector<double> moments;
    for (const SceneSlot& slot : kShowTimeline)
        for (const double share : {0.1, 0.5, 0.9}) moments.push_back(slot.startMs + share * (slot.endMs - slot.startMs));
    std::sort(moments.begin(), moments.end());
    return moments;
}

class DebugOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        DisplaySettings settings;
        settings.resetDefaults();
        // With samples, so that the frame's own multisampled target and its resolve are drawn too.
        settings.accept({.width = 320, .height = 240, .fullscreen = false, .sound = false, .alwaysOnTop = false,
                         .fsaa = 2, .aspectIndex = 0});
        brvUseManualClock();
        brvSetManualClockPosition(0.0);
        // The engine throws a world's fault as its text.
        try {
            startShow(settings);
        } catch (const char* failure) {
            FAIL() << "the show did not start: " << failure;
        }
        const PFNGLDEBUGMESSAGECALLBACKPROC callback = debugMessageCallback();
        ASSERT_NE(callback, nullptr) << "the driver offers no debug output";
        glEnable(GL_DEBUG_OUTPUT);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        callback(recordError, &errors);
    }

    void TearDown() override {
        glDisable(GL_DEBUG_OUTPUT);
        shutdownShow();
    }

    void frameAt(double showMs, bool drawn) {
        errors.showMs = showMs;
        brvSetManualClockPosition(showMs);
        brvUpdateTimer();
        drawn ? drawShowFrame() : stepShowFrame();
        brvSwapBuffers();
    }

    DebugErrors errors;
};

TEST_F(DebugOutputTest, EverySceneStepsAndDrawsWithoutADriverError) {
    // The debug output must be heard at all, or the run below proves nothing.
    glEnable(0x1234);
    ASSERT_EQ(errors.seen.size(), 1u) << "a call with a made-up enum reached no debug callback";
    errors.seen.clear();

    constexpr double kFrameMs = 1000.0 / 60.0;
    for (const double moment : momentsInEveryScene()) {
        for (int step = 5; step > 0; --step) frameAt(moment - step * kFrameMs, false);
        frameAt(moment, true);
        glFinish();
    }
    EXPECT_TRUE(errors.seen.empty()) << "the driver reported errors:\n" << report(errors);
}

}  // namespace
