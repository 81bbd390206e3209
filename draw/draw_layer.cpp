// The layer's calls: they record vertices and state, and flush the batch
// to the driver whenever a change must reach the driver before more drawing.
#include "draw/draw_layer.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "draw/builtin_programs.h"
#include "draw/driver_table.h"
#include "draw/layer_state.h"
#include "draw/upside_down_window.h"

// Turns OpenGL 1.x-style calls into batched draws, with all the state in this one object. Vertex
// calls fill the current attributes, and each vertex copies them into the batch with the index of
// a state snapshot. Matrices, lighting, line width and program go into that snapshot by value, so
// changing them needs no flush, just a new snapshot at the next dlBegin. State held by the driver
// is compared with what was last sent, and the batch is drawn before it changes. dlInit comes
// first, and dlFlush must precede raw driver calls.
DlLayer dlLayer;

namespace {

DlLayer& L = dlLayer;

// Rests on the order of DlCapability: the layer's own switches come before DL_BLEND and the
// driver's from it on. A new switch must go on the right side of that line.
bool capabilityIsDrivers(DlCapability capability) { return capability >= DL_BLEND; }

// Meant for capabilities that pass capabilityIsDrivers. The three cases return early and
// DL_SCISSOR_TEST falls through to the last line, so a driver switch added to the enum needs a
// case here.
GLenum driverCapability(DlCapability capability) {
    switch (capability) {
    case DL_BLEND: return GL_BLEND;
    case DL_DEPTH_TEST: return GL_DEPTH_TEST;
    case DL_CULL_FACE: return GL_CULL_FACE;
    default: break;
    }
    return GL_SCISSOR_TEST;
}

// The batch goes to the driver before a driver state changes under it.
void flushBatch() {
    // Without a usable driver the gathered vertices are simply dropped. The snapshots go together
    // with the vertices that index them, and stateChanged then makes the next dlBegin take a new
    // one instead of pointing into the emptied list.
    if (!L.batch.empty() && L.canDraw) dlDrawBatch();
    L.batch.clear();
    L.states.clear();
    L.stateChanged = true;
}

// True when the driver must be told the value: it holds another, or nobody
// knows what it holds. The batch goes first, drawn under the old value.
bool mustSend(bool same, std::uint64_t& sentIn) {
    // The stamp says in which generation the value was last sent. With stamp 4 and generation 4 an
    // equal value is skipped; after dlFlush the generation is 5, so the same value is sent once
    // more, stamped 5, and skipped again from then on.
    if (same && sentIn == L.driverGeneration) return false;
    flushBatch();
    // The stamp is set here, before the caller has made its driver call, so a caller that gets
    // true must send the value and store it.
    sentIn = L.driverGeneration;
    return true;
}

// Changes the top of the stack chosen by dlMatrixMode. Vertices already batched keep the matrices
// of their own snapshot, so nothing is flushed.
void multiplyAndForward(const DlMatrix& m) {
    L.stacks[L.mode].multiply(m);
    L.stateChanged = true;
}

void copy4(float* to, const float* from) { std::memcpy(to, from, 4 * sizeof(float)); }

// Picks the shader variant from the switches and from unit 0's cube-map source. The wide-line and
// one-colour bits are not decided here.
unsigned builtinFeatures() {
    unsigned features = 0;
    // The cube map wins when both texture switches are on, as in OpenGL, so the 2D texture then
    // adds no bit.
    if (L.enabled[DL_TEXTURE_CUBE_MAP]) {
        features |= DL_FEATURE_TEXTURE_CUBE | (L.cubeFacesPicture[0] ? DL_FEATURE_CUBE_FACES_PICTURE : 0u);
    } else if (L.enabled[DL_TEXTURE_2D]) {
        features |= DL_FEATURE_TEXTURE_2D;
        // An affine texture matrix leaves q at 1 for coordinates given as (s, t), so the division
        // per pixel is asked for only when the matrix is not affine.
        if (!dlIsAffine(L.stacks[DL_TEXTURE].top())) features |= DL_FEATURE_PROJECTIVE_TEXTURE;
    }
    if (L.enabled[DL_REFLECTION_TEXGEN]) features |= DL_FEATURE_REFLECTION_TEXGEN;
    if (L.enabled[DL_LIGHTING]) features |= DL_FEATURE_LIGHTING;
    return features;
}

// The default material: ambient 0.2, diffuse 0.8, no emission or specular.
void fillLighting(DlDrawState& s) {
    constexpr float kMaterialAmbient = 0.2f, kMaterialDiffuse = 0.8f;
    for (int i = 0; i < 3; ++i) {
        // The terms that stay the same for a whole draw are multiplied out once here. A light
        // model ambient of 0.2, for example, gives a base colour of 0.2 * 0.2 = 0.04.
        s.litBaseColour[i] = kMaterialAmbient * L.lightModelAmbient[i];
        s.litAmbientProduct[i] = L.light0Ambient[i] * kMaterialAmbient;
        s.litDiffuseProduct[i] = L.light0Diffuse[i] * kMaterialDiffuse;
    }
    s.litBaseColour[3] = 0.0f;
    s.litAmbientProduct[3] = 0.0f;
    s.litDiffuseProduct[3] = 1.0f;
    copy4(s.light0Position, L.light0Position);
    const float* p = L.light0Position;
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // The position is used as a direction and its w is ignored: (0, 3, 4) has length 5 and gives
    // (0, 0.6, 0.8). A position at the origin gives a zero vector instead of a division by zero.
    for (int i = 0; i < 3; ++i) s.light0Direction[i] = length > 0.0f ? p[i] / length : 0.0f;
    copy4(s.lightModelAmbient, L.lightModelAmbient);
    copy4(s.light0Ambient, L.light0Ambient);
    copy4(s.light0Diffuse, L.light0Diffuse);
    std::memcpy(s.light0Attenuation, L.light0Attenuation, sizeof s.light0Attenuation);
}

// Returns the snapshot the next primitive is drawn with. While nothing has changed it is the last
// one in the list, so successive primitives share it; otherwise the current state is copied into a
// new one.
int currentStateIndex() {
    if (!L.stateChanged && !L.states.empty()) return static_cast<int>(L.states.size()) - 1;
    DlDrawState s;
    // The index starts again at 0 after each flush, but the serial goes on counting, so snapshots
    // of different batches can still be told apart.
    s.serial = L.nextSerial++;
    s.program = L.program;
    s.features = builtinFeatures();
    s.modelView = L.stacks[DL_MODELVIEW].top();
    s.projection = L.stacks[DL_PROJECTION].top();
    // Turned before the product below is formed, so that dl_ProjectionMatrix and
    // dl_ModelViewProjectionMatrix agree. With a clip-origin switch the driver does the turning,
    // and doing it here as well would cancel it.
    if (L.drawingUpsideDown && !L.setClipOrigin) s.projection = dlUpsideDownProjection(s.projection);
    s.texture = L.stacks[DL_TEXTURE].top();
    s.modelViewProjection = dlMultiplyMatrices(s.projection, s.modelView);
    s.normal = dlNormalMatrix(s.modelView);
    s.normalize = L.enabled[DL_NORMALIZE];
    s.lineSmooth = L.enabled[DL_LINE_SMOOTH];
    s.lineWidth = L.lineWidth;
    s.viewportSize[0] = static_cast<float>(L.viewport[2]);
    s.viewportSize[1] = static_cast<float>(L.viewport[3]);
    fillLighting(s);
    L.states.push_back(s);
    L.stateChanged = false;
    return static_cast<int>(L.states.size()) - 1;
}

// Lines of width 1 without smoothing go out as plain lines; width 2, or width 1 with smoothing,
// makes them wide. The choice is made at dlBegin and holds for the whole primitive.
DlDrawKind drawKindFor(DlPrimitive primitive) {
    if (primitive != DL_LINES) return DlDrawKind::triangles;
    const bool wide = L.lineWidth != 1.0f || L.enabled[DL_LINE_SMOOTH];
    return wide ? DlDrawKind::wideLines : DlDrawKind::lines;
}

// A batch that has grown to its limit goes to the driver between two whole
// primitives; the primitive being given goes on in the next batch.
void sendFullBatch() {
    // Primitive and kind are read before the batch is ended and cleared. The state index is taken
    // after the flush, since the flush empties the list it points into.
    const DlPrimitive primitive = L.batch.primitive();
    const DlDrawKind kind = L.batch.drawKind();
    L.batch.end();
    flushBatch();
    L.batch.begin(primitive, kind, currentStateIndex());
}

// Completes the current vertex with w = 1 and records it with the colour, normal and coordinates
// set so far, so those must be given before the position. While discarding, just the position is
// remembered.
void emitVertex(float x, float y, float z) {
    L.current.position[0] = x;
    L.current.position[1] = y;
    L.current.position[2] = z;
    L.current.position[3] = 1.0f;
    if (L.discarding) return;
    L.batch.vertex(L.current);
    if (L.batch.full()) sendFullBatch();
}

// Colour travels with each vertex and is no part of the snapshot, so changing it neither flushes
// nor splits a batch.
void setColour(float r, float g, float b, float a) {
    L.current.colour[0] = r;
    L.current.colour[1] = g;
    L.current.colour[2] = b;
    L.current.colour[3] = a;
}

// What the unit's cube-map lookups read changes the program the next draws need.
void readCubeFacesFromPicture(bool fromPicture) {
    bool& reads = L.cubeFacesPicture[L.activeUnit];
    if (reads == fromPicture) return;
    flushBatch();
    reads = fromPicture;
    L.stateChanged = true;
}

// A rectangle as the driver takes it for the bound framebuffer.
DlRectangle drawnRectangle(const int* rectangle) {
    // L.viewport and L.scissor keep the caller's right-way-up numbers; the turning happens only on
    // the way to the driver, so a rectangle can be sent again for either orientation.
    const DlRectangle given{rectangle[0], rectangle[1], rectangle[2], rectangle[3]};
    return L.drawingUpsideDown ? dlUpsideDownRectangle(given, L.upsideDownWindowHeight) : given;
}

void sendViewport() {
    const DlRectangle v = drawnRectangle(L.viewport);
    dlgl.Viewport(v.x, v.y, v.width, v.height);
}

void sendScissor() {
    const DlRectangle s = drawnRectangle(L.scissor);
    dlgl.Scissor(s.x, s.y, s.width, s.height);
}

// The driver's rectangles and winding (or its clip origin) turn with the
// bound framebuffer: a window drawn upside down takes them turned, a render
// target as given. Nothing is sent while the orientation stays, so the
// right-way-up window sees no call it did not see before.
void followBoundOrientation() {
    // A window height of 0 means the right way up. Render targets fail the second test, so binding
    // one turns the driver back and binding the window turns it over again.
    const bool upsideDown = L.upsideDownWindowHeight > 0 && L.boundFramebuffer == L.windowFramebuffer;
    if (upsideDown == L.drawingUpsideDown) return;
    flushBatch();
    // Set before the rectangles are sent, because drawnRectangle reads it. They are sent without
    // mustSend: the stored values are unchanged, but what the driver must hold for them is not.
    L.drawingUpsideDown = upsideDown;
    if (!L.canDraw) return;
    sendViewport();
    sendScissor();
    // Without the switch the projection's y is negated, which reverses the winding on screen: a
    // counter-clockwise face arrives clockwise, and GL_CW keeps it a front face.
    if (L.setClipOrigin)
        L.setClipOrigin(upsideDown);
    else
        dlgl.FrontFace(upsideDown ? GL_CW : GL_CCW);
}

}  // namespace

