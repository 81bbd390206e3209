#include "gpu/capability_checks.h"

#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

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

const char* readVersion() {
    const char* version = driverAccess().versionString();
    return version ? version : "(unknown)";
}

bool offers(const std::string& extensions, const char* name) { return extensions.find(name) != std::string::npos; }

// The desktop OpenGL version at the start of the version string ("4.5
// (Compatibility Profile) Mesa ..."); OpenGL ES and anything unreadable count as none.
int versionNumber(const char* version) {
    int major = 0, minor = 0;
    if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + std::min(minor, 9);
}

constexpr const char* kEsPrefix = "OpenGL ES";

// An OpenGL ES context names itself first ("OpenGL ES 3.2 Mesa ...", "OpenGL ES-CM 1.1").
bool isEsVersion(const char* version) { return std::strncmp(version, kEsPrefix, std::strlen(kEsPrefix)) == 0; }

int esVersionNumber(const char* version) {
    const char* number = version + std::strlen(kEsPrefix);
    while (*number && (*number < '0' || *number > '9')) ++number;
    return versionNumber(number);
}

// The entry points the checks ask for, each group with the extension that
// offers its suffixed names, in fetch order. Only their presence counts: the
// show calls none of them, it calls what OpenGL ES 3.0 names the same
// functions (gpu/gl_entry_points.h).
struct CheckedGroup {
    const char* extension;
    std::vector<const char*> names;
};

const CheckedGroup kMultitexture = {"GL_ARB_multitexture", {"glActiveTextureARB", "glMultiTexCoord2fARB"}};

const CheckedGroup kBufferObjects = {
    "GL_ARB_vertex_buffer_object", {"glGenBuffersARB", "glBindBufferARB", "glBufferDataARB", "glDeleteBuffersARB"}};

const CheckedGroup kFramebufferObjects = {
    "GL_EXT_framebuffer_object",
    {"glIsRenderbufferEXT", "glBindRenderbufferEXT", "glDeleteRenderbuffersEXT", "glGenRenderbuffersEXT",
     "glRenderbufferStorageEXT", "glGetRenderbufferParameterivEXT", "glIsFramebufferEXT", "glBindFramebufferEXT",
     "glDeleteFramebuffersEXT", "glGenFramebuffersEXT", "glCheckFramebufferStatusEXT", "glFramebufferTexture1DEXT",
     "glFramebufferTexture2DEXT", "glFramebufferTexture3DEXT", "glFramebufferRenderbufferEXT",
     "glGetFramebufferAttachmentParameterivEXT", "glGenerateMipmapEXT"}};

const CheckedGroup kShaderObjects = {
    "GL_ARB_shader_objects",
    {"glCreateProgramObjectARB", "glDeleteObjectARB", "glCreateShaderObjectARB", "glShaderSourceARB",
     "glCompileShaderARB", "glGetObjectParameterivARB", "glAttachObjectARB", "glGetInfoLogARB", "glLinkProgramARB",
     "glUseProgramObjectARB", "glGetUniformLocationARB", "glDeleteProgram", "glDeleteShader", "glIsProgram",
     "glIsShader", "glGetProgramInfoLog", "glGetShaderInfoLog", "glUniform4f", "glUniform3f", "glUniform1f",
     "glUniform1i", "glGetUniformfvARB", "glGetUniformivARB", "glUniform2i", "glUniform3i", "glUniform4i",
     "glUniform1fv", "glUniform2fv", "glUniform3fv", "glUniform4fv", "glUniform1iv", "glUniform2iv", "glUniform3iv",
     "glUniform4iv", "glUniformMatrix2fv", "glUniformMatrix3fv", "glUniformMatrix4fv", "glValidateProgram",
     "glVertexAttrib1d", "glVertexAttrib1dv", "glVertexAttrib1f", "glVertexAttrib1fv", "glVertexAttrib1s",
     "glVertexAttrib1sv", "glVertexAttrib2d", "glVertexAttrib2dv", "glVertexAttrib2f", "glVertexAttrib2fv",
     "glVertexAttrib2s", "glVertexAttrib2sv", "glVertexAttrib3d", "glVertexAttrib3dv", "glVertexAttrib3f",
     "glVertexAttrib3fv", "glVertexAttrib3s", "glVertexAttrib3sv", "glVertexAttrib4Nbv", "glVertexAttrib4Niv",
     "glVertexAttrib4Nsv", "glVertexAttrib4Nub", "glVertexAttrib4Nubv", "glVertexAttrib4Nuiv", "glVertexAttrib4Nusv",
     "glVertexAttrib4bv", "glVertexAttrib4d", "glVertexAttrib4dv", "glVertexAttrib4f", "glVertexAttrib4fv",
     "glVertexAttrib4iv", "glVertexAttribPointer"}};

// What the driver offers, as far as the entry points go. The lookup cannot
// tell: it hands out a non-null stub for any name, offered or not.
struct DriverOffer {
    std::unordered_set<std::string> extensions;
    int version = 0;

    DriverOffer() : version(versionNumber(readVersion())) {
        std::istringstream names(readExtensions());
        for (std::string name; names >> name;) extensions.insert(name);
    }

