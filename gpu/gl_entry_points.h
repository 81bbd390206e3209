// gl_entry_points.h: the OpenGL entry points newer than 1.1, fetched at run time.
//
// What it is for: multitexturing, framebuffer objects and GLSL shader objects
// are reached only through these pointers; each bears the name of the function
// it holds and lives in namespace `glext`, so it never clashes with the
// declarations of the system headers or the symbols of libGL.
//
// Call order: the capability checks (gpu/capability_checks.h) fetch every
// group during FBOHolder::init; drawing code calls them afterwards. Every
// pointer is null until fetched and is never reset.
//
// What it does not do: it checks nothing by itself; fetchEntryPoints only
// fills a group and says whether any of it came back null.
#pragma once

#include <SDL2/SDL_opengl.h>

#include <functional>

// Fetch order within each group is the order of these lists.
#define GLEXT_MULTITEXTURE_ENTRY_POINTS(X) \
    X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB) \
    X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB)

#define GLEXT_BUFFER_OBJECT_ENTRY_POINTS(X) \
    X(PFNGLGENBUFFERSARBPROC, glGenBuffersARB) \
    X(PFNGLBINDBUFFERARBPROC, glBindBufferARB) \
    X(PFNGLBUFFERDATAARBPROC, glBufferDataARB) \
    X(PFNGLDELETEBUFFERSARBPROC, glDeleteBuffersARB)

#define GLEXT_FRAMEBUFFER_ENTRY_POINTS(X) \
    X(PFNGLISRENDERBUFFEREXTPROC, glIsRenderbufferEXT) \
    X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT) \
    X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT) \
    X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT) \
    X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT) \
    X(PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC, glGetRenderbufferParameterivEXT) \
    X(PFNGLISFRAMEBUFFEREXTPROC, glIsFramebufferEXT) \
    X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT) \
    X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT) \
    X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE1DEXTPROC, glFramebufferTexture1DEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE3DEXTPROC, glFramebufferTexture3DEXT) \
    X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT) \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC, glGetFramebufferAttachmentParameterivEXT) \
    X(PFNGLGENERATEMIPMAPEXTPROC, glGenerateMipmapEXT)