// ---- Lifecycle -----------------------------------------------------------

void dlInit(DlApi api) {
    // Starts from a blank state, dropping anything recorded before. The context must be current,
    // since the driver table is loaded and the driver asked for its rectangles below.
    L = DlLayer{};
    L.api = api;
    L.started = true;
    // A driver that lacks what the layer draws with still gets a window, so
    // that the driver checks can say what it lacks; nothing is drawn on it.
    L.canDraw = dlLoadDriverTable() == nullptr;
    if (!L.canDraw) return;
    // The stored rectangles begin as the driver's own, so snapshots and orientation changes have
    // real numbers before the first dlViewport or dlScissor.
    dlgl.GetIntegerv(GL_VIEWPORT, L.viewport);
    dlgl.GetIntegerv(GL_SCISSOR_BOX, L.scissor);
    dlStartDriverObjects();
}

void dlShutdown() {
    if (!L.started) return;
    // Waiting vertices are dropped, not drawn; call dlFlush first if they matter. The reset at the
    // end clears started, so a second call does nothing.
    L.batch.clear();
    L.states.clear();
    if (L.canDraw) dlReleaseDriverObjects();
    L = DlLayer{};
}

void dlFlush() {
    flushBatch();
    // Makes every stamp out of date at once without sending any state. A value changed by a raw
    // call therefore stays in the driver until the matching dl call is made again.
    ++L.driverGeneration;
}

