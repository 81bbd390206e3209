// The shared beat clocks and font live from start-up to shutdown.
#include <gtest/gtest.h>

#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

TEST(ShowObjects, CreatedAtStartUpAndClocksReleasedAtShutdown) {
    brvSetLogging(0);
    DisplaySettings settings;
    settings.resetDefaults();
    settings.accept({64, 48, false, false, false, 0, 0});
    startShow(settings);
    ASSERT_NE(beatClock160, nullptr);
    ASSERT_NE(beatClock115, nullptr);
    ASSERT_NE(textFont, nullptr);
    EXPECT_EQ(beatClock160->period(), 375000);
    EXPECT_EQ(beatClock115->period(), 521739);
    EXPECT_EQ(beatClock160->offset, 0);
    EXPECT_EQ(textFont->texture, brvGetTexture("font5.png"));

    shutdownShow();
    EXPECT_EQ(beatClock160, nullptr);
    EXPECT_EQ(beatClock115, nullptr);
    shutdownShow();  // a second shutdown, as after a failure, finds nothing to release
}

}  // namespace
