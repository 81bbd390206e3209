#include "gpu/capability_checks.h"

#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_set>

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
    bool offers(glext::EntryPointGroup group, const char* name) const {
        const size_t length = std::strlen(name);
        const bool suffixed = length > 3 && (std::strcmp(name + length - 3, "ARB") == 0 ||
                                              std::strcmp(name + length - 3, "EXT") == 0);
        return suffixed ? extensions.count(extensionOffering(group)) > 0 : version >= 20;
    }

    static const char* extensionOffering(glext::EntryPointGroup group) {
        switch (group) {
            case glext::EntryPointGroup::multitexture: return "GL_ARB_multitexture";
            case glext::EntryPointGroup::bufferObjects: return "GL_ARB_vertex_buffer_object";
            case glext::EntryPointGroup::framebufferObjects: return "GL_EXT_framebuffer_object";
            case glext::EntryPointGroup::shaderObjects: return "GL_ARB_shader_objects";
        }
        return "";
    }
};

// Only an entry point the driver offers is looked up; the others stay null.
bool fetch(glext::EntryPointGroup group) {
    const DriverOffer offer;
    return glext::fetchEntryPoints(group, [&offer, group](const char* name) -> void* {
        return offer.offers(group, name) ? driverAccess().lookup(name) : nullptr;
    });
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

// What the drawing layer and the render targets call is what OpenGL 3.3 and
// OpenGL ES 3.0 share; an older driver is told so before anything is made.
void requireLayerVersion(bool renderTargetsOnly) {
    const char* version = readVersion();
    const bool es = isEsVersion(version);
    bool enough = es ? esVersionNumber(version) >= 30 : versionNumber(version) >= 33;
    // The render targets need only OpenGL 3.0's framebuffer objects; the rest
    // is asked once the shader checks have had their say.
    if (!es && renderTargetsOnly)
        enough = versionNumber(version) >= 30 || DriverOffer().extensions.count("GL_ARB_framebuffer_object") > 0;
    if (!enough)
        failWithMessage(layerVersionMissingText(es ? "OpenGL ES 3.0" : "OpenGL 3.3", version).c_str(), kCaption,
                        kGpuFailureStatus);
}

}  // namespace

std::string capability_messages::layerVersionMissingText(const char* needed, const char* offered) {
    return std::string("Your graphics card doesn't support ") + needed +
           ".\nPlease update your video card drivers!\n\n[the driver offers " + offered + "]";
}

// On OpenGL ES the desktop extensions of the checks below do not exist: the
// version alone says whether the driver has what the show calls.
void checkDriverBeforeRenderTargets() {
    logDriverIdentity();
    if (isEsVersion(readVersion())) {
        requireLayerVersion(false);
        return;
    }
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
    requireLayerVersion(true);
}

void checkDriverForShaders() {
    if (isEsVersion(readVersion())) return;
    const std::string extensions = readExtensions();
    for (const char* name : kShaderExtensions)
        if (!offers(extensions, name))
            failWithMessage(kShaderExtensionsMissing, kShaderExtensionsCaption, kGpuFailureStatus);
    // Shader objects are made through the ARB names and released through the
    // OpenGL 2.0 ones, so both sets must be there.
    if (!fetch(glext::EntryPointGroup::shaderObjects))
        failWithMessage(kShaderFunctionsMissing, kCaption, kGpuFailureStatus);
    requireLayerVersion(false);
}