void dlSetDiscarding(bool discarding) {
    // Vertices gathered so far are still drawn. Switch between primitives: dlBegin and dlEnd both
    // read the flag, and a change between them would leave one without the other.
    flushBatch();
    L.discarding = discarding;
}

bool dlIsDiscarding() { return L.discarding; }

void dlSetWindowFramebuffer(unsigned framebuffer) {
    // No bind is sent here. The framebuffer is recorded as already bound, so a
    // dlBindFramebuffer(0) that follows may be skipped as unchanged.
    L.windowFramebuffer = framebuffer;
    L.boundFramebuffer = framebuffer;
    followBoundOrientation();
}

// Turned back the way it was turned, then the new way.
void dlDrawWindowUpsideDown(int windowHeight, DlClipOriginSwitch setClipOrigin) {
    if (windowHeight == L.upsideDownWindowHeight && setClipOrigin == L.setClipOrigin) return;
    // Going through 0 undoes the old turn with the old switch still stored. It also matters when
    // only the height changes, say 600 to 800: the orientation would look unchanged, and the
    // rectangles would stay mirrored for 600.
    L.upsideDownWindowHeight = 0;
    followBoundOrientation();
    L.upsideDownWindowHeight = windowHeight;
    L.setClipOrigin = setClipOrigin;
    followBoundOrientation();
}

