// The invitation and the programme drawn on a real context: the sparkles'
// roles follow the pages first reached, and scrubbing back and forth keeps
// every sprite finite and on its strip.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/base/show_objects.h"
#include "scenes/invitation_scene.h"
#include "scenes/programme_scene.h"

using namespace KORVANE_BRENVALIS;

namespace {

// Draws the two scenes at chosen show times and examines what each frame leaves: the globals that
// steer the sparkles, the sparkles and sprites themselves, and the window's pixels. Time moves
// only through the manual clock, so the sequence of frames in a test is the whole history its
// scene sees. The context, font and beat clock are shared by the suite, while each test makes its
// own scene and initialises it with its time window before drawing.
constexpr int kWidth = 128, kHeight = 96;
constexpr unsigned kInvitationStart = 32000, kInvitationEnd = 62500;
// The window is 56000 ms long, exactly five pages of 11200 ms, numbered 0 to 4.
constexpr unsigned kProgrammeStart = 61500, kProgrammeEnd = 117500;

class MeadowScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 0);
        brvReadDir("resources");
        brvUploadTextures();
        brvUseManualClock();
        brvInitTimer();
        textFont = new BitmapFont("font5.png");
        beatClock115 = new BeatClock(115.0f, 0);
    }
    static void TearDownTestSuite() {
        delete beatClock115;
        beatClock115 = nullptr;
        delete textFont;
        textFont = nullptr;
        brvShutDown();
    }
    // These globals outlive the scenes: a highest page of 4 left by one test would keep the next
    // from swapping roles on pages 1 to 4.
    void SetUp() override {
        highestPageShown = 0;
        firstSparklesRenew = true;
    }
    void TearDown() override { SetUp(); }

    // One frame of a scene at a show time, as the scheduler draws it.
    static void drawAt(Base& scene, double ms) {
        brvSetManualClockPosition(ms);
        brvUpdateTimer();
        brvResetViewport();
        // The test of the programme's end relies on an untouched window being white.
        dlClearColor(1, 1, 1, 1);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.time = static_cast<float>(ms);
        scene.draw();
    }

    static int aliveIn(const std::vector<Sparkle>& population) {
        int count = 0;
        for (const Sparkle& s : population) count += s.alive ? 1 : 0;
        return count;
    }
};

// Programme pages last 11.2 s each from 61.5 s.
double programmePage(int page, double into = 0.5) { return kProgrammeStart + (page + into) * 11200.0; }

TEST_F(MeadowScenes, SparkleRolesSwapOnlyOnPagesFirstReached) {
    ProgrammeScene scene;
    scene.init(kProgrammeStart, kProgrammeEnd);
    const struct {
        double ms;
        bool firstRenews;
        int highest;
        const char* what;
    } frames[] = {
        {kProgrammeStart + 16.0, true, 0, "first frame of page 0: no swap"},
        {programmePage(0), true, 0, "page 0 again"},
        {programmePage(1, 0.01), false, 1, "page 1 reached: the second renews"},
        {programmePage(1, 0.5), false, 1, "later on page 1"},
        {programmePage(0, 0.7), false, 1, "scrubbed back to page 0: no swap"},
        {programmePage(1, 0.2), false, 1, "page 1 again: no second swap"},
        {programmePage(2), true, 2, "page 2 reached: the first renews"},
        {programmePage(4), false, 4, "jump to page 4: one swap"},
        {programmePage(3), false, 4, "back to page 3, never reached: no swap"},
    };
    // One scene runs through the rows in order, and each row builds on the highest page left by
    // those before. The jump from page 2 to 4 flips the roles once, not once for each page passed.
    for (const auto& frame : frames) {
        drawAt(scene, frame.ms);
        EXPECT_EQ(firstSparklesRenew, frame.firstRenews) << frame.what;
        EXPECT_EQ(highestPageShown, frame.highest) << frame.what;
    }
}

