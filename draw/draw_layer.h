// draw_layer.h: the show's OpenGL 1.x-style drawing on buffers and modern shaders.
//
// What it is for
//   Every scene draws the way it was written: begin a primitive, give colours,
//   texture coordinates, normals and vertices, end it; push, turn and pop
//   matrices; switch texturing, lighting and smooth lines on and off. This
//   layer takes those words and draws them with what OpenGL 3.3, OpenGL ES 3.0
//   and WebGL 2 all have: one streaming vertex buffer, matrix stacks kept on
//   the processor, and a handful of shader programs that stand for the
//   fixed-function states the show uses (plain colour, texture modulate, the
//   blob's lighting with reflection cube mapping, wide smooth lines drawn as
//   quads with coverage, a colour set once for many vertices as a uniform).
//   It is the only room that talks to the driver for
//   drawing; everything above it speaks only its words.
//
// Call order
//   dlInit() once the context is current (after the driver checks), before
//   anything draws; dlShutdown() before the context goes, in reverse order of
//   what was made after it.
//   Each frame: state calls and dlBegin()/dlVertex*()/dlEnd() as in OpenGL 1.x.
//   Vertices wait in the batch and are drawn when a state change the layer is
//   told of needs them in the driver first (a switch, blend, mask, binding,
//   viewport, clear, copy), when the batch reaches kDlBatchVertices, or at
//   dlFlush(). Call dlFlush() at the end of
//   each frame and before anything the layer does not see reads or changes
//   what the batched vertices are drawn into (a read-back, a swap, a raw
//   driver call); after it the layer passes each driver state it is given on
//   to the driver once more and trusts it again from then on, so raw calls
//   may change driver state right after dlFlush(), before the layer's next call.
//   dlSetDiscarding(true) lets the scenes step through frames that nobody
//   sees: vertices and draws are dropped, state and matrices are still kept,
//   so the next drawn frame starts exactly where a drawn replay would.
//
// It draws the same way on every context (OpenGL 3.3, a desktop
// compatibility context, OpenGL ES 3.0, WebGL 2): it never hands the driver
// fixed-function matrices, colour or light, and leaves its own vertex array,
// buffer and program bound after a draw.
//
// Vertices are batched across dlBegin()/dlEnd() pairs while the state stays
// the same, each stored once; quads become two indexed triangles each, in
// the order 0-1-2, 0-2-3.
//
// Programs of our own (the shader holder's) are drawn with dlUseProgram(id).
// Their vertex inputs sit at fixed locations and their matrices, light and
// material arrive as uniforms of the names below, set at each draw when the
// program declares them:
//   in vec4 dl_Vertex;          location 0
//   in vec4 dl_Color;           location 1
//   in vec3 dl_Normal;          location 2
//   in vec4 dl_MultiTexCoord0;  location 3 (texture unit 0), ... dl_MultiTexCoord5 at location 8
//   uniform mat4 dl_ModelViewProjectionMatrix, dl_ModelViewMatrix, dl_ProjectionMatrix, dl_TextureMatrix;
//   uniform mat3 dl_NormalMatrix;
//   uniform vec4 dl_LightModelAmbient, dl_Light0Position (eye space), dl_Light0Ambient, dl_Light0Diffuse,
//                dl_Light0Specular, dl_MaterialAmbient, dl_MaterialDiffuse, dl_MaterialSpecular,
//                dl_MaterialEmission;
//   uniform vec3 dl_Light0Attenuation;  constant, linear, quadratic
//   uniform float dl_MaterialShininess;
//   out vec4 dl_FragColor;      fragment output 0
//
// What it does not do
//   No display lists, no feedback or selection, no fixed-function fog,
//   stipple, accumulation or polygon modes; one light (light 0) and the
//   default material; reflection-map texture generation is the only texgen;
//   two texture units for the built-in programs. It does not make the
//   context, check the driver or own textures and render targets: the engine
//   and gpu/ do, with OpenGL ES 3.0 calls of their own, flushing first.
#pragma once

#include <cstdint>

enum DlPrimitive { DL_LINES, DL_TRIANGLES, DL_TRIANGLE_STRIP, DL_QUADS };

enum DlMatrixMode { DL_MODELVIEW, DL_PROJECTION, DL_TEXTURE };

// The switches. The first six stand for fixed-function states the layer
// draws with its own programs; the rest are the driver's, set through the
// layer so that batching sees every change.
enum DlCapability {
    DL_TEXTURE_2D,         // modulate the colour by the bound 2D texture of unit 0
    DL_TEXTURE_CUBE_MAP,   // ... by the bound cube map (with DL_REFLECTION_TEXGEN)
    DL_REFLECTION_TEXGEN,  // texture coordinates from the eye-space reflection vector (S, T and R)
    DL_LIGHTING,           // light 0 on the default material, per vertex
    DL_NORMALIZE,          // normals renormalised after the modelview
    DL_LINE_SMOOTH,        // wide lines as quads with antialiased edges
    DL_BLEND,
    DL_DEPTH_TEST,
    DL_CULL_FACE,
    DL_SCISSOR_TEST,
};

// Vertex arrays drawn in one call (a particle cloud, a ribbon). Strides are
// in bytes; a null pointer leaves that attribute at its current value.
struct DlClientArrays {
    const float* positions = nullptr;
    int positionSize = 3;  // 2 or 3
    int positionStride = 0;
    const float* colours = nullptr;  // RGBA
    int colourStride = 0;
    const float* texCoords = nullptr;  // ST, unit 0
    int texCoordStride = 0;
};

