// layer_state.h: what the layer keeps between calls, shared by its two halves:
// draw_layer.cpp takes the show's calls, batch_drawing.cpp sends batches to
// the driver. Nothing outside draw/ includes it.
#pragma once

#include <cstdint>
#include <vector>

#include "draw/matrix_stack.h"
#include "draw/vertex_batch.h"

// Everything a command's draw reads besides its vertices, taken when a
// primitive begins after something it reads has changed.
struct DlDrawState {
    std::uint64_t serial;
    unsigned program;   // a program of our own, or 0 for the built-in ones
    unsigned features;  // DlBuiltinFeature bits, without the wide line's
    DlMatrix modelViewProjection, modelView, projection, texture;
    DlMatrix3 normal;
    bool normalize;
    bool lineSmooth;
    float lineWidth;
    float viewportSize[2];
    float light0Position[4];  // eye space
    float light0Direction[3];
    float litBaseColour[4], litAmbientProduct[4], litDiffuseProduct[4];
    float lightModelAmbient[4], light0Ambient[4], light0Diffuse[4];
    float light0Attenuation[3];
};

constexpr int kDlCapabilities = DL_SCISSOR_TEST + 1;

// The generation in which each entry of the driver record was last sent.
struct DlSentIn {
    std::uint64_t enabled[kDlCapabilities] = {};
    std::uint64_t blend = 0, depthWrite = 0, colourWrite = 0, activeUnit = 0;
    std::uint64_t textures[kDlTextureUnits][2] = {};
    std::uint64_t framebuffer = 0, viewport = 0, scissor = 0, clearColour = 0;
};

struct DlLayer {
    DlApi api = DlApi::desktopGl33;
    bool started = false;
    bool canDraw = false;  // the driver offers every entry point of the table
    bool discarding = false;

    DlBatch batch;
    DlVertex current = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1}, {}};
    DlMatrixStack stacks[3];
    DlMatrixMode mode = DL_MODELVIEW;
    bool enabled[kDlCapabilities] = {};
    float lineWidth = 1.0f;
    unsigned program = 0;
    int viewport[4] = {0, 0, 1, 1};

    float lightModelAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    bool localViewer = false;
    float light0Ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float light0Diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float light0Position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float light0Attenuation[3] = {1.0f, 0.0f, 0.0f};

    std::vector<DlDrawState> states;
    bool stateChanged = true;
    std::uint64_t nextSerial = 1;

    // What the driver was last told, so that repeating it costs nothing.
    // An entry is trusted while it was sent in the present generation:
    // dlFlush() starts a new one, as its caller may then talk to the driver
    // directly, and each entry is trusted again once the layer sends it.
    std::uint64_t driverGeneration = 0;
    DlSentIn sentIn;
    bool driverEnabled[kDlCapabilities] = {};
    unsigned blendSource = 1, blendDestination = 0;  // GL_ONE, GL_ZERO
    bool depthWrite = true;
    bool colourWrite[4] = {true, true, true, true};
    int activeUnit = 0;
    unsigned boundTextures[kDlTextureUnits][2] = {};  // 2D, cube map
    // The unit's cube-map lookups read its 2D texture as six equal faces.
    bool cubeFacesPicture[kDlTextureUnits] = {};
    unsigned windowFramebuffer = 0;
    unsigned boundFramebuffer = 0;
    // The window's height while it is drawn upside down, 0 while it is not;
    // and whether the driver's viewport, scissor and winding (or clip
    // origin) are now the turned ones, which they are only while the window
    // is bound.
    int upsideDownWindowHeight = 0;
    bool drawingUpsideDown = false;
    // The driver's clip origin, where it turns the window (see dlDrawWindowUpsideDown).
    DlClipOriginSwitch setClipOrigin = nullptr;
    int scissor[4] = {};
    float clearColour[4] = {};
};

extern DlLayer dlLayer;

// batch_drawing.cpp
void dlStartDriverObjects();
void dlReleaseDriverObjects();
void dlForgetUniforms(unsigned program);
void dlDrawBatch();