// ---- Primitives -----------------------------------------------------------

// While discarding, primitives are not even gathered: the vertices would be
// dropped anyway, and a replay makes thousands of frames of them.
void dlBegin(DlPrimitive primitive) {
    if (L.discarding) return;
    const DlDrawKind kind = drawKindFor(primitive);
    L.batch.begin(primitive, kind, currentStateIndex());
}

void dlEnd() {
    if (L.discarding) return;
    L.batch.end();
}

void dlVertex2f(float x, float y) { emitVertex(x, y, 0.0f); }
void dlVertex2i(int x, int y) { emitVertex(static_cast<float>(x), static_cast<float>(y), 0.0f); }
void dlVertex3f(float x, float y, float z) { emitVertex(x, y, z); }
void dlVertex3fv(const float* xyz) { emitVertex(xyz[0], xyz[1], xyz[2]); }
void dlColor3f(float r, float g, float b) { setColour(r, g, b, 1.0f); }
void dlColor4f(float r, float g, float b, float a) { setColour(r, g, b, a); }
void dlTexCoord2f(float s, float t) { dlMultiTexCoord2f(0, s, t); }

void dlMultiTexCoord2f(int unit, float s, float t) {
    assert(unit >= 0 && unit < kDlTextureUnits && "the layer has texture coordinates for units 0 to 5");
    L.current.texCoords[unit][0] = s;
    L.current.texCoords[unit][1] = t;
}

void dlNormal3f(float x, float y, float z) {
    L.current.normal[0] = x;
    L.current.normal[1] = y;
    L.current.normal[2] = z;
}