    // Names with a vendor suffix come from their group's extension (named in
    // full, not as a substring); the plain names are OpenGL 2.0's.
    bool offers(const CheckedGroup& group, const char* name) const {
        const size_t length = std::strlen(name);
        const bool suffixed = length > 3 && (std::strcmp(name + length - 3, "ARB") == 0 ||
                                              std::strcmp(name + length - 3, "EXT") == 0);
        return suffixed ? extensions.count(group.extension) > 0 : version >= 20;
    }
};

// Every name of the group is asked for, even after a missing one; only an
// entry point the driver offers is looked up.
bool offersAll(const CheckedGroup& group) {
    const DriverOffer offer;
    bool complete = true;
    for (const char* name : group.names)
        if (!offer.offers(group, name) || driverAccess().lookup(name) == nullptr) complete = false;
    return complete;
}

void logDriverIdentity() {
    brvMsg("Your graphics cards vendor is %s\n", driverString(GL_VENDOR));
    brvMsg("Renderer %s\n", driverString(GL_RENDERER));
    brvMsg("Version %s\n", readVersion());
}

constexpr const char* kShaderExtensions[] = {
    "GL_ARB_fragment_shader", "GL_ARB_fragment_program", "GL_ARB_shading_language_100", "GL_ARB_vertex_shader",
    "GL_ARB_shader_objects",  "GL_ARB_shadow",           "GL_ARB_depth_texture",
};

const char* neededVersion(const char* version) { return isEsVersion(version) ? "OpenGL ES 3.0" : "OpenGL 3.3"; }

[[noreturn]] void failForLayerVersion() {
    const char* version = readVersion();
    failWithMessage(layerVersionMissingText(neededVersion(version), version).c_str(), kCaption, kGpuFailureStatus);
}

// What the drawing layer, the render targets and the shaders call is what
// OpenGL 3.3 and OpenGL ES 3.0 share; an older driver is told so before
// anything that needs it is made.
void requireLayerVersion() {
    const char* version = readVersion();
    if (isEsVersion(version) ? esVersionNumber(version) < 30 : versionNumber(version) < 33) failForLayerVersion();
}

// The render targets need no more than OpenGL 3.0's framebuffer objects; the
// rest is asked for once the shader checks have had their say.
void requireRenderTargetVersion() {
    const char* version = readVersion();
    if (isEsVersion(version)) return requireLayerVersion();
    if (versionNumber(version) < 30 && !DriverOffer().extensions.count("GL_ARB_framebuffer_object"))
        failForLayerVersion();
}

void fetchOrFail(glext::EntryPointGroup group) {
    if (!glext::fetchEntryPoints(group, [](const char* name) { return driverAccess().lookup(name); }))
        failForLayerVersion();
}

void checkDesktopExtensionsBeforeRenderTargets() {
    if (!offersAll(kMultitexture))
        failWithMessage(kMultitextureMissing, kCaption, kGpuFailureStatus);

    const std::string extensions = readExtensions();
    // Buffer objects are never drawn with, yet a driver without them is refused.
    if (!offers(extensions, "GL_ARB_vertex_buffer_object"))
        failWithMessage(kBufferObjectsMissing, kCaption, kGpuFailureStatus);
    if (!offersAll(kBufferObjects))
        failWithMessage(kBufferObjectFunctionsMissing, kCaption, kGpuFailureStatus);
    if (!offers(extensions, "EXT_framebuffer_object"))
        failWithMessage(kFramebufferObjectsMissing, kCaption, kGpuFailureStatus);
    if (!offersAll(kFramebufferObjects))
        failWithMessage(kFramebufferFunctionsMissing, kCaption, kGpuFailureStatus);
}

void checkDesktopShaderExtensions() {
    const std::string extensions = readExtensions();
    for (const char* name : kShaderExtensions)
        if (!offers(extensions, name))
            failWithMessage(kShaderExtensionsMissing, kShaderExtensionsCaption, kGpuFailureStatus);
    // Shader objects are made through the ARB names and released through the
    // OpenGL 2.0 ones, so both sets must be there.
    if (!offersAll(kShaderObjects))
        failWithMessage(kShaderFunctionsMissing, kCaption, kGpuFailureStatus);
}

}  // namespace

std::string capability_messages::layerVersionMissingText(const char* needed, const char* offered) {
    return std::string("Your graphics card doesn't support ") + needed +
           ".\nPlease update your video card drivers!\n\n[the driver offers " + offered + "]";
}

// On OpenGL ES the desktop's extensions do not exist: the version alone says
// whether the driver has what the show calls.
void checkDriverBeforeRenderTargets() {
    logDriverIdentity();
    if (!isEsVersion(readVersion())) checkDesktopExtensionsBeforeRenderTargets();
    requireRenderTargetVersion();
    fetchOrFail(glext::EntryPointGroup::renderTargets);
}

void checkDriverForShaders() {
    if (!isEsVersion(readVersion())) checkDesktopShaderExtensions();
    requireLayerVersion();
    fetchOrFail(glext::EntryPointGroup::shaders);
}
