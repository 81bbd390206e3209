// capability_checks.h: the driver checks that stand before every render target and shader.
//
// What it is for: logging the driver's identity, testing the extension string
// and fetching every extension entry point (gpu/gl_entry_points.h), then
// making sure the driver offers OpenGL 3.3 (or, on an OpenGL ES context,
// OpenGL ES 3.0), which the drawing layer and the shaders are written for.
// There is no fallback rendering path, so anything missing ends the process
// after a message box naming what is missing.
//
// Call order: only FBOHolder::init calls these, once per process:
//   checkDriverBeforeRenderTargets -> (render targets are made) -> checkDriverForShaders.
//
// An entry point counts as present only when the driver offers it (its
// extension is advertised, or OpenGL 2.0 for the names without a vendor
// suffix); only then is its address looked up, since the lookup hands out a
// stub for any name at all.
//
// What it does not do: it tests for names only; whether the driver then draws
// correctly is found out by drawing. The extension checks of the messages are
// plain substring searches of the extension string, so a name also matches
// the start of a longer one.
#pragma once

#include <string>

// Identity lines; multitexture, buffer-object and framebuffer-object support.
// On OpenGL ES: the identity lines and OpenGL ES 3.0 only.
void checkDriverBeforeRenderTargets();
// The seven shader extensions and the shader entry points, then OpenGL 3.3,
// which the drawing layer and the shaders are written for: a driver that
// passes the older checks but offers less ends here, before any shader is
// built. Nothing on OpenGL ES.
void checkDriverForShaders();

// The texts of the fatal boxes, in the order the checks run.
namespace capability_messages {
inline constexpr const char* kMultitextureMissing =
    "Some needed OpenGL extensions could not be found.\nPlease update your video card drivers!\n\n"
    "[ext. funcs:glActiveTextureARB or glMultiTexCoord2fARB]";
inline constexpr const char* kBufferObjectsMissing =
    "Your graphics card didn't support framebufferobjects.\nTry updating your video card drivers \n"
    "(EXT_framebuffer_object extension was not found)";
inline constexpr const char* kBufferObjectFunctionsMissing =
    "Your graphics card doesn't support framebufferobjects.\nTry updating your video card drivers \n\n"
    "(not all EXT_framebuffer_object functions could be fetched)";
inline constexpr const char* kFramebufferObjectsMissing =
    "Your graphics card doesn't support framebufferobjects.\nTry updating your video card drivers \n"
    "(EXT_framebuffer_object extension was not found)";
inline constexpr const char* kFramebufferFunctionsMissing =
    "Your graphics card doesn't support framebufferobjects.\nTry updating your video card drivers \n"
    "(not all EXT_framebuffer_object functions could be fetched)";
inline constexpr const char* kShaderExtensionsMissing =
    "Your graphics card doesn't support the needed extensions.\nNo required OpenGL extensions can be used. \n\n"
    "[GL_ARB_fragment_shader, GL_ARB_fragment_program, GL_ARB_shading_language_100,\nGL_ARB_vertex_shader, "
    "GL_ARB_shader_objects, GL_ARB_shadow, GL_ARB_depth_texture]";
inline constexpr const char* kShaderFunctionsMissing =
    "Some needed OpenGL extensions functions could not be accessed.\nPlease update your video card drivers!\n\n"
    "[Fragment & Vertex shaders functions]";
inline constexpr const char* kCaption = "ERROR";
inline constexpr const char* kShaderExtensionsCaption = "Error!";
// `needed` is "OpenGL 3.3" or "OpenGL ES 3.0", `offered` the driver's version string.
std::string layerVersionMissingText(const char* needed, const char* offered);
}  // namespace capability_messages