TEST_F(MeadowScenes, ANewPageOpensWithABurstOfTheOtherPopulation) {
    ProgrammeScene scene;
    scene.init(kProgrammeStart, kProgrammeEnd);
    drawAt(scene, programmePage(0, 0.9));
    EXPECT_EQ(aliveIn(scene.secondSparkles), 0);
    EXPECT_EQ(aliveIn(scene.firstSparkles), kSparkleCount);
    drawAt(scene, programmePage(1, 0.001));
    EXPECT_EQ(aliveIn(scene.secondSparkles), kSparkleCount) << "the burst comes in the frame that reaches the page";
    // Time advances in slices of 160 ms because no more than that may wait in the step timer.
    // Twelve slices are 1920 ms, or 120 steps of 16 ms, enough to outlast a life of 100 steps and
    // still well inside page 1.
    for (int frame = 1; frame <= 12; ++frame) drawAt(scene, programmePage(1, 0.001) + frame * 160.0);
    EXPECT_EQ(aliveIn(scene.firstSparkles), 0) << "the first dies out within about 100 steps";
}

TEST_F(MeadowScenes, NothingOfTheProgrammeAtTheEndOfItsWindow) {
    ProgrammeScene scene;
    scene.init(kProgrammeStart, kProgrammeEnd);
    // At the end itself the page number would work out as 56000 / 11200 = 5, one past the last.
    // The highest page must stay 0, so the end time counts as outside the window.
    drawAt(scene, kProgrammeEnd);
    dlFlush();
    std::vector<unsigned char> pixels(kWidth * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int notWhite = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) notWhite += pixels[i] != 255 || pixels[i + 1] != 255;
    EXPECT_EQ(notWhite, 0);
    EXPECT_EQ(highestPageShown, 0);
}

// Held arrows move the show a second per frame; a scrub may also jump far.
std::vector<double> scrubTimes(unsigned start, unsigned end) {
    // For the invitation the way up visits 32000 to 62000 and the way back 62500 to 32500, so the
    // two sweeps sample different half seconds. The twenty jumps then alternate between 5 ms
    // before the end and 5 ms after the start.
    std::vector<double> times;
    for (double ms = start; ms <= end; ms += 1000) times.push_back(ms);
    for (double ms = end; ms >= start; ms -= 1000) times.push_back(ms);
    for (int i = 0; i < 20; ++i) times.push_back(i % 2 ? start + 5 : end - 5);
    return times;
}

TEST_F(MeadowScenes, ScrubbingTheInvitationKeepsTheSceneryOnItsStrip) {
    InvitationScene scene;
    scene.init(kInvitationStart, kInvitationEnd);
    for (double ms : scrubTimes(kInvitationStart, kInvitationEnd)) {
        drawAt(scene, ms);
        ASSERT_LE(scene.stepTimer.accumulator, 160) << "at most ten steps wait, at " << ms;
        // A NaN in x fails as well, since both comparisons are then false.
        auto onStrip = [](const DriftSprite& s) {
            return std::isfinite(s.position.z) && s.position.x >= -5.05f && s.position.x <= 5.05f;
        };
        for (const DriftSprite& speck : scene.specks) ASSERT_TRUE(onStrip(speck)) << "at " << ms;
        for (const auto& layer : scene.trees)
            for (const DriftSprite& tree : layer) ASSERT_TRUE(onStrip(tree)) << "at " << ms;
    }
    // GL holds an error until it is read, so one check after the loop is enough for its frames.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeadowScenes, ScrubbingTheProgrammeKeepsTheSparklesNearThePicture) {
    ProgrammeScene scene;
    scene.init(kProgrammeStart, kProgrammeEnd);
    // The sweep stops 1 ms early because the programme draws nothing at its end time.
    for (double ms : scrubTimes(kProgrammeStart, kProgrammeEnd - 1)) {
        drawAt(scene, ms);
        ASSERT_LE(scene.stepTimer.accumulator, 160) << "at most ten steps wait, at " << ms;
        // Born within 0.5 of the centre, a sparkle moves at most 0.005 along
        // an axis per step (velocity, flow, drift) for at most 100 steps.
        auto nearPicture = [](const Sparkle& s) {
            // The limit adds up the two distances: 0.5 at birth plus 100 x 0.005 = 0.5 of movement
            // makes 1.0. Dead sparkles pass unchecked.
            return !s.alive || (std::isfinite(s.position.x) && std::isfinite(s.position.y) &&
                                std::fabs(s.position.x - 0.5f) <= 1.0f && std::fabs(s.position.y - 0.5f) <= 1.0f);
        };
        for (const Sparkle& s : scene.firstSparkles) ASSERT_TRUE(nearPicture(s)) << "at " << ms;
        for (const Sparkle& s : scene.secondSparkles) ASSERT_TRUE(nearPicture(s)) << "at " << ms;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
