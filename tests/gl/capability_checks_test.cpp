// The driver checks against a real context whose extension string and
// entry-point lookup are doctored to play a driver that lacks something.
#include "gpu/capability_checks.h"

#include <optional>
#include <set>

#include "gpu_test_context.h"

using namespace KORVANE_BRENVALIS;
using namespace capability_messages;

namespace {

struct DriverFault {
    const char* what;
    std::vector<std::string> missingExtensions;
    std::set<std::string> nullEntryPoints;
    const char* expectedText;
    const char* expectedCaption;
};

// Every occurrence goes, so a name is no longer found even inside a longer one.
std::string withoutExtension(std::string extensions, const std::string& name) {
    for (size_t at = extensions.find(name); at != std::string::npos; at = extensions.find(name, at))
        extensions.replace(at, 2, "XX");
    return extensions;
}

class CapabilityChecksTest : public GpuContextTest {
protected:
    void SetUp() override {
        GpuContextTest::SetUp();
        realExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        offeredExtensions = realExtensions;
        nullEntryPoints.clear();
        lookedUp.clear();
        driverAccess().extensionString = [this] { return offeredExtensions.c_str(); };
        driverAccess().lookup = [this](const char* name) -> void* {
            lookedUp.push_back(name);
            return nullEntryPoints.count(name) ? nullptr : brvGetProcAddress(name);
        };
    }

    void play(const DriverFault& fault) {
        for (const std::string& name : fault.missingExtensions)
            offeredExtensions = withoutExtension(offeredExtensions, name);
        nullEntryPoints = fault.nullEntryPoints;
    }

    // The status the set-up ended the process with, or nullopt if it returned.
    std::optional<int> runInit() {
        try {
            fboHolder.init();
        } catch (const ProcessExit& exit) {
            return exit.status;
        }
        return std::nullopt;
    }

    std::string realExtensions;
    std::string offeredExtensions;
    std::set<std::string> nullEntryPoints;
    std::vector<std::string> lookedUp;
};

const DriverFault kFaults[] = {
    {"no glActiveTextureARB", {}, {"glActiveTextureARB"}, kMultitextureMissing, kCaption},
    {"no glMultiTexCoord2fARB", {}, {"glMultiTexCoord2fARB"}, kMultitextureMissing, kCaption},
    {"no buffer objects, though never drawn with", {"GL_ARB_vertex_buffer_object"}, {}, kBufferObjectsMissing,
     kCaption},
    {"no glBindBufferARB", {}, {"glBindBufferARB"}, kBufferObjectFunctionsMissing, kCaption},
    {"no framebuffer objects", {"EXT_framebuffer_object"}, {}, kFramebufferObjectsMissing, kCaption},
    {"no glGenerateMipmapEXT, though never called", {}, {"glGenerateMipmapEXT"}, kFramebufferFunctionsMissing,
     kCaption},
    {"no GL_ARB_fragment_program", {"GL_ARB_fragment_program"}, {}, kShaderExtensionsMissing,
     kShaderExtensionsCaption},
    {"no GL_ARB_shadow", {"GL_ARB_shadow"}, {}, kShaderExtensionsMissing, kShaderExtensionsCaption},
    {"no GL_ARB_depth_texture", {"GL_ARB_depth_texture"}, {}, kShaderExtensionsMissing, kShaderExtensionsCaption},
    {"ARB shader functions without the 2.0 glIsShader", {}, {"glIsShader"}, kShaderFunctionsMissing, kCaption},
    {"no glVertexAttrib4Nuiv", {}, {"glVertexAttrib4Nuiv"}, kShaderFunctionsMissing, kCaption},
    {"no glCreateProgramObjectARB", {}, {"glCreateProgramObjectARB"}, kShaderFunctionsMissing, kCaption},
    // With two faults, the one checked first is the one reported.
    {"multitexture before buffer objects", {"GL_ARB_vertex_buffer_object"}, {"glActiveTextureARB"},
     kMultitextureMissing, kCaption},
    {"buffer objects before framebuffer objects", {"EXT_framebuffer_object", "GL_ARB_vertex_buffer_object"}, {},
     kBufferObjectsMissing, kCaption},
    {"framebuffer functions before shader extensions", {"GL_ARB_shadow"}, {"glBindFramebufferEXT"},
     kFramebufferFunctionsMissing, kCaption},
    {"shader extensions before shader functions", {"GL_ARB_vertex_shader"}, {"glUniform1i"},
     kShaderExtensionsMissing, kShaderExtensionsCaption},
};

TEST_F(CapabilityChecksTest, EachMissingCapabilityEndsTheProcessWithItsOwnBox) {
    for (const DriverFault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        TearDown();
        SetUp();
        play(fault);
        const std::optional<int> status = runInit();
        ASSERT_TRUE(status.has_value()) << "the set-up went on";
        EXPECT_NE(*status, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, fault.expectedText);
        EXPECT_EQ(boxes[0].caption, fault.expectedCaption);
    }
}

TEST_F(CapabilityChecksTest, ShaderEntryPointsAreAllFetchedBeforeAnyIsTested) {
    play({"", {}, {"glCreateProgramObjectARB"}, "", ""});
    ASSERT_TRUE(runInit().has_value());
    EXPECT_EQ(lookedUp.back(), "glVertexAttribPointer");
    EXPECT_EQ(lookedUp.size(), 2u + 4u + 17u + 70u);
}

TEST_F(CapabilityChecksTest, ExtensionNamesAreFoundInsideLongerNames) {
    offeredExtensions = withoutExtension(realExtensions, "GL_ARB_shadow") + " GL_ARB_shadow_ambient";
    EXPECT_EQ(runInit(), std::nullopt);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CapabilityChecksTest, AFullDriverLogsItsIdentityAndTheDepthFormatOnly) {
    testing::internal::CaptureStderr();
    const std::optional<int> status = runInit();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, std::nullopt);
    EXPECT_TRUE(boxes.empty());
    const std::string identity = std::string("Your graphics cards vendor is ") +
                                 reinterpret_cast<const char*>(glGetString(GL_VENDOR)) + "\nRenderer " +
                                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + "\nVersion " +
                                 reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\n";
    EXPECT_EQ(log, identity + "Debug: Using depth t=0  (33189) texture\n");
}

}  // namespace
