// What the render targets say about a framebuffer status, without a context.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "gpu/driver_access.h"
#include "gpu/fbo_holder.h"

namespace {

// Thrown in place of ending the process, so a test can go on after the exit and look at the
// status.
struct ProcessExit {
    int status;
};

class FramebufferStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare the lines that reach stderr, so logging is switched on first.
        KORVANE_BRENVALIS::brvSetLogging(1);
        // Caption and text are joined with a bar, so one string comparison covers both.
        driverAccess().showMessage = [this](const char* text, const char* caption) {
            boxes.push_back(std::string(caption) + "|" + text);
        };
        // Throwing keeps control from returning to the caller, just as a real exit would.
        driverAccess().exitProcess = [](int status) { throw ProcessExit{status}; };
    }
    // The message hook holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { resetDriverAccess(); }

    // Runs `step`; returns the exit status it ended with, if it did.
    template <typename Step>
    std::optional<int> run(Step step) {
        // Capture begins before the step and is collected after the catch, so lines logged just
        // before an exit are kept and the capture is closed on both paths. GoogleTest allows only
        // one stderr capture at a time.
        testing::internal::CaptureStderr();
        // Stays empty when the step returns normally, which keeps that apart from an exit with
        // status 0.
        std::optional<int> status;
        try {
            step();
        } catch (const ProcessExit& exit) {
            status = exit.status;
        }
        log = testing::internal::GetCapturedStderr();
        return status;
    }

    std::vector<std::string> boxes;
    std::string log;
};

// The line is everything expected on stderr for the status; an empty one means that nothing is
// logged.
struct StatusCase {
    GLenum status;
    bool result;
    const char* line;
};

// The result does not simply mean complete: the last two statuses match none of the named ones,
// and they log a line yet still give true. The six incomplete states give false.
const StatusCase kStatusCases[] = {
    {GL_FRAMEBUFFER_COMPLETE_EXT, true, ""},
    {GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT, false,
     "lbl: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT - Framebuffer incomplete,incomplete attachment\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT, false,
     "lbl: GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT - Framebuffer incomplete,missing attachment\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT, false,
     "lbl: GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT - Framebuffer incomplete,attached images must have same "
     "dimensions\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT, false,
     "lbl: GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT - Framebuffer incomplete,attached images must have same format\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT, false,
     "lbl: GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT - Framebuffer incomplete,missing draw buffer\n"},
    {GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT, false,
     "lbl: GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT - Framebuffer incomplete,missing read buffer\n"},
    {0x8CD8, true, "lbl: UNRESOLVED FRAMEBUFFER ERROR - Check ext loading\n"},
    {0, true, "lbl: UNRESOLVED FRAMEBUFFER ERROR - Check ext loading\n"},
};

TEST_F(FramebufferStatusTest, IncompleteStatesAreLoggedUnderTheLabelAndTheShowGoesOn) {
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.line);
        // Starts as the opposite of the expected value, so a call that never assigned it would
        // fail the check below.
        bool result = !c.result;
        EXPECT_EQ(run([&] { result = FBOHolder::reportStatus("lbl", c.status); }), std::nullopt);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(log, c.line);
    }
    // Nothing empties boxes between runs, so one check after the loop covers every status.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FramebufferStatusTest, AnUnsupportedFramebufferEndsTheProcessNamingTheLabel) {
    // At 300 characters the label shows that neither the log line nor the box text cuts a long
    // name short.
    const std::string label(300, 'x');
    const std::optional<int> status =
        run([&] { FBOHolder::reportStatus(label.c_str(), GL_FRAMEBUFFER_UNSUPPORTED_EXT); });
    // An assertion, because the next line reads the value and must not do so when the step
    // returned normally.
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_EQ(log, label + ": GL_FRAMEBUFFER_UNSUPPORTED_EXT - Framebuffer not supported\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "ERROR|GL_FRAMEBUFFER_UNSUPPORTED_EXT! \n\nYour GFX cards current drivers do not support "
              "FrameBufferObjects extension. \nPlease, upgrade your graphics card drivers.\nIf newest drivers won't "
              "help you need to use other graphics cards.\n\nDebug info: '" +
                  label + "'");
}

TEST_F(FramebufferStatusTest, AnUnusableWindowFramebufferEndsTheProcessWithAFailureStatus) {
    EXPECT_EQ(run([] { requireUsableWindowFramebuffer(GL_FRAMEBUFFER_COMPLETE_EXT); }), std::nullopt);
    EXPECT_TRUE(boxes.empty());

    const std::optional<int> unsupported =
        run([] { requireUsableWindowFramebuffer(GL_FRAMEBUFFER_UNSUPPORTED_EXT); });
    ASSERT_TRUE(unsupported.has_value());
    EXPECT_NE(*unsupported, 0);
    ASSERT_EQ(boxes.size(), 1u);
    // Unlike the box from reportStatus, this text has no label or debug line, and its line breaks
    // fall elsewhere.
    EXPECT_EQ(boxes[0],
              "ERROR|GL_FRAMEBUFFER_UNSUPPORTED_EXT! \n\nYour GFX cards current drivers do not support\n"
              "FrameBufferObjects extension. Please, upgrade your graphics card drivers.");

    const std::optional<int> incomplete =
        run([] { requireUsableWindowFramebuffer(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT); });
    ASSERT_TRUE(incomplete.has_value());
    EXPECT_NE(*incomplete, 0);
    // The one box is still that of the unsupported case above; a count that stays at 1 shows that
    // this exit added none.
    EXPECT_EQ(boxes.size(), 1u) << "an incomplete window framebuffer ends the process without a box";
}

}  // namespace