#define GLEXT_SHADER_ENTRY_POINTS(X) \
    X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB) \
    X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB) \
    X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB) \
    X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB) \
    X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB) \
    X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB) \
    X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB) \
    X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB) \
    X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB) \
    X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB) \
    X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB) \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram) \
    X(PFNGLDELETESHADERPROC, glDeleteShader) \
    X(PFNGLISPROGRAMPROC, glIsProgram) \
    X(PFNGLISSHADERPROC, glIsShader) \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog) \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog) \
    X(PFNGLUNIFORM4FPROC, glUniform4f) \
    X(PFNGLUNIFORM3FPROC, glUniform3f) \
    X(PFNGLUNIFORM1FPROC, glUniform1f) \
    X(PFNGLUNIFORM1IPROC, glUniform1i) \
    X(PFNGLGETUNIFORMFVARBPROC, glGetUniformfvARB) \
    X(PFNGLGETUNIFORMIVARBPROC, glGetUniformivARB) \
    X(PFNGLUNIFORM2IPROC, glUniform2i) \
    X(PFNGLUNIFORM3IPROC, glUniform3i) \
    X(PFNGLUNIFORM4IPROC, glUniform4i) \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv) \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv) \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv) \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv) \
    X(PFNGLUNIFORM1IVPROC, glUniform1iv) \
    X(PFNGLUNIFORM2IVPROC, glUniform2iv) \
    X(PFNGLUNIFORM3IVPROC, glUniform3iv) \
    X(PFNGLUNIFORM4IVPROC, glUniform4iv) \
    X(PFNGLUNIFORMMATRIX2FVPROC, glUniformMatrix2fv) \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv) \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv) \
    X(PFNGLVALIDATEPROGRAMPROC, glValidateProgram) \
    X(PFNGLVERTEXATTRIB1DPROC, glVertexAttrib1d) \
    X(PFNGLVERTEXATTRIB1DVPROC, glVertexAttrib1dv) \
    X(PFNGLVERTEXATTRIB1FPROC, glVertexAttrib1f) \
    X(PFNGLVERTEXATTRIB1FVPROC, glVertexAttrib1fv) \
    X(PFNGLVERTEXATTRIB1SPROC, glVertexAttrib1s) \
    X(PFNGLVERTEXATTRIB1SVPROC, glVertexAttrib1sv) \
    X(PFNGLVERTEXATTRIB2DPROC, glVertexAttrib2d) \
    X(PFNGLVERTEXATTRIB2DVPROC, glVertexAttrib2dv) \
    X(PFNGLVERTEXATTRIB2FPROC, glVertexAttrib2f) \
    X(PFNGLVERTEXATTRIB2FVPROC, glVertexAttrib2fv) \
    X(PFNGLVERTEXATTRIB2SPROC, glVertexAttrib2s) \
    X(PFNGLVERTEXATTRIB2SVPROC, glVertexAttrib2sv) \
    X(PFNGLVERTEXATTRIB3DPROC, glVertexAttrib3d) \
    X(PFNGLVERTEXATTRIB3DVPROC, glVertexAttrib3dv) \
    X(PFNGLVERTEXATTRIB3FPROC, glVertexAttrib3f) \
    X(PFNGLVERTEXATTRIB3FVPROC, glVertexAttrib3fv) \
    X(PFNGLVERTEXATTRIB3SPROC, glVertexAttrib3s) \
    X(PFNGLVERTEXATTRIB3SVPROC, glVertexAttrib3sv) \
    X(PFNGLVERTEXATTRIB4NBVPROC, glVertexAttrib4Nbv) \
    X(PFNGLVERTEXATTRIB4NIVPROC, glVertexAttrib4Niv) \
    X(PFNGLVERTEXATTRIB4NSVPROC, glVertexAttrib4Nsv) \
    X(PFNGLVERTEXATTRIB4NUBPROC, glVertexAttrib4Nub) \
    X(PFNGLVERTEXATTRIB4NUBVPROC, glVertexAttrib4Nubv) \
    X(PFNGLVERTEXATTRIB4NUIVPROC, glVertexAttrib4Nuiv) \
    X(PFNGLVERTEXATTRIB4NUSVPROC, glVertexAttrib4Nusv) \
    X(PFNGLVERTEXATTRIB4BVPROC, glVertexAttrib4bv) \
    X(PFNGLVERTEXATTRIB4DPROC, glVertexAttrib4d) \
    X(PFNGLVERTEXATTRIB4DVPROC, glVertexAttrib4dv) \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f) \
    X(PFNGLVERTEXATTRIB4FVPROC, glVertexAttrib4fv) \
    X(PFNGLVERTEXATTRIB4IVPROC, glVertexAttrib4iv) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)

namespace glext {

#define GLEXT_DECLARE_ENTRY_POINT(type, name) extern type name;
GLEXT_MULTITEXTURE_ENTRY_POINTS(GLEXT_DECLARE_ENTRY_POINT)
GLEXT_BUFFER_OBJECT_ENTRY_POINTS(GLEXT_DECLARE_ENTRY_POINT)
GLEXT_FRAMEBUFFER_ENTRY_POINTS(GLEXT_DECLARE_ENTRY_POINT)
GLEXT_SHADER_ENTRY_POINTS(GLEXT_DECLARE_ENTRY_POINT)
#undef GLEXT_DECLARE_ENTRY_POINT

enum class EntryPointGroup { multitexture, bufferObjects, framebufferObjects, shaderObjects };

// Fetches every entry point of the group through `lookup`, all of them even
// after a null one, and returns true only if none came back null.
bool fetchEntryPoints(EntryPointGroup group, const std::function<void*(const char*)>& lookup);

}  // namespace glext
