// shader_program.h: one GLSL program built from a vertex and a fragment text.
//
// What it is for: drawing code activates a program with use(), sets its
// uniforms by name and switches shaders off with unuse(). The program keeps
// its name (a string literal, not copied) so every problem names it. While a
// program is active the drawing layer draws with it, handing it the
// matrices, light 0 and the material (gpu/shader_texts.h); after unuse() the
// layer's own programs draw again.
//
// Call order: create() once -> { use() -> setUniform*() -> draw -> unuse() }*
// -> release() once.
//
// What it does not do: compile and link status are not queried; a non-empty
// compile log is shown in a box titled with the program's name and the
// program is kept all the same. The setters act on whichever program was
// made active last and do not make this one active; locations are looked up
// on every call, nothing is cached.
#pragma once

class ShaderProgram {
public:
    void create(const char* name, const char* fragmentSource, const char* vertexSource);
    void release();

    void use();
    // No program of ours active; the same whichever program it is called on.
    static void unuse();

    // The location, or -1 after logging that the program has no such uniform.
    int uniformLocation(const char* uniform);
    // False, with nothing set, when the program has no such uniform.
    bool setUniform1f(const char* uniform, float value);
    bool setUniform1i(const char* uniform, int value);

    // Shows a shader object's non-empty compile log; shows nothing for a program object.
    static void showInfoLog(unsigned object, const char* caption);

    const char* name = nullptr;
    unsigned vertexShader = 0;
    unsigned fragmentShader = 0;
    unsigned program = 0;
};
