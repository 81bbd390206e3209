// The driver checks against a real context whose extension string and
// entry-point lookup are doctored to play a driver that lacks something.
#include "gpu/capability_checks.h"

#include <algorithm>
#include <optional>
#include <set>

#include "gpu_test_context.h"

using namespace KORVANE_BRENVALIS;
using namespace capability_messages;

namespace {

// A driver played by doctoring the real one: extensions hidden or added,
// another version string, entry points whose lookup fails.
struct PlayedDriver {
    // Applied before addedExtension. Each entry is matched as plain text, so it may be only part
    // of a name.
    std::vector<std::string> missingExtensions;
    std::string addedExtension;
    // Null keeps the real version string, while an empty string is played as it is: the driver
    // then reports no version at all.
    const char* version = nullptr;
    std::set<std::string> nullEntryPoints;
};

struct DriverFault {
    const char* what;
    PlayedDriver driver;
    const char* expectedText;
    const char* expectedCaption;
};

// Every occurrence goes, so a name is no longer found even inside a longer one.
std::string withoutExtension(std::string extensions, const std::string& name) {
    // Overwriting two characters keeps the length, so the search can go on from the same place,
    // where the name no longer matches. Hiding "GL_EXT_framebuffer_object" leaves
    // "XX_EXT_framebuffer_object", in which "EXT_framebuffer_object" is still found. That is how
    // the M5 row gets past the check that the M4 row fails.
    for (size_t at = extensions.find(name); at != std::string::npos; at = extensions.find(name, at))
        extensions.replace(at, 2, "XX");
    return extensions;
}

// Puts its own functions behind driverAccess() and runs the real set-up against them. A test calls
// play() to change what they answer, then runInit(), then looks at the boxes and at lookedUp.
class CapabilityChecksTest : public GpuContextTest {
protected:
    void SetUp() override {
        GpuContextTest::SetUp();
        realExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        offeredExtensions = realExtensions;
        offeredVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        nullEntryPoints.clear();
        lookedUp.clear();
        // The three functions capture the fixture and read its members when called, not now. That
        // is why play() can change the driver after SetUp without installing them again.
        driverAccess().versionString = [this] { return offeredVersion.c_str(); };
        driverAccess().extensionString = [this] { return offeredExtensions.c_str(); };
        driverAccess().lookup = [this](const char* name) -> void* {
            // Noted before the answer is chosen, so failed lookups are in the list too, in the
            // order they were made.
            lookedUp.push_back(name);
            return nullEntryPoints.count(name) ? nullptr : brvGetProcAddress(name);
        };
    }

    void play(const PlayedDriver& driver) {
        // Hiding comes before adding. The M3 row hides GL_ARB_vertex_buffer_object and adds
        // GL_ARB_vertex_buffer_object_rgb32; in the other order the added name would be spoilt as
        // well, since it contains the hidden one.
        for (const std::string& name : driver.missingExtensions)
            offeredExtensions = withoutExtension(offeredExtensions, name);
        if (!driver.addedExtension.empty()) offeredExtensions += " " + driver.addedExtension;
        if (driver.version) offeredVersion = driver.version;
        // Replaces the whole set, whereas the extension edits build on the string already offered.
        // Playing a second driver therefore needs a fresh SetUp first.
        nullEntryPoints = driver.nullEntryPoints;
    }

    // The status the set-up ended the process with, or nullopt if it returned.
    std::optional<int> runInit() {
        try {
            // An ended process shows up here as a thrown ProcessExit, so the test program survives
            // and can go on to the next driver.
            fboHolder.init();
        } catch (const ProcessExit& exit) {
            return exit.status;
        }
        return std::nullopt;
    }

