// gl_entry_points.h: the driver calls of the render targets, the shaders and
// the glow chain, fetched at run time.
//
// What it is for: gpu/ makes its textures, framebuffers and shader programs
// with these pointers, each bearing the name of the OpenGL function it holds
// and living in namespace `glext`, so it never clashes with the declarations
// of the system headers or the symbols of libGL. Every one of them is in
// OpenGL ES 3.0 (and so in OpenGL 3.3): the same calls run on a desktop
// context and on an ES one, where nothing may be linked from libGL.
//
// Call order: the capability checks (gpu/capability_checks.h) fetch the
// render-target group before the render targets are made and the shader
// group once the driver is known to offer shaders, during FBOHolder::init.
// Every pointer is null until fetched and is never reset.
//
// What it does not do: it checks nothing by itself; fetchEntryPoints only
// fills a group and says whether any of it came back null. Drawing goes
// through the drawing layer (draw/draw_layer.h), not through these; code
// that calls them flushes the layer first (dlFlush).
#pragma once

#include <SDL2/SDL_opengl.h>

#include <functional>

#define GLEXT_RENDER_TARGET_ENTRY_POINTS(X)                                                                       \
    X(const GLubyte*, glGetString, (GLenum name))                                                                 \
    X(void, glGetIntegerv, (GLenum name, GLint * values))                                                         \
    X(void, glGenTextures, (GLsizei n, GLuint * textures))                                                        \
    X(void, glDeleteTextures, (GLsizei n, const GLuint* textures))                                                \
    X(void, glBindTexture, (GLenum target, GLuint texture))                                                       \
    X(void, glTexParameteri, (GLenum target, GLenum name, GLint value))                                           \
    X(void, glTexImage2D,                                                                                         \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,             \
       GLenum format, GLenum type, const void* pixels))                                                           \
    X(void, glGenFramebuffers, (GLsizei n, GLuint * framebuffers))                                                \
    X(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))                                        \
    X(void, glBindFramebuffer, (GLenum target, GLuint framebuffer))                                               \
    X(void, glFramebufferTexture2D,                                                                               \
      (GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level))                      \
    X(void, glFramebufferRenderbuffer,                                                                            \
      (GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer))                         \
    X(GLenum, glCheckFramebufferStatus, (GLenum target))                                                          \
    X(void, glGenRenderbuffers, (GLsizei n, GLuint * renderbuffers))                                              \
    X(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers))                                      \
    X(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer))                                             \
    X(void, glRenderbufferStorage, (GLenum target, GLenum format, GLsizei width, GLsizei height))

#define GLEXT_SHADER_ENTRY_POINTS(X)                                                                              \
    X(GLuint, glCreateShader, (GLenum type))                                                                      \
    X(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths))   \
    X(void, glCompileShader, (GLuint shader))                                                                     \
    X(GLboolean, glIsShader, (GLuint shader))                                                                     \
    X(void, glGetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei * length, GLchar * log))                   \
    X(void, glDeleteShader, (GLuint shader))                                                                      \
    X(GLuint, glCreateProgram, (void))                                                                            \
    X(void, glAttachShader, (GLuint program, GLuint shader))                                                      \
    X(void, glLinkProgram, (GLuint program))                                                                      \
    X(void, glUseProgram, (GLuint program))                                                                       \
    X(void, glDeleteProgram, (GLuint program))                                                                    \
    X(GLint, glGetUniformLocation, (GLuint program, const GLchar* name))                                          \
    X(void, glUniform1f, (GLint location, GLfloat value))                                                         \
    X(void, glUniform1i, (GLint location, GLint value))

namespace glext {

#define GLEXT_DECLARE_ENTRY_POINT(result, name, parameters) extern result(APIENTRY* name) parameters;
GLEXT_RENDER_TARGET_ENTRY_POINTS(GLEXT_DECLARE_ENTRY_POINT)
GLEXT_SHADER_ENTRY_POINTS(GLEXT_DECLARE_ENTRY_POINT)
#undef GLEXT_DECLARE_ENTRY_POINT

enum class EntryPointGroup { renderTargets, shaders };

// Fetches every entry point of the group through `lookup`, all of them even
// after a null one, and returns true only if none came back null.
bool fetchEntryPoints(EntryPointGroup group, const std::function<void*(const char*)>& lookup);

}  // namespace glext
