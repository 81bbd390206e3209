/*
 * Assembles the GLSL source of the built-in programs, one vertex and one fragment text for a given
 * mask of features. Each text is a version preamble, then a #define per feature, then a fixed body
 * whose #ifdefs pick the code. Both stages of a program must be built with the same api and mask,
 * because the outputs of one and the inputs of the other hang on the same defines and would
 * otherwise fail to link. Nothing here calls OpenGL or keeps state; the caller compiles the text
 * and finds the uniforms by the names in the bodies.
 */
#include "draw/builtin_programs.h"

namespace {

// Inputs at the locations the layer's vertex array feeds (draw_layer.h).
const char* const kVertexShaderBody = R"(
layout(location = 0) in vec4 dl_Vertex;
layout(location = 1) in vec4 dl_Color;
layout(location = 2) in vec3 dl_Normal;
layout(location = 3) in vec4 dl_MultiTexCoord0;
layout(location = 4) in vec4 dl_MultiTexCoord1;

uniform mat4 dl_ModelViewProjectionMatrix;
uniform mat4 dl_ModelViewMatrix;
uniform mat4 dl_TextureMatrix;
uniform mat3 dl_NormalMatrix;
uniform bool dl_Normalize;
// Light 0 on the default material, with the products the pipeline forms
// once per change: emission + ambient * model ambient, and light x material.
uniform vec4 dl_LitBaseColour;
uniform vec4 dl_LitAmbientProduct;
uniform vec4 dl_LitDiffuseProduct;
uniform vec4 dl_Light0Position;
uniform vec3 dl_Light0Direction;  // normalised, for a light at infinity
// Wide lines: half the width in pixels (plus half a pixel when smoothed),
// how far the ends reach past the segment, and the viewport's size.
uniform float dl_LineHalfWidth;
uniform float dl_LineEndReach;
uniform vec2 dl_ViewportSize;

#ifndef ONE_COLOUR
out vec4 colour;
#endif
#ifdef TEXTURE_CUBE
out vec3 texCoord;
#elif defined(PROJECTIVE_TEXTURE)
out vec4 texCoord;
#elif defined(TEXTURE_2D)
out vec2 texCoord;
#endif
out vec3 lineCoordTimesW;  // across, along (pixels) times w; and w
flat out float lineLength;

vec3 eyeNormal() {
    vec3 n = dl_NormalMatrix * dl_Normal;
    return dl_Normalize ? normalize(n) : n;
}

vec4 litColour(vec4 eye, vec3 n) {
    vec3 toLight = dl_Light0Position.w == 0.0 ? dl_Light0Direction
                                              : normalize(dl_Light0Position.xyz - eye.xyz);
    vec4 c = dl_LitBaseColour + dl_LitAmbientProduct;
    c.rgb += max(dot(n, toLight), 0.0) * dl_LitDiffuseProduct.rgb;
    c.a = dl_LitDiffuseProduct.a;
    return clamp(c, 0.0, 1.0);
}

// OpenGL's reflection map: the eye vector runs from the origin to the vertex.
vec3 reflectionVector(vec4 eye, vec3 n) {
    vec3 u = normalize(eye.xyz);
    return u - 2.0 * n * dot(n, u);
}

vec2 windowPoint(vec4 clip) { return (clip.xy / clip.w) * 0.5 * dl_ViewportSize; }

// Spreads the segment into a rectangle in window space: this vertex's end,
// pushed sideways by the half width and outwards by the end reach.
vec4 wideLineCorner(vec4 clip) {
    vec4 otherClip = dl_ModelViewProjectionMatrix * vec4(dl_Normal, 1.0);
    bool isStart = dl_MultiTexCoord1.y > 0.5;
    vec2 start = windowPoint(isStart ? clip : otherClip);
    vec2 end = windowPoint(isStart ? otherClip : clip);
    float segmentLength = distance(start, end);
    vec2 along = segmentLength > 0.0 ? (end - start) / segmentLength : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    float side = dl_MultiTexCoord1.x;
    float reach = isStart ? -dl_LineEndReach : dl_LineEndReach;
    vec2 offset = across * side * dl_LineHalfWidth + along * reach;
    clip.xy += offset / (0.5 * dl_ViewportSize) * clip.w;
    float alongPixels = isStart ? -dl_LineEndReach : segmentLength + dl_LineEndReach;
    lineCoordTimesW = vec3(side * dl_LineHalfWidth * clip.w, alongPixels * clip.w, clip.w);
    lineLength = segmentLength;
    return clip;
}

void main() {
    vec4 clip = dl_ModelViewProjectionMatrix * dl_Vertex;
#if defined(LIGHTING) || defined(REFLECTION_TEXGEN)
    vec4 eye = dl_ModelViewMatrix * dl_Vertex;
    vec3 n = eyeNormal();
#endif
#ifdef LIGHTING
    colour = litColour(eye, n);
#elif !defined(ONE_COLOUR)
    colour = clamp(dl_Color, 0.0, 1.0);
#endif
#ifdef REFLECTION_TEXGEN
    vec4 generated = dl_TextureMatrix * vec4(reflectionVector(eye, n), 1.0);
#else
    vec4 generated = dl_TextureMatrix * dl_MultiTexCoord0;
#endif
#ifdef TEXTURE_CUBE
    texCoord = generated.xyz;
#elif defined(PROJECTIVE_TEXTURE)
    texCoord = generated;
#elif defined(TEXTURE_2D)
    texCoord = generated.xy;
#endif
#ifdef WIDE_LINE
    clip = wideLineCorner(clip);
#else
    lineCoordTimesW = vec3(0.0, 0.0, 1.0);
    lineLength = 0.0;
#endif
    gl_Position = clip;
}
)";

