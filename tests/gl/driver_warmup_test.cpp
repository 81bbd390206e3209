// The graphics driver loaded on a thread before any window exists.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "host/driver_warmup.h"

TEST(DriverWarmUp, LeavesMesasDriverLoadedForTheWindow) {
    const std::string path = mesaDriverPath();
    ASSERT_FALSE(path.empty());
    if (dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) GTEST_SKIP() << "another test of this process loaded it";
    {
        GraphicsDriverWarmUp warmUp;
        warmUp.start();
        warmUp.finish();
    }
    EXPECT_NE(dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr) << path;
}