    std::string realExtensions;
    std::string offeredExtensions;
    std::string offeredVersion;
    std::set<std::string> nullEntryPoints;
    std::vector<std::string> lookedUp;
};

// An entry point counts only when the driver offers it: its extension named
// in full, or OpenGL 2.0 for the plain names. The lookup itself hands out a
// stub for any name, so the rows with a failing lookup play a driver that
// advertises a function yet cannot give it.
// Each driver: {hidden extensions, an added extension, version, entry points whose lookup fails}.
const DriverFault kFaults[] = {
    {"M1: no GL_ARB_multitexture", {{"GL_ARB_multitexture"}, "", nullptr, {}}, kMultitextureMissing, kCaption},
    {"M1: glActiveTextureARB cannot be looked up", {{}, "", nullptr, {"glActiveTextureARB"}}, kMultitextureMissing,
     kCaption},
    {"M1: glMultiTexCoord2fARB cannot be looked up", {{}, "", nullptr, {"glMultiTexCoord2fARB"}},
     kMultitextureMissing, kCaption},
    {"M2: no buffer objects, though never drawn with", {{"GL_ARB_vertex_buffer_object"}, "", nullptr, {}},
     kBufferObjectsMissing, kCaption},
    {"M3: buffer objects only inside a longer name",
     {{"GL_ARB_vertex_buffer_object"}, "GL_ARB_vertex_buffer_object_rgb32", nullptr, {}},
     kBufferObjectFunctionsMissing, kCaption},
    {"M3: glBindBufferARB cannot be looked up", {{}, "", nullptr, {"glBindBufferARB"}},
     kBufferObjectFunctionsMissing, kCaption},
    {"M4: no framebuffer objects", {{"EXT_framebuffer_object"}, "", nullptr, {}}, kFramebufferObjectsMissing,
     kCaption},
    {"M5: framebuffer objects only inside another name", {{"GL_EXT_framebuffer_object"}, "", nullptr, {}},
     kFramebufferFunctionsMissing, kCaption},
    {"M5: glGenerateMipmapEXT, never called, cannot be looked up", {{}, "", nullptr, {"glGenerateMipmapEXT"}},
     kFramebufferFunctionsMissing, kCaption},
    {"M6: no GL_ARB_fragment_program", {{"GL_ARB_fragment_program"}, "", nullptr, {}}, kShaderExtensionsMissing,
     kShaderExtensionsCaption},
    {"M6: no GL_ARB_shadow", {{"GL_ARB_shadow"}, "", nullptr, {}}, kShaderExtensionsMissing,
     kShaderExtensionsCaption},
    {"M6: no GL_ARB_depth_texture", {{"GL_ARB_depth_texture"}, "", nullptr, {}}, kShaderExtensionsMissing,
     kShaderExtensionsCaption},
    {"M7: ARB shaders on OpenGL 1.5, so no glIsShader", {{}, "", "1.5 Mesa 23.2.1", {}}, kShaderFunctionsMissing,
     kCaption},
    {"M7: an empty version string", {{}, "", "", {}}, kShaderFunctionsMissing, kCaption},
    {"M7: glVertexAttrib4Nuiv cannot be looked up", {{}, "", nullptr, {"glVertexAttrib4Nuiv"}},
     kShaderFunctionsMissing, kCaption},
    {"M7: glCreateProgramObjectARB cannot be looked up", {{}, "", nullptr, {"glCreateProgramObjectARB"}},
     kShaderFunctionsMissing, kCaption},
    // With two faults, the one checked first is the one reported.
    {"multitexture before buffer objects", {{"GL_ARB_vertex_buffer_object"}, "", nullptr, {"glActiveTextureARB"}},
     kMultitextureMissing, kCaption},
    {"buffer objects before framebuffer objects",
     {{"EXT_framebuffer_object", "GL_ARB_vertex_buffer_object"}, "", nullptr, {}}, kBufferObjectsMissing, kCaption},
    {"framebuffer functions before shader extensions", {{"GL_ARB_shadow"}, "", nullptr, {"glBindFramebufferEXT"}},
     kFramebufferFunctionsMissing, kCaption},
    {"shader extensions before shader functions", {{"GL_ARB_vertex_shader"}, "", "1.5", {}},
     kShaderExtensionsMissing, kShaderExtensionsCaption},
};

TEST_F(CapabilityChecksTest, EachMissingCapabilityEndsTheProcessWithItsOwnBox) {
    for (const DriverFault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        // Each row needs a fresh fixture, or the boxes and hidden extensions of the row before
        // would carry over. Tearing down first keeps the calls paired: the framework has already
        // called SetUp once and will call TearDown once more after the loop.
        TearDown();
        SetUp();
        play(fault.driver);
        const std::optional<int> status = runInit();
        // Must stop the test here, because the next line reads the status and an empty optional
        // has none. The size check below guards boxes[0] in the same way.
        ASSERT_TRUE(status.has_value()) << "the set-up went on";
        EXPECT_EQ(*status, -1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, fault.expectedText);
        EXPECT_EQ(boxes[0].caption, fault.expectedCaption);
    }
}

TEST_F(CapabilityChecksTest, ShaderEntryPointsAreAllFetchedBeforeAnyIsTested) {
    play({{}, "", nullptr, {"glCreateProgramObjectARB"}});
    ASSERT_TRUE(runInit().has_value());
    EXPECT_EQ(lookedUp.back(), "glVertexAttribPointer");
    const auto first = std::find(lookedUp.begin(), lookedUp.end(), "glCreateProgramObjectARB");
    EXPECT_EQ(lookedUp.end() - first, 70);
}

// Only the version is lowered and the extensions stay. glIsShader is a plain name that needs
// OpenGL 2.0, so it must not be asked for, while glCreateProgramObjectARB comes with an extension
// and is still looked up once.
TEST_F(CapabilityChecksTest, AnEntryPointTheDriverDoesNotOfferIsNeverLookedUp) {
    play({{}, "", "1.5", {}});
    runInit();
    EXPECT_EQ(std::count(lookedUp.begin(), lookedUp.end(), "glIsShader"), 0);
    EXPECT_EQ(std::count(lookedUp.begin(), lookedUp.end(), "glCreateProgramObjectARB"), 1);
}

// Drivers that pass every check above yet offer less than what the drawing
// layer and the shaders are written for; the box names what is missing and
// what the driver offers. Only a driver without framebuffer objects of its
// own stops before the render targets are made; the others stop after them,
// before the shader holder could build anything.
struct TooOldDriver {
    const char* what;
    PlayedDriver driver;
    const char* needed;
    bool renderTargetsMade;
};

const TooOldDriver kTooOldForTheLayer[] = {
    {"OpenGL 2.0: the shader checks pass", {{}, "", "2.0 Mesa", {}}, "OpenGL 3.3", true},
    {"OpenGL 3.2, one short", {{}, "", "3.2 (Compatibility Profile) Mesa 22.3.6", {}}, "OpenGL 3.3", true},
    {"OpenGL 2.1 without framebuffer objects of its own", {{"GL_ARB_framebuffer_object"}, "", "2.1 Mesa", {}},
     "OpenGL 3.3", false},
    {"OpenGL ES 2.0, whatever it lacks of the desktop's extensions",
     {{"GL_ARB_shadow", "GL_ARB_multitexture"}, "", "OpenGL ES 2.0 Mesa 22.3.6", {}}, "OpenGL ES 3.0", false},
};

TEST_F(CapabilityChecksTest, ADriverBelowTheLayersVersionEndsWithABoxNamingIt) {
    for (const TooOldDriver& old : kTooOldForTheLayer) {
        SCOPED_TRACE(old.what);
        TearDown();
        SetUp();
        play(old.driver);
        const std::optional<int> status = runInit();
        ASSERT_TRUE(status.has_value()) << "the set-up went on";
        EXPECT_EQ(*status, -1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, std::string("Your graphics card doesn't support ") + old.needed +
                                     ".\nPlease update your video card drivers!\n\n[the driver offers " +
                                     old.driver.version + "]");
        EXPECT_EQ(boxes[0].caption, kCaption);
        EXPECT_EQ(fboHolder.texture1024a != 0, old.renderTargetsMade);
    }
}

const std::pair<const char*, PlayedDriver> kDriversThatPass[] = {
    {"the shader extension test is by substring",
     {{"GL_ARB_shadow"}, "GL_ARB_shadow_ambient", nullptr, {}}},
    {"OpenGL 3.3 exactly", {{}, "", "3.3 Mesa", {}}},
    {"a two-digit major version", {{}, "", "10.0 (Compatibility Profile)", {}}},
    {"OpenGL ES 3.0 is asked for none of the desktop's extensions",
     {{"GL_ARB_shadow", "GL_ARB_multitexture", "EXT_framebuffer_object"}, "", "OpenGL ES 3.0 Mesa", {}}},
    {"OpenGL ES 3.2", {{}, "", "OpenGL ES 3.2 Mesa 22.3.6", {}}},
};

TEST_F(CapabilityChecksTest, DriversOfferingEnoughPass) {
    for (const auto& [what, driver] : kDriversThatPass) {
        SCOPED_TRACE(what);
        TearDown();
        SetUp();
        play(driver);
        // A driver that is turned down gives a status here, so a failure prints that status next
        // to the row's name.
        EXPECT_EQ(runInit(), std::nullopt);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(CapabilityChecksTest, AFullDriverLogsItsIdentityAndTheDepthFormatOnly) {
    // Capturing starts after SetUp, so the log holds only what the set-up itself writes. It is
    // collected before the first expectation, which keeps failure messages out of it.
    testing::internal::CaptureStderr();
    const std::optional<int> status = runInit();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, std::nullopt);
    EXPECT_TRUE(boxes.empty());
    const std::string identity = std::string("Your graphics cards vendor is ") +
                                 reinterpret_cast<const char*>(glGetString(GL_VENDOR)) + "\nRenderer " +
                                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + "\nVersion " +
                                 reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\n";
    // The whole log is compared, so one extra line from any check fails the test. No driver is
    // played, so the strings the set-up sees are those glGetString gives here.
    EXPECT_EQ(log, identity + "Debug: Using depth t=0  (33189) texture\n");
}

}  // namespace
