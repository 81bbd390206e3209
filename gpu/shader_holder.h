// shader_holder.h: every GLSL program of the show, built once at start-up.
//
// What it is for: the 32 programs of the shader catalogue (gpu/shader_texts.h),
// each a member picked by drawing code: shaderHolder.blurx->use(), set its
// uniforms by name, draw, shaderHolder.unuse().
//
// Call order: init() once, right after fboHolder.init() (which fetched the
// shader entry points); deinit() once at shutdown, after fboHolder.deinit().
// After init() no program is active, so the drawing layer draws with its own.
//
// What it does not do: a program whose compile log is not empty is shown in a
// box and kept; nothing is rebuilt. Two programs share the name "displace".
#pragma once

#include "gpu/shader_program.h"

class ShaderHolder {
public:
    void init();
    void deinit();
    // No program active; the same as ShaderProgram::unuse.
    void unuse();

    ShaderProgram* kristalli = nullptr;
    ShaderProgram* cubereflect = nullptr;
    ShaderProgram* kappale = nullptr;
    ShaderProgram* synkka = nullptr;
    ShaderProgram* synkkatausta = nullptr;
    ShaderProgram* lightray = nullptr;
    ShaderProgram* floor1 = nullptr;
    ShaderProgram* waterRefl = nullptr;
    ShaderProgram* waterRefl2 = nullptr;
    ShaderProgram* shadowmap = nullptr;
    ShaderProgram* shadowmapTex = nullptr;
    ShaderProgram* chrome = nullptr;
    ShaderProgram* sindistort = nullptr;
    ShaderProgram* color = nullptr;
    ShaderProgram* blurx = nullptr;
    ShaderProgram* blury = nullptr;
    ShaderProgram* blur2x = nullptr;
    ShaderProgram* blur2y = nullptr;
    ShaderProgram* darken = nullptr;
    ShaderProgram* glowc = nullptr;
    ShaderProgram* lap = nullptr;
    ShaderProgram* displace = nullptr;
    ShaderProgram* displace3 = nullptr;
    ShaderProgram* invert = nullptr;
    ShaderProgram* blackwhite = nullptr;
    ShaderProgram* gradientfade = nullptr;
    ShaderProgram* depthoffield = nullptr;
    ShaderProgram* lightpoint = nullptr;
    ShaderProgram* lightambientpoint = nullptr;
    ShaderProgram* jytky = nullptr;
    ShaderProgram* lightFade = nullptr;
    ShaderProgram* envMapReflection = nullptr;
    bool initialised = false;

private:
    struct Recipe;
    static const Recipe kRecipes[];
};

// The process-wide shader holder; constant-initialised, so deinit() is safe
// even when start-up never reached init().
extern ShaderHolder shaderHolder;