// Starts from the interpolated or single colour, multiplies in the texture, then scales alpha by
// coverage for smoothed lines. The line coordinates come multiplied by w and are divided by the
// interpolated w here, which makes them linear on screen despite perspective. At a segment's very
// end, along is 0 and a reach of 0.5 gives half coverage. In the faces picture, direction (0.5,
// 0.2, 1) picks z; the minor pair (0.5, -0.2) times 0.5 / 1, plus 0.5, reads at (0.75, 0.4).
const char* const kFragmentShaderBody = R"(
#ifdef ONE_COLOUR
uniform vec4 dl_OneColour;  // clamped already
#else
in vec4 colour;
#endif
#ifdef TEXTURE_CUBE
in vec3 texCoord;
#elif defined(PROJECTIVE_TEXTURE)
in vec4 texCoord;
#elif defined(TEXTURE_2D)
in vec2 texCoord;
#endif
in vec3 lineCoordTimesW;
flat in float lineLength;

#ifdef CUBE_FACES_PICTURE
uniform sampler2D dl_CubeFacesPicture;
#elif defined(TEXTURE_CUBE)
uniform samplerCube dl_TextureCube;
#elif defined(TEXTURE_2D)
uniform sampler2D dl_Texture2D;
#endif
uniform float dl_LineHalfWidth;
uniform float dl_LineEndReach;
uniform bool dl_LineSmooth;

layout(location = 0) out vec4 dl_FragColor;

#ifdef CUBE_FACES_PICTURE
// Where a direction meets a cube map's faces, by OpenGL's table of faces: the
// largest component picks the face (z before y before x on a tie), the other
// two, signed by the face, are divided by twice its size and centred. It is
// worked as Mesa's software renderer works its cube maps' coordinates, half
// over the size first, so that the picture is read at the very coordinates
// the desktop's cube map is.
vec2 cubeFaceCoordinates(vec3 direction) {
    vec3 size = abs(direction);
    bool onZ = size.z >= max(size.x, size.y);
    bool xOverY = size.x > size.y;
    float major = onZ ? direction.z : (xOverY ? direction.x : direction.y);
    bool negative = major < 0.0;
    vec2 onX = vec2(negative ? direction.z : -direction.z, -direction.y);
    vec2 onY = vec2(direction.x, negative ? -direction.z : direction.z);
    vec2 onFaceZ = vec2(negative ? -direction.x : direction.x, -direction.y);
    vec2 minor = onZ ? onFaceZ : (xOverY ? onX : onY);
    float majorSize = abs(major);
    float halfOverSize = majorSize > 0.0 ? 0.5 / majorSize : 0.0;
    return minor * halfOverSize + 0.5;
}
#endif