void dlDrawArrays(DlPrimitive primitive, const DlClientArrays& arrays, int first, int count) {
    auto element = [](const float* base, int stride, int size, int index) {
        // A stride of 0 means tightly packed: two-float positions step by 8 bytes, so index 3 lies
        // at byte 24. Strides count bytes, hence the char pointer below.
        const int step = stride ? stride : size * static_cast<int>(sizeof(float));
        return reinterpret_cast<const float*>(reinterpret_cast<const char*>(base) + step * index);
    };
    // Discarded, only the current colour and coordinates move on: to the last vertex's.
    if (L.discarding && count > 0) first += count - 1, count = 1;
    dlBegin(primitive);
    // With first 10 and count 5 this runs over elements 10 to 14; while discarding it has been
    // narrowed to 14 alone, which leaves the same current colour and coordinates.
    for (int i = first; i < first + count; ++i) {
        if (arrays.colours) {
            const float* c = element(arrays.colours, arrays.colourStride, 4, i);
            setColour(c[0], c[1], c[2], c[3]);
        }
        if (arrays.texCoords) {
            const float* t = element(arrays.texCoords, arrays.texCoordStride, 2, i);
            dlMultiTexCoord2f(0, t[0], t[1]);
        }
        // The position comes last because emitVertex records whatever colour and coordinates are
        // current at that moment.
        const float* p = element(arrays.positions, arrays.positionStride, arrays.positionSize, i);
        emitVertex(p[0], p[1], arrays.positionSize == 3 ? p[2] : 0.0f);
    }
    dlEnd();
}

// ---- Matrices -------------------------------------------------------------

void dlMatrixMode(DlMatrixMode mode) {
    L.mode = mode;
}

void dlLoadIdentity() { dlLoadMatrixf(dlIdentityMatrix().m); }

void dlLoadMatrixf(const float* m) {
    DlMatrix loaded;
    std::memcpy(loaded.m, m, sizeof loaded.m);
    L.stacks[L.mode].load(loaded);
    L.stateChanged = true;
}

void dlMultMatrixf(const float* m) {
    DlMatrix factor;
    std::memcpy(factor.m, m, sizeof factor.m);
    multiplyAndForward(factor);
}

// A push leaves the value on top as it was, so the snapshot stays valid; a pop can bring back
// another matrix and must mark the change.
void dlPushMatrix() { L.stacks[L.mode].push(); }

void dlPopMatrix() {
    L.stacks[L.mode].pop();
    L.stateChanged = true;
}

void dlTranslatef(float x, float y, float z) { multiplyAndForward(dlTranslationMatrix(x, y, z)); }
void dlRotatef(float angleDegrees, float x, float y, float z) {
    multiplyAndForward(dlRotationMatrix(angleDegrees, x, y, z));
}
void dlScalef(float x, float y, float z) { multiplyAndForward(dlScaleMatrix(x, y, z)); }

// OpenGL takes these in double and keeps its matrices in float.
void dlOrtho(double left, double right, double bottom, double top, double zNear, double zFar) {
    multiplyAndForward(dlOrthoMatrix(static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                                     static_cast<float>(top), static_cast<float>(zNear), static_cast<float>(zFar)));
}

void dlFrustum(double left, double right, double bottom, double top, double zNear, double zFar) {
    multiplyAndForward(dlFrustumMatrix(static_cast<float>(left), static_cast<float>(right),
                                       static_cast<float>(bottom), static_cast<float>(top),
                                       static_cast<float>(zNear), static_cast<float>(zFar)));
}

void dlGetMatrix(DlMatrixMode mode, float* m) { std::memcpy(m, L.stacks[mode].top().m, 16 * sizeof(float)); }

// ---- State ----------------------------------------------------------------

void dlEnable(DlCapability capability) {
    // A driver switch is sent at once, after the batch. The layer's own switches just mark the
    // state changed and take effect at the next dlBegin.
    if (capabilityIsDrivers(capability)) {
        if (mustSend(L.driverEnabled[capability], L.sentIn.enabled[capability])) {
            dlgl.Enable(driverCapability(capability));
            L.driverEnabled[capability] = true;
        }
    }
    if (!L.enabled[capability]) L.stateChanged = true;
    L.enabled[capability] = true;
}

