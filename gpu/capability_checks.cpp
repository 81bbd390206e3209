#include "gpu/capability_checks.h"

#include <SDL2/SDL_opengl.h>

#include <cstring>
#include <string>

#include "engine/brenvalis.h"
#include "gpu/driver_access.h"
#include "gpu/gl_entry_points.h"

using namespace KORVANE_BRENVALIS;
using namespace capability_messages;

namespace {

const char* driverString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "(unknown)";
}

// A driver that gives no extension string at all offers none of them.
std::string readExtensions() {
    const char* extensions = driverAccess().extensionString();
    return extensions ? extensions : "";
}

bool offers(const std::string& extensions, const char* name) { return extensions.find(name) != std::string::npos; }

bool fetch(glext::EntryPointGroup group) { return glext::fetchEntryPoints(group, driverAccess().lookup); }

void logDriverIdentity() {
    brvMsg("Your graphics cards vendor is %s\n", driverString(GL_VENDOR));
    brvMsg("Renderer %s\n", driverString(GL_RENDERER));
    brvMsg("Version %s\n", driverString(GL_VERSION));
}

constexpr const char* kShaderExtensions[] = {
    "GL_ARB_fragment_shader", "GL_ARB_fragment_program", "GL_ARB_shading_language_100", "GL_ARB_vertex_shader",
    "GL_ARB_shader_objects",  "GL_ARB_shadow",           "GL_ARB_depth_texture",
};

}  // namespace

void checkDriverBeforeRenderTargets() {
    logDriverIdentity();
    if (!fetch(glext::EntryPointGroup::multitexture))
        failWithMessage(kMultitextureMissing, kCaption, kGpuFailureStatus);

    const std::string extensions = readExtensions();
    // Buffer objects are never drawn with, yet a driver without them is refused.
    if (!offers(extensions, "GL_ARB_vertex_buffer_object"))
        failWithMessage(kBufferObjectsMissing, kCaption, kGpuFailureStatus);
    if (!fetch(glext::EntryPointGroup::bufferObjects))
        failWithMessage(kBufferObjectFunctionsMissing, kCaption, kGpuFailureStatus);
    if (!offers(extensions, "EXT_framebuffer_object"))
        failWithMessage(kFramebufferObjectsMissing, kCaption, kGpuFailureStatus);
    if (!fetch(glext::EntryPointGroup::framebufferObjects))
        failWithMessage(kFramebufferFunctionsMissing, kCaption, kGpuFailureStatus);
}

void checkDriverForShaders() {
    const std::string extensions = readExtensions();
    for (const char* name : kShaderExtensions)
        if (!offers(extensions, name))
            failWithMessage(kShaderExtensionsMissing, kShaderExtensionsCaption, kGpuFailureStatus);
    // Shader objects are made through the ARB names and released through the
    // OpenGL 2.0 ones, so both sets must be there.
    if (!fetch(glext::EntryPointGroup::shaderObjects))
        failWithMessage(kShaderFunctionsMissing, kCaption, kGpuFailureStatus);
}