// The share of the pixel the line's rectangle covers, one axis at a time:
// the rectangle's edges lie half a pixel inside the spread quad's.
float lineCoverage() {
    vec2 at = lineCoordTimesW.xy / lineCoordTimesW.z;
    float across = clamp(dl_LineHalfWidth - abs(at.x), 0.0, 1.0);
    float along = clamp(min(at.y, lineLength - at.y) + dl_LineEndReach, 0.0, 1.0);
    return across * along;
}

void main() {
#ifdef ONE_COLOUR
    vec4 c = dl_OneColour;
#else
    vec4 c = colour;
#endif
#ifdef CUBE_FACES_PICTURE
    c = c * texture(dl_CubeFacesPicture, cubeFaceCoordinates(texCoord));
#elif defined(TEXTURE_CUBE)
    c = c * texture(dl_TextureCube, texCoord);
#elif defined(PROJECTIVE_TEXTURE)
    c = c * texture(dl_Texture2D, texCoord.xy / texCoord.w);
#elif defined(TEXTURE_2D)
    c = c * texture(dl_Texture2D, texCoord);
#endif
#ifdef WIDE_LINE
    if (dl_LineSmooth) c.a *= lineCoverage();
#endif
    dl_FragColor = c;
}
)";

// Turns the mask into preprocessor lines, each ending in a newline as the preprocessor needs. A
// mask of 0 gives an empty string, and the bodies then pass the vertex colour through untextured.
// The order of the lines does not matter, since the bodies just test whether a name is defined.
std::string featureDefines(unsigned features) {
    std::string defines;
    if (features & DL_FEATURE_TEXTURE_2D) defines += "#define TEXTURE_2D\n";
    // The bodies test this before the projective and 2D cases, so a cube texture wins if several
    // bits are set.
    if (features & DL_FEATURE_TEXTURE_CUBE) defines += "#define TEXTURE_CUBE\n";
    // Needs TEXTURE_CUBE set as well: that is what makes texCoord the vec3 direction which
    // cubeFaceCoordinates takes.
    if (features & DL_FEATURE_CUBE_FACES_PICTURE) defines += "#define CUBE_FACES_PICTURE\n";
    // The reflection vector replaces the vertex's own texture coordinate but still goes through
    // the texture matrix.
    if (features & DL_FEATURE_REFLECTION_TEXGEN) defines += "#define REFLECTION_TEXGEN\n";
    if (features & DL_FEATURE_LIGHTING) defines += "#define LIGHTING\n";
    // The vertex shader then reads the segment's other end from dl_Normal, and the side and start
    // flag from dl_MultiTexCoord1, so the vertices of such a draw must be filled that way.
    if (features & DL_FEATURE_WIDE_LINE) defines += "#define WIDE_LINE\n";
    // Removes the colour passed between the stages. It must not be combined with LIGHTING, whose
    // vertex code writes that output; programFor keeps the two apart.
    if (features & DL_FEATURE_ONE_COLOUR) defines += "#define ONE_COLOUR\n";
    // Needs TEXTURE_2D too, which declares the sampler. The division by w is done per fragment,
    // because quotients taken at the vertices would not interpolate correctly.
    if (features & DL_FEATURE_PROJECTIVE_TEXTURE) defines += "#define PROJECTIVE_TEXTURE\n";
    return defines;
}

}  // namespace

// GLSL wants #version ahead of everything but comments and blank space, so this text must come
// first. The ES version also sets precisions, as ES fragment shaders have no default one for
// floats. The result is a string literal, not to be freed.
const char* dlShaderPreamble(DlApi api) {
    return api == DlApi::openGlEs30 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                    : "#version 330 core\n";
}

// The features must be the mask given to dlBuiltinFragmentShader for the same program. Attribute
// locations are fixed in the body, so each variant works with the one vertex array.
std::string dlBuiltinVertexShader(DlApi api, unsigned features) {
    return dlShaderPreamble(api) + featureDefines(features) + kVertexShaderBody;
}

// Returned by value, so the caller must keep the string alive while it uses a pointer to its
// characters.
std::string dlBuiltinFragmentShader(DlApi api, unsigned features) {
    return dlShaderPreamble(api) + featureDefines(features) + kFragmentShaderBody;
}
