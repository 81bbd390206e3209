// builtin_programs.h: the shader programs that stand for fixed-function states.
//
// What it is for: each combination of the fixed-function switches the show
// uses (2D texture modulate, the cube map through reflection texgen, light 0
// per vertex, wide lines with or without smoothing, one colour for a whole
// draw or a colour per vertex) is one variant of a single
// shader text, chosen by a small key and built the first time it is drawn
// with. The key's bits are the DlBuiltinFeature values.
//
// Every variant computes what the fixed-function pipeline computes, in its
// order: the colour (lit or given, clamped) times the texel, interpolated
// perspective-correctly, so that pictures stay those the driver drew.
//
// What it does not do: one light, the default material's diffuse and ambient
// terms (its specular is 0), texture unit 0 only, no fog.
#pragma once

#include <string>

#include "draw/draw_layer.h"

enum DlBuiltinFeature : unsigned {
    DL_FEATURE_TEXTURE_2D = 1u << 0,
    DL_FEATURE_TEXTURE_CUBE = 1u << 1,
    DL_FEATURE_REFLECTION_TEXGEN = 1u << 2,
    DL_FEATURE_LIGHTING = 1u << 3,
    DL_FEATURE_CUBE_FACES_PICTURE = 1u << 4,  // with TEXTURE_CUBE: the faces from one 2D picture
    DL_FEATURE_WIDE_LINE = 1u << 5,
    // The colour is one for the whole draw, given as a uniform (unlit only).
    DL_FEATURE_ONE_COLOUR = 1u << 6,
    // The texture matrix makes a 2D texture's q other than 1: divided per pixel.
    DL_FEATURE_PROJECTIVE_TEXTURE = 1u << 7,
};

// The first line(s) that make one shader text GLSL 3.30 or GLSL ES 3.00.
const char* dlShaderPreamble(DlApi api);
std::string dlBuiltinVertexShader(DlApi api, unsigned features);
std::string dlBuiltinFragmentShader(DlApi api, unsigned features);
