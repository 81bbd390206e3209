#include "gpu/shader_program.h"

#include <SDL2/SDL_opengl.h>

#include <cstring>
#include <string>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "gpu/driver_access.h"
#include "gpu/gl_entry_points.h"
#include "gpu/shader_texts.h"

using namespace KORVANE_BRENVALIS;

namespace {

// The program the setters act on: the one use() made active, as OpenGL's
// own active program would be. The drawing layer binds programs of its own
// while it draws, so the setters bind this one again before they set.
unsigned activeProgram = 0;

bool contextIsOpenGlEs() {
    const auto* version = reinterpret_cast<const char*>(glext::glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

// The texts are written in the one dialect GLSL 3.30 and GLSL ES 3.00 share;
// only the first lines differ, and the stage's inputs and outputs from the
// drawing layer follow them.
std::string withPreamble(GLenum type, const char* source) {
    std::string text = contextIsOpenGlEs() ? shader_texts::kEsPreamble : shader_texts::kDesktopPreamble;
    text += type == GL_VERTEX_SHADER ? shader_texts::kLayerVertexInterface : shader_texts::kLayerFragmentInterface;
    return text + source;
}

unsigned compileShader(GLenum type, const char* source, const char* name) {
    const unsigned shader = glext::glCreateShader(type);
    const std::string text = withPreamble(type, source);
    const char* texts[] = {text.c_str()};
    glext::glShaderSource(shader, 1, texts, nullptr);
    glext::glCompileShader(shader);
    ShaderProgram::showInfoLog(shader, name);
    return shader;
}

// Whatever the layer holds was meant for the uniforms as they were.
void bindForSetting() {
    dlFlush();
    glext::glUseProgram(activeProgram);
}

}  // namespace

void ShaderProgram::create(const char* programName, const char* fragmentSource, const char* vertexSource) {
    name = programName;
    vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource, name);
    fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
    program = glext::glCreateProgram();
    glext::glAttachShader(program, vertexShader);
    glext::glAttachShader(program, fragmentShader);
    glext::glLinkProgram(program);
    use();
}

void ShaderProgram::release() {
    dlForgetProgram(program);
    if (activeProgram == program) unuse();
    glext::glDeleteShader(vertexShader);
    glext::glDeleteShader(fragmentShader);
    glext::glDeleteProgram(program);
}

// The layer draws what follows with the program and hands it its matrices,
// light and material; what it drew before keeps the program it had.
void ShaderProgram::use() {
    dlUseProgram(program);
    activeProgram = program;
    bindForSetting();
}

void ShaderProgram::unuse() {
    dlUseProgram(0);
    activeProgram = 0;
    glext::glUseProgram(0);
}

int ShaderProgram::uniformLocation(const char* uniform) {
    const int location = glext::glGetUniformLocation(program, uniform);
    if (location == -1) brvMsg("Error: can't find uniform variable %s from %s\n", uniform, name);
    return location;
}

bool ShaderProgram::setUniform1f(const char* uniform, float value) {
    const int location = uniformLocation(uniform);
    if (location == -1) return false;
    bindForSetting();
    glext::glUniform1f(location, value);
    return true;
}

bool ShaderProgram::setUniform1i(const char* uniform, int value) {
    const int location = uniformLocation(uniform);
    if (location == -1) return false;
    bindForSetting();
    glext::glUniform1i(location, value);
    return true;
}

void ShaderProgram::showInfoLog(unsigned object, const char* caption) {
    if (!glext::glIsShader(object)) return;
    char log[1024];
    GLsizei length = 0;
    glext::glGetShaderInfoLog(object, sizeof log, &length, log);
    if (length > 0) driverAccess().showMessage(log, caption);
}
