/*
 * Turns a vertex and a fragment text into one linked GLSL program, then activates it and sets its
 * uniforms by name. create() fills the GL handles that the other methods rely on, and release()
 * gives them back. Compile messages go to a box without stopping create(), while a missing uniform
 * is logged and makes its setter return false.
 */
#include "gpu/shader_program.h"

#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"
#include "gpu/driver_access.h"
#include "gpu/gl_entry_points.h"

using namespace KORVANE_BRENVALIS;
using namespace glext;

namespace {

unsigned compileShader(GLenum type, const char* source, const char* name) {
    const unsigned shader = glCreateShaderObjectARB(type);
    // One string with no length array, so GL reads the source up to its terminating zero.
    glShaderSourceARB(shader, 1, &source, nullptr);
    glCompileShaderARB(shader);
    ShaderProgram::showInfoLog(shader, name);
    return shader;
}

}  // namespace

void ShaderProgram::create(const char* programName, const char* fragmentSource, const char* vertexSource) {
    // Set first, because both compile steps below use it as the caption of their log box.
    name = programName;
    vertexShader = compileShader(GL_VERTEX_SHADER_ARB, vertexSource, name);
    fragmentShader = compileShader(GL_FRAGMENT_SHADER_ARB, fragmentSource, name);
    program = glCreateProgramObjectARB();
    glAttachObjectARB(program, vertexShader);
    glAttachObjectARB(program, fragmentShader);
    glLinkProgramARB(program);
    // The new program stays active on return; a caller that wants none must call unuse().
    use();
}

void ShaderProgram::release() {
    // Still attached, the shaders are only marked here; GL frees them once the program is deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    glDeleteProgram(program);
}

void ShaderProgram::use() { glUseProgramObjectARB(program); }

void ShaderProgram::unuse() { glUseProgramObjectARB(0); }

int ShaderProgram::uniformLocation(const char* uniform) {
    const int location = glGetUniformLocationARB(program, uniform);
    // GL also gives -1 for a uniform that is declared but has no effect on the program's output.
    if (location == -1) brvMsg("Error: can't find uniform variable %s from %s\n", uniform, name);
    return location;
}

bool ShaderProgram::setUniform1f(const char* uniform, float value) {
    const int location = uniformLocation(uniform);
    if (location == -1) return false;
    glUniform1f(location, value);
    return true;
}

bool ShaderProgram::setUniform1i(const char* uniform, int value) {
    const int location = uniformLocation(uniform);
    if (location == -1) return false;
    glUniform1i(location, value);
    return true;
}

void ShaderProgram::showInfoLog(unsigned object, const char* caption) {
    if (!glIsShader(object)) return;
    char log[1024];
    GLsizei length = 0;
    glGetShaderInfoLog(object, sizeof log, &length, log);
    // The length leaves out the terminating zero, so an empty log gives 0 and no box. Longer logs
    // are cut to 1023 characters.
    if (length > 0) driverAccess().showMessage(log, caption);
}
