// What the multisampled frame target needs of the driver: multisampled
// framebuffers with blits, framebuffer parameters, and framebuffers laid out
// like the window. Each comes from the version or from its extension, named
// in full (on OpenGL ES the layout extension brings the parameters); the
// first thing missing is named, and the window then keeps its own samples.
#include <gtest/gtest.h>

#include <string>

#include "engine/frame_target.h"

using namespace KORVANE_BRENVALIS;

namespace {

TEST(FrameTargetNeeds, ComeFromTheVersionOrTheirExtensions) {
    struct Case {
        const char* what;
        bool es;
        int version;
        const char* extensions;
        const char* missing;  // a part of the answer; null: nothing missing
    };
    const Case cases[] = {
        {"Mesa's OpenGL 4.5", false, 45, "GL_ARB_multitexture GL_MESA_framebuffer_flip_y", nullptr},
        {"3.3 with the extensions", false, 33, "GL_ARB_framebuffer_no_attachments GL_MESA_framebuffer_flip_y", nullptr},
        {"2.1 with all three extensions", false, 21,
         "GL_ARB_framebuffer_object GL_ARB_framebuffer_no_attachments GL_MESA_framebuffer_flip_y", nullptr},
        {"4.6 without the window's layout", false, 46, "GL_ARB_framebuffer_object", "GL_MESA_framebuffer_flip_y"},
        {"a longer name is not the extension", false, 46, "GL_MESA_framebuffer_flip_y_extra", "GL_MESA_framebuffer_flip_y"},
        {"3.3 without framebuffer parameters", false, 33, "GL_MESA_framebuffer_flip_y", "OpenGL 4.3"},
        {"2.1 without multisampled framebuffers", false, 21,
         "GL_EXT_framebuffer_object GL_ARB_framebuffer_no_attachments GL_MESA_framebuffer_flip_y", "OpenGL 3.0"},
        {"no version, no extensions", false, 0, "", "OpenGL 3.0"},
        {"OpenGL ES 3.0 with the layout, its parameters its own", true, 30, "GL_MESA_framebuffer_flip_y", nullptr},
        {"OpenGL ES 3.2 without the layout", true, 32, "GL_EXT_color_buffer_float", "GL_MESA_framebuffer_flip_y"},
        {"OpenGL ES 2.0, whatever it offers", true, 20,
         "GL_ARB_framebuffer_object GL_ARB_framebuffer_no_attachments GL_MESA_framebuffer_flip_y", "OpenGL ES 3.0"},
    };
    for (const Case& c : cases) {
        const char* missing = frameTargetMissing(c.es, c.version, c.extensions);
        if (!c.missing) {
            EXPECT_EQ(missing, nullptr) << c.what << ": " << missing;
            continue;
        }
        ASSERT_NE(missing, nullptr) << c.what;
        EXPECT_NE(std::string(missing).find(c.missing), std::string::npos) << c.what << ": " << missing;
    }
}

}  // namespace

// The samples' storage stays within 1 GiB at 8 bytes a sample: an 8K screen
// at 4 samples fits, a window of 9459 x 9459 (the largest the window itself
// may have) does not even at 2.
TEST(FrameTargetNeeds, SamplesStayWithinTheirBudget) {
    struct Case {
        int samples, width, height;
        bool fits;
    };
    for (const Case c : {Case{4, 7680, 4320, true}, Case{2, 8192, 8192, true}, Case{2, 8192, 8193, false},
                         Case{2, 9459, 9459, false}, Case{6, 32767, 32767, false}}) {
        SCOPED_TRACE(testing::Message() << c.samples << " x " << c.width << "x" << c.height);
        EXPECT_EQ(frameTargetFitsBudget(c.samples, c.width, c.height), c.fits);
    }
}
