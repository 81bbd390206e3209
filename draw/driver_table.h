// driver_table.h: the driver's entry points the layer calls, under our own names.
//
// What it is for: the layer reaches the driver only through this table, so
// the same code runs on a desktop OpenGL 3.3 context and on OpenGL ES 3.0,
// where nothing may be linked from libGL: every entry is fetched by name from
// the context (SDL_GL_GetProcAddress). Each member is the OpenGL function of
// the same name without its "gl" prefix; every one is in OpenGL ES 3.0.
//
// Call order: dlLoadDriverTable once the context is current; the table stays
// valid for as long as the context lives.
#pragma once

#include <SDL2/SDL_opengl.h>

// The one list behind the table: each row gives a result type, a name without its gl prefix and a
// parameter list in parentheses, whose commas would otherwise split it into further macro
// arguments. X is a macro the user supplies, run once per row: the struct below turns rows into
// members, and dlLoadDriverTable turns them into fetches. So a new entry point needs one row here,
// and a row makes its function required, as the loader reports it when the context lacks it. The
// rows' order decides which of several missing names is reported.
#define DL_DRIVER_ENTRY_POINTS(X)                                                                                   \
    X(void, Enable, (GLenum capability))                                                                             \
    X(void, Disable, (GLenum capability))                                                                            \
    X(void, BlendFunc, (GLenum source, GLenum destination))                                                          \
    X(void, DepthMask, (GLboolean write))                                                                            \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a))                                         \
    X(void, ActiveTexture, (GLenum unit))                                                                            \
    X(void, BindTexture, (GLenum target, GLuint texture))                                                            \
    X(void, TexParameteri, (GLenum target, GLenum name, GLint value))                                                \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))                                             \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height))                                              \
    X(void, FrontFace, (GLenum mode))                                                                                \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                                                \
    X(void, Clear, (GLbitfield mask))                                                                                \
    X(void, CopyTexSubImage2D,                                                                                       \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height))   \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer))                                                    \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                                               \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                                       \
    X(void, BindBuffer, (GLenum target, GLuint buffer))                                                              \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                            \
    X(void, GenVertexArrays, (GLsizei n, GLuint * arrays))                                                           \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays))                                                   \
    X(void, BindVertexArray, (GLuint array))                                                                         \
    X(void, EnableVertexAttribArray, (GLuint index))                                                                 \
    X(void, VertexAttribPointer,                                                                                     \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer))            \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                                   \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))                            \
    X(GLuint, CreateShader, (GLenum type))                                                                           \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths))        \
    X(void, CompileShader, (GLuint shader))                                                                          \
    X(void, GetShaderiv, (GLuint shader, GLenum name, GLint * value))                                                \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei * length, GLchar * log))                        \
    X(void, DeleteShader, (GLuint shader))                                                                           \
    X(GLuint, CreateProgram, (void))                                                                                 \
    X(void, AttachShader, (GLuint program, GLuint shader))                                                           \
    X(void, LinkProgram, (GLuint program))                                                                           \
    X(void, GetProgramiv, (GLuint program, GLenum name, GLint * value))                                              \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei * length, GLchar * log))                      \
    X(void, DeleteProgram, (GLuint program))                                                                         \
    X(void, UseProgram, (GLuint program))                                                                            \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                                               \
    X(void, Uniform1i, (GLint location, GLint value))                                                                \
    X(void, Uniform1f, (GLint location, GLfloat value))                                                              \
    X(void, Uniform2f, (GLint location, GLfloat x, GLfloat y))                                                       \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value))                                       \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value))                                       \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))            \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))            \
    X(void, GetIntegerv, (GLenum name, GLint * value))                                                               \
    X(GLenum, GetError, (void))

// One function pointer per row, so a call such as dlgl.Enable(GL_BLEND) reads like the OpenGL call
// but goes through the address the context gave. Every member starts null, and using one before
// dlLoadDriverTable has run is a call through a null pointer. A load that reports a missing name
// still fills the entries the context does offer, so the table may be partly filled, with the
// missing ones null. Callers must therefore go by the loader's result, not by one member they
// happen to test.
struct DlDriverTable {
// Row X(void, Enable, (GLenum capability)) becomes void(APIENTRY* Enable)(GLenum capability) =
// nullptr. APIENTRY carries the calling convention OpenGL uses on the platform; without it, caller
// and driver on 32-bit Windows would disagree about who clears the stack. The loader casts each
// fetched address to the type declared here, and such a cast accepts any signature, so the
// compiler cannot notice a row whose types differ from the OpenGL function's: check them by hand
// when adding one.
#define DL_DECLARE_ENTRY_POINT(result, name, parameters) result(APIENTRY* name) parameters = nullptr;
    // Members come out in row order. The macro is dropped again right after, so another file can
    // define one of the same name for a list of its own, as the fixed-function mirror does.
    DL_DRIVER_ENTRY_POINTS(DL_DECLARE_ENTRY_POINT)
#undef DL_DECLARE_ENTRY_POINT
};

// One table shared by the code that includes this header. The null starting values are constants,
// so they are in place before any constructor of a global object runs. Some platforms give each
// context its own function addresses, so load again after making a new context; that overwrites
// every entry.
extern DlDriverTable dlgl;

// Fills the table; returns the OpenGL name of the first entry point the
// context does not offer, or null when it offers all of them.
const char* dlLoadDriverTable();