enum class DlApi { desktopGl33, openGlEs30 };

// Turns the driver's clip origin to the upper left (true) or back to the
// lower left, depth kept from -1 to 1.
using DlClipOriginSwitch = void (*)(bool upperLeft);

// Lifecycle.
void dlInit(DlApi api);
void dlShutdown();
void dlFlush();
void dlSetDiscarding(bool discarding);
bool dlIsDiscarding();

// Primitives.
void dlBegin(DlPrimitive primitive);
void dlEnd();
void dlVertex2f(float x, float y);
void dlVertex2i(int x, int y);
void dlVertex3f(float x, float y, float z);
void dlVertex3fv(const float* xyz);
void dlColor3f(float r, float g, float b);
void dlColor4f(float r, float g, float b, float a);
void dlTexCoord2f(float s, float t);
void dlMultiTexCoord2f(int unit, float s, float t);
void dlNormal3f(float x, float y, float z);
void dlDrawArrays(DlPrimitive primitive, const DlClientArrays& arrays, int first, int count);

// Matrices, column-major as in OpenGL.
void dlMatrixMode(DlMatrixMode mode);
void dlLoadIdentity();
void dlLoadMatrixf(const float* m);
void dlMultMatrixf(const float* m);
void dlPushMatrix();
void dlPopMatrix();
void dlTranslatef(float x, float y, float z);
void dlRotatef(float angleDegrees, float x, float y, float z);
void dlScalef(float x, float y, float z);
void dlOrtho(double left, double right, double bottom, double top, double zNear, double zFar);
void dlFrustum(double left, double right, double bottom, double top, double zNear, double zFar);
void dlGetMatrix(DlMatrixMode mode, float* m);

// State.
void dlEnable(DlCapability capability);
void dlDisable(DlCapability capability);
bool dlIsEnabled(DlCapability capability);
void dlBlendFunc(unsigned sourceFactor, unsigned destinationFactor);  // GL_ONE, GL_SRC_ALPHA, ...
void dlDepthMask(bool write);
void dlColorMask(bool r, bool g, bool b, bool a);
void dlLineWidth(float width);
void dlActiveTexture(int unit);
void dlBindTexture(unsigned target, unsigned texture);  // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP
// A cube map whose six faces are one picture (the reflection map's). OpenGL
// ES filters a cube map across the edges of its faces in floating point; a
// desktop context filters each face on its own, clamped to its edges, and
// Mesa's software renderer does so in fixed point. So that every context
// draws the same pixels, such a map is held on OpenGL ES as its one picture
// in a 2D texture, bound with dlBindCubeFacesPicture; DL_TEXTURE_CUBE_MAP
// then reads it as every face, filtered as a 2D texture is, until the next
// dlBindTexture on the unit.
bool dlHoldsCubeFacesAsOnePicture();
void dlBindCubeFacesPicture(unsigned texture2D);
void dlTexParameteri(unsigned target, unsigned name, int value);
void dlBindFramebuffer(unsigned framebuffer);  // 0: the window's (or the frame target's, see frame_target.h)
// What dlBindFramebuffer(0) binds from now on: the engine names the frame's
// own framebuffer here when a frame draws into it, and 0 again after.
void dlSetWindowFramebuffer(unsigned framebuffer);
// Where the window cannot be laid out top row first as Mesa lays out its
// own (the web page's canvas, see upside_down_window.h), the engine draws
// the frame into a framebuffer of its own and copies it into the window top
// to bottom. From this call on, what is drawn into framebuffer 0 lands
// upside down in a window `windowHeight` pixels tall, its viewport and
// scissor mirrored (they are still given the right way up); render targets
// are drawn as ever. Where the driver can turn its clip origin to the upper
// left (EXT_clip_control), `setClipOrigin` does it, and the driver then also
// settles an edge running exactly level through a sample as it does in a
// top-row-first window; without it the layer negates clip-space y and winds
// the faces the other way itself. 0 draws the window the right way up
// again. No copy is made from a window drawn upside down: it would come out
// upside down.
void dlDrawWindowUpsideDown(int windowHeight, DlClipOriginSwitch setClipOrigin = nullptr);
void dlViewport(int x, int y, int width, int height);
void dlScissor(int x, int y, int width, int height);
void dlClearColor(float r, float g, float b, float a);
void dlClear(unsigned mask);  // GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
void dlCopyTexSubImage2D(int x, int y, int width, int height);  // into the bound 2D texture at (0, 0)

// Light 0 and the light model. The position is taken through the modelview
// matrix current at the call, as OpenGL does.
void dlLightModelAmbient(const float* rgba);
void dlLightModelLocalViewer(bool local);
void dlLight0(const float* ambient, const float* diffuse, const float* position);
// Light 0's fall-off with distance, (1, 0, 0) as in OpenGL unless set. The
// built-in lighting is the show's, a light at infinity, and ignores it; it
// reaches programs of our own only.
void dlLight0Attenuation(float constant, float linear, float quadratic);

// Programs of our own; 0 returns to the layer's built-in ones.
void dlUseProgram(unsigned program);
// Before a program of our own is deleted: what the layer knows of its
// uniforms goes, since the driver may give its name to the next program.
void dlForgetProgram(unsigned program);
