// A real (offscreen) OpenGL context for the GPU tests, with the driver hooks
// replaced: message boxes are recorded instead of shown, and ending the
// process throws ProcessExit so the test can look at what happened.
#pragma once

#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "gpu/driver_access.h"
#include "gpu/fbo_holder.h"
#include "gpu/shader_holder.h"

struct ProcessExit {
    int status;
};

struct ShownBox {
    std::string text;
    std::string caption;
};

class GpuContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.clear();
        KORVANE_BRENVALIS::brvSetLogging(1);
        KORVANE_BRENVALIS::brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
        driverAccess().showMessage = [this](const char* text, const char* caption) {
            boxes.push_back({text, caption});
        };
        driverAccess().exitProcess = [](int status) { throw ProcessExit{status}; };
    }

    void TearDown() override {
        fboHolder.deinit();
        shaderHolder.deinit();
        resetDriverAccess();
        KORVANE_BRENVALIS::brvShutDown();
    }

    // The holders set up as at start-up; fails the test on a fatal check.
    void initGpu(bool withShaders = true) {
        try {
            fboHolder.init();
            if (withShaders) shaderHolder.init();
        } catch (const ProcessExit& exit) {
            FAIL() << "the GPU set-up ended the process with status " << exit.status;
        }
    }

    std::vector<ShownBox> boxes;
};