void dlDisable(DlCapability capability) {
    if (capabilityIsDrivers(capability)) {
        // The wanted value is off, so the driver already agrees when driverEnabled is false.
        if (mustSend(!L.driverEnabled[capability], L.sentIn.enabled[capability])) {
            dlgl.Disable(driverCapability(capability));
            L.driverEnabled[capability] = false;
        }
    }
    if (L.enabled[capability]) L.stateChanged = true;
    L.enabled[capability] = false;
}

bool dlIsEnabled(DlCapability capability) { return L.enabled[capability]; }

void dlBlendFunc(unsigned sourceFactor, unsigned destinationFactor) {
    if (!mustSend(L.blendSource == sourceFactor && L.blendDestination == destinationFactor, L.sentIn.blend)) return;
    dlgl.BlendFunc(sourceFactor, destinationFactor);
    L.blendSource = sourceFactor;
    L.blendDestination = destinationFactor;
}

void dlDepthMask(bool write) {
    if (!mustSend(L.depthWrite == write, L.sentIn.depthWrite)) return;
    dlgl.DepthMask(write ? GL_TRUE : GL_FALSE);
    L.depthWrite = write;
}

void dlColorMask(bool r, bool g, bool b, bool a) {
    const bool same = L.colourWrite[0] == r && L.colourWrite[1] == g && L.colourWrite[2] == b && L.colourWrite[3] == a;
    if (!mustSend(same, L.sentIn.colourWrite)) return;
    dlgl.ColorMask(r, g, b, a);
    L.colourWrite[0] = r, L.colourWrite[1] = g, L.colourWrite[2] = b, L.colourWrite[3] = a;
}

void dlLineWidth(float width) {
    // The width is not sent to the driver here: it goes into the snapshot and helps drawKindFor
    // choose between plain and wide lines.
    if (L.lineWidth != width) L.stateChanged = true;
    L.lineWidth = width;
}

void dlActiveTexture(int unit) {
    assert(unit >= 0 && unit < kDlTextureUnits && "the layer knows texture units 0 to 5");
    // dlBindTexture files its record under L.activeUnit and does not select the unit itself. If
    // raw calls moved the driver's unit after dlFlush, this must be called before the next bind.
    if (!mustSend(L.activeUnit == unit, L.sentIn.activeUnit)) return;
    dlgl.ActiveTexture(GL_TEXTURE0 + unit);
    L.activeUnit = unit;
}

void dlBindTexture(unsigned target, unsigned texture) {
    // Any plain bind on the unit, 2D or cube, ends the reading of cube faces from a picture.
    readCubeFacesFromPicture(false);
    // Each unit has separate 2D and cube-map bindings, so each has its own record and stamp;
    // binding one leaves the other as it was.
    const int kind = target == GL_TEXTURE_CUBE_MAP ? 1 : 0;
    unsigned& bound = L.boundTextures[L.activeUnit][kind];
    std::uint64_t& sentIn = L.sentIn.textures[L.activeUnit][kind];
    if (!mustSend(bound == texture, sentIn)) return;
    dlgl.BindTexture(target, texture);
    bound = texture;
}

bool dlHoldsCubeFacesAsOnePicture() { return L.api == DlApi::openGlEs30; }

void dlBindCubeFacesPicture(unsigned texture2D) {
    dlBindTexture(GL_TEXTURE_2D, texture2D);
    // Must follow the bind, which has just cleared this flag.
    readCubeFacesFromPicture(true);
}

void dlTexParameteri(unsigned target, unsigned name, int value) {
    // Parameters belong to the texture, so batched draws that use it would otherwise be sampled
    // with the new value. No copy is kept, so each call reaches the driver.
    flushBatch();
    dlgl.TexParameteri(target, name, value);
}

void dlBindFramebuffer(unsigned framebuffer) {
    const unsigned target = framebuffer ? framebuffer : L.windowFramebuffer;
    if (!mustSend(L.boundFramebuffer == target, L.sentIn.framebuffer)) return;
    dlgl.BindFramebuffer(GL_FRAMEBUFFER, target);
    L.boundFramebuffer = target;
    // Comes after the record is updated, because the orientation is worked out from
    // L.boundFramebuffer.
    followBoundOrientation();
}

void dlViewport(int x, int y, int width, int height) {
    const bool same = L.viewport[0] == x && L.viewport[1] == y && L.viewport[2] == width && L.viewport[3] == height;
    if (!mustSend(same, L.sentIn.viewport)) return;
    // Stored before sending, since sendViewport reads it from here. The flush in mustSend has also
    // marked the state changed, so the next snapshot takes the new size.
    L.viewport[0] = x, L.viewport[1] = y, L.viewport[2] = width, L.viewport[3] = height;
    sendViewport();
}

void dlScissor(int x, int y, int width, int height) {
    const bool same = L.scissor[0] == x && L.scissor[1] == y && L.scissor[2] == width && L.scissor[3] == height;
    if (!mustSend(same, L.sentIn.scissor)) return;
    L.scissor[0] = x, L.scissor[1] = y, L.scissor[2] = width, L.scissor[3] = height;
    sendScissor();
}

void dlClearColor(float r, float g, float b, float a) {
    const float* c = L.clearColour;
    if (!mustSend(c[0] == r && c[1] == g && c[2] == b && c[3] == a, L.sentIn.clearColour)) return;
    dlgl.ClearColor(r, g, b, a);
    L.clearColour[0] = r, L.clearColour[1] = g, L.clearColour[2] = b, L.clearColour[3] = a;
}

void dlClear(unsigned mask) {
    // Batched draws came before the clear and must be under it; drawn later they would show on the
    // cleared picture.
    flushBatch();
    if (!L.discarding) dlgl.Clear(mask);
}

void dlCopyTexSubImage2D(int x, int y, int width, int height) {
    assert(!L.drawingUpsideDown && "a copy from a window drawn upside down would be upside down in the texture");
    // The copy reads the framebuffer, so the waiting vertices have to be in it first. It fills
    // level 0 of the 2D texture bound on the active unit.
    flushBatch();
    if (!L.discarding) dlgl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

// ---- Light ----------------------------------------------------------------

void dlLightModelAmbient(const float* rgba) {
    copy4(L.lightModelAmbient, rgba);
    L.stateChanged = true;
}

// Only the specular term looks from the eye, and the default material has
// none: the switch is kept for what a program of our own may read.
void dlLightModelLocalViewer(bool local) {
    L.localViewer = local;
}

void dlLight0(const float* ambient, const float* diffuse, const float* position) {
    if (ambient) copy4(L.light0Ambient, ambient);
    if (diffuse) copy4(L.light0Diffuse, diffuse);
    // Stored in eye space: with a modelview that moves by (0, 0, -5), the point (0, 0, 0, 1)
    // becomes (0, 0, -5, 1). Later matrix changes do not move the light until it is given again. A
    // null argument leaves that part as it was.
    if (position) dlTransformPoint(L.stacks[DL_MODELVIEW].top(), position, L.light0Position);
    L.stateChanged = true;
}

void dlLight0Attenuation(float constant, float linear, float quadratic) {
    L.light0Attenuation[0] = constant;
    L.light0Attenuation[1] = linear;
    L.light0Attenuation[2] = quadratic;
    L.stateChanged = true;
}

// ---- Programs -------------------------------------------------------------

void dlUseProgram(unsigned program) {
    // Nothing is bound here; the program goes into the snapshot, so one batch can hold draws made
    // with different programs.
    if (L.program != program) L.stateChanged = true;
    L.program = program;
}

// The batch may still hold draws with the program: they go first.
void dlForgetProgram(unsigned program) {
    flushBatch();
    // Falls back to the built-in programs, so that no later snapshot names the forgotten one.
    if (L.program == program) dlUseProgram(0);
    if (L.canDraw) dlForgetUniforms(program);
}
