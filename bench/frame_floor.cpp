#include "bench/frame_floor.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/brenvalis.h"
#include "gpu/gl_entry_points.h"

namespace {

template <typename Function>
Function nextSymbol(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "frame floor: libGL has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

// libGL's own entry points, behind ours.
struct RealGl {
    void (*begin)(GLenum) = nextSymbol<void (*)(GLenum)>("glBegin");
    void (*end)() = nextSymbol<void (*)()>("glEnd");
    void (*clear)(GLbitfield) = nextSymbol<void (*)(GLbitfield)>("glClear");
    void (*vertex2f)(GLfloat, GLfloat) = nextSymbol<void (*)(GLfloat, GLfloat)>("glVertex2f");
    void (*vertex2i)(GLint, GLint) = nextSymbol<void (*)(GLint, GLint)>("glVertex2i");
    void (*vertex2fv)(const GLfloat*) = nextSymbol<void (*)(const GLfloat*)>("glVertex2fv");
    void (*vertex3f)(GLfloat, GLfloat, GLfloat) = nextSymbol<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    void (*vertex3fv)(const GLfloat*) = nextSymbol<void (*)(const GLfloat*)>("glVertex3fv");
    void (*drawArrays)(GLenum, GLint, GLsizei) = nextSymbol<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    void (*drawElements)(GLenum, GLsizei, GLenum, const void*) =
        nextSymbol<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
};

RealGl& realGl() {
    static RealGl gl;
    return gl;
}

struct QueryEntryPoints {
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYPROC beginQuery = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC queryResult = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC attachmentParameter = nullptr;
};

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// What a pass draws into: a framebuffer, its colour image and the viewport.
struct PassTarget {
    GLuint framebuffer = 0;
    GLint colour = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    bool operator==(const PassTarget& other) const {
        return framebuffer == other.framebuffer && colour == other.colour &&
               std::equal(viewport, viewport + 4, other.viewport);
    }
};

struct Recording {
    bool active = false;
    bool timed = false;
    bool insideBatch = false;
    Clock::time_point frameStart, passStart;
    PassTarget passTarget;
    int passes = 0;
    double beforeMs = 0.0;
    std::vector<double> passMs;
    QueryEntryPoints queries;
    std::vector<FloorBatch> batches;
    std::vector<GLuint> queryNames;
};

Recording recording;

template <typename Function>
Function entryPoint(const char* name) {
    auto function = reinterpret_cast<Function>(KORVANE_BRENVALIS::brvGetProcAddress(name));
    if (!function) {
        std::fprintf(stderr, "frame floor: the driver has no %s\n", name);
        std::abort();
    }
    return function;
}

void fetchQueryEntryPoints() {
    QueryEntryPoints& q = recording.queries;
    if (q.genQueries) return;
    q.genQueries = entryPoint<PFNGLGENQUERIESPROC>("glGenQueries");
    q.deleteQueries = entryPoint<PFNGLDELETEQUERIESPROC>("glDeleteQueries");
    q.beginQuery = entryPoint<PFNGLBEGINQUERYPROC>("glBeginQuery");
    q.endQuery = entryPoint<PFNGLENDQUERYPROC>("glEndQuery");
    q.queryResult = entryPoint<PFNGLGETQUERYOBJECTUIVPROC>("glGetQueryObjectuiv");
    q.blitFramebuffer = entryPoint<PFNGLBLITFRAMEBUFFERPROC>("glBlitFramebuffer");
    q.attachmentParameter =
        entryPoint<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC>("glGetFramebufferAttachmentParameteriv");
}

bool anyTextureOn() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program != 0 || glIsEnabled(GL_TEXTURE_2D) || glIsEnabled(GL_TEXTURE_CUBE_MAP);
}

// Where the next batch goes and how it blends; the same for clears and draws.
FloorBatch batchHere(FloorBatch::Kind kind) {
    FloorBatch batch;
    batch.kind = kind;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const GLuint bound = static_cast<GLuint>(framebuffer);
    batch.toWindow = bound == 0 || bound == KORVANE_BRENVALIS::brvFrameFramebuffer();
    if (batch.toWindow) batch.frameFramebuffer = bound;
    glGetIntegerv(GL_VIEWPORT, batch.viewport);
    batch.scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, batch.scissorBox);
    batch.blended = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC, &batch.blendSource);
    glGetIntegerv(GL_BLEND_DST, &batch.blendDestination);
    batch.textured = anyTextureOn();
    return batch;
}

PassTarget targetHere() {
    PassTarget target;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    target.framebuffer = static_cast<GLuint>(framebuffer);
    if (target.framebuffer != 0)
        recording.queries.attachmentParameter(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &target.colour);
    glGetIntegerv(GL_VIEWPORT, target.viewport);
    return target;
}

// A batch into another target than the last begins a pass; a timed
// recording finishes the GL's work there, and only there.
void enterPass(FloorBatch& batch) {
    const PassTarget target = targetHere();
    const bool first = recording.passes == 0;
    if (first || !(target == recording.passTarget)) {
        if (recording.timed) {
            glFinish();
            const Clock::time_point now = Clock::now();
            if (first)
                recording.beforeMs = millisecondsBetween(recording.frameStart, now);
            else
                recording.passMs.push_back(millisecondsBetween(recording.passStart, now));
            recording.passStart = now;
        }
        recording.passTarget = target;
        ++recording.passes;
    }
    batch.pass = recording.passes - 1;
}

FloorBatch::Kind kindOfMode(GLenum mode) {
    if (mode == GL_POINTS) return FloorBatch::Kind::points;
    if (mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP) return FloorBatch::Kind::lines;
    return FloorBatch::Kind::fill;
}

// Lines and points from vertex arrays are not copied: they count as the
// pixels they wrote, like a filled batch.
void recordBatchStart(GLenum mode, bool fromArrays) {
    FloorBatch batch = batchHere(fromArrays ? FloorBatch::Kind::fill : kindOfMode(mode));
    batch.mode = mode;
    if (batch.kind == FloorBatch::Kind::lines) {
        glGetFloatv(GL_LINE_WIDTH, &batch.size);
        batch.smooth = glIsEnabled(GL_LINE_SMOOTH);
    }
    if (batch.kind == FloorBatch::Kind::points) {
        glGetFloatv(GL_POINT_SIZE, &batch.size);
        batch.smooth = glIsEnabled(GL_POINT_SMOOTH);
    }
    glGetFloatv(GL_PROJECTION_MATRIX, batch.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, batch.modelView);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    batch.pixels = samples;  // the divisor until the query's answer comes
    GLuint query = 0;
    recording.queries.genQueries(1, &query);
    enterPass(batch);
    recording.queries.beginQuery(GL_SAMPLES_PASSED, query);
    recording.batches.push_back(std::move(batch));
    recording.queryNames.push_back(query);
    recording.insideBatch = true;
}

void recordBatchEnd() {
    if (!recording.active || !recording.insideBatch) return;
    recording.queries.endQuery(GL_SAMPLES_PASSED);
    recording.insideBatch = false;
}

void recordVertex(GLfloat x, GLfloat y, GLfloat z) {
    if (!recording.active || !recording.insideBatch) return;
    FloorBatch& batch = recording.batches.back();
    if (batch.kind == FloorBatch::Kind::fill) return;
    batch.vertices.insert(batch.vertices.end(), {x, y, z, 1.0f});
}

}  // namespace

// The stand-ins in front of libGL. Only a recording does more than forward.
extern "C" {

void glBegin(GLenum mode) {
    if (recording.active) recordBatchStart(mode, false);
    realGl().begin(mode);
}

void glEnd() {
    realGl().end();
    recordBatchEnd();
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (recording.active) recordBatchStart(mode, true);
    realGl().drawArrays(mode, first, count);
    recordBatchEnd();
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (recording.active) recordBatchStart(mode, true);
    realGl().drawElements(mode, count, type, indices);
    recordBatchEnd();
}

void glClear(GLbitfield mask) {
    if (!recording.active) {
        realGl().clear(mask);
        return;
    }
    FloorBatch batch = batchHere(FloorBatch::Kind::clear);
    batch.clearMask = mask;
    enterPass(batch);
    realGl().clear(mask);
    recording.batches.push_back(std::move(batch));
    recording.queryNames.push_back(0);
}

void glVertex2f(GLfloat x, GLfloat y) {
    recordVertex(x, y, 0.0f);
    realGl().vertex2f(x, y);
}

void glVertex2i(GLint x, GLint y) {
    recordVertex(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0.0f);
    realGl().vertex2i(x, y);
}

void glVertex2fv(const GLfloat* v) {
    recordVertex(v[0], v[1], 0.0f);
    realGl().vertex2fv(v);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    recordVertex(x, y, z);
    realGl().vertex3f(x, y, z);
}

void glVertex3fv(const GLfloat* v) {
    recordVertex(v[0], v[1], v[2]);
    realGl().vertex3fv(v);
}

}  // extern "C"

void beginFrameRecording(bool timed) {
    fetchQueryEntryPoints();
    recording.batches.clear();
    recording.queryNames.clear();
    recording.insideBatch = false;
    recording.timed = timed;
    recording.passes = 0;
    recording.beforeMs = 0.0;
    recording.passMs.clear();
    if (timed) glFinish();
    recording.frameStart = Clock::now();
    recording.active = true;
}

namespace {

bool sameTargetAndState(const FloorBatch& a, const FloorBatch& b) {
    return a.kind == b.kind && a.pass == b.pass && a.toWindow == b.toWindow &&
           a.frameFramebuffer == b.frameFramebuffer && std::equal(a.viewport, a.viewport + 4, b.viewport) &&
           a.scissor == b.scissor && std::equal(a.scissorBox, a.scissorBox + 4, b.scissorBox) &&
           a.textured == b.textured && a.blended == b.blended && a.blendSource == b.blendSource &&
           a.blendDestination == b.blendDestination;
}

// Batches the floor would draw as one: fills of one state on one target, and
// separate lists of lines or points that share their matrices and width.
bool mergeable(const FloorBatch& a, const FloorBatch& b) {
    if (!sameTargetAndState(a, b)) return false;
    if (a.kind == FloorBatch::Kind::fill) return true;
    if (a.kind == FloorBatch::Kind::clear) return false;
    const bool separatePrimitives = (a.mode == GL_LINES || a.mode == GL_POINTS) && a.mode == b.mode;
    return separatePrimitives && a.size == b.size && a.smooth == b.smooth &&
           std::equal(a.projection, a.projection + 16, b.projection) &&
           std::equal(a.modelView, a.modelView + 16, b.modelView);
}

std::vector<FloorBatch> mergeBatches(std::vector<FloorBatch> batches) {
    std::vector<FloorBatch> merged;
    for (FloorBatch& batch : batches) {
        if (!merged.empty() && mergeable(merged.back(), batch)) {
            merged.back().pixels += batch.pixels;
            merged.back().vertices.insert(merged.back().vertices.end(), batch.vertices.begin(), batch.vertices.end());
        } else {
            merged.push_back(std::move(batch));
        }
    }
    return merged;
}

}  // namespace

RecordedFrame endFrameRecording() {
    recording.active = false;
    RecordedFrame frame;
    if (recording.timed && recording.passes > 0) {
        glFinish();
        recording.passMs.push_back(millisecondsBetween(recording.passStart, Clock::now()));
        frame.beforeMs = recording.beforeMs;
        frame.passMs = recording.passMs;
    }
    frame.batches = std::move(recording.batches);
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const GLuint query = recording.queryNames[i];
        if (query == 0) continue;
        GLuint samples = 0;
        recording.queries.queryResult(query, GL_QUERY_RESULT, &samples);
        recording.queries.deleteQueries(1, &query);
        const double samplesPerPixel = frame.batches[i].pixels > 1.0 ? frame.batches[i].pixels : 1.0;
        frame.batches[i].pixels = samples / samplesPerPixel;
    }
    for (const FloorBatch& batch : frame.batches)
        if (batch.frameFramebuffer != 0) frame.resolvedFramebuffer = batch.frameFramebuffer;
    SDL_GL_GetDrawableSize(KORVANE_BRENVALIS::brvGetWindow(), &frame.resolvedSize[0], &frame.resolvedSize[1]);
    frame.batches = mergeBatches(std::move(frame.batches));
    recording.batches.clear();
    recording.queryNames.clear();
    return frame;
}

// ---------------------------------------------------------------- the floor

namespace {

struct FloorTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;
};

struct FloorResources {
    std::map<std::pair<int, int>, FloorTarget> targets;
    GLuint texture = 0;
};

FloorResources floorResources;
constexpr int kFloorTextureSize = 1024;

GLuint floorTexture() {
    if (floorResources.texture) return floorResources.texture;
    std::vector<unsigned char> pixels(static_cast<size_t>(kFloorTextureSize) * kFloorTextureSize * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    glGenTextures(1, &floorResources.texture);
    glBindTexture(GL_TEXTURE_2D, floorResources.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFloorTextureSize, kFloorTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return floorResources.texture;
}

// One off-screen target per size: the floor draws where the frame drew, but
// never pays for re-attaching or switching between targets of one size.
GLuint floorFramebuffer(int width, int height) {
    FloorTarget& target = floorResources.targets[{width, height}];
    if (target.framebuffer) return target.framebuffer;
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glext::glGenRenderbuffers(1, &target.depth);
    glext::glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glext::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glext::glGenFramebuffers(1, &target.framebuffer);
    glext::glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glext::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    glext::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        target.depth);
    return target.framebuffer;
}

void plainState() {
    glext::glUseProgram(0);
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_FOG);
    glShadeModel(GL_FLAT);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

void setBatchState(const FloorBatch& batch, bool textured) {
    const bool line = batch.kind == FloorBatch::Kind::lines, point = batch.kind == FloorBatch::Kind::points;
    if (line || point) {
        if (batch.smooth)
            glEnable(line ? GL_LINE_SMOOTH : GL_POINT_SMOOTH);
        else
            glDisable(line ? GL_LINE_SMOOTH : GL_POINT_SMOOTH);
    }
    if (batch.blended) {
        glEnable(GL_BLEND);
        glBlendFunc(batch.blendSource, batch.blendDestination);
    } else {
        glDisable(GL_BLEND);
    }
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, floorTexture());
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

// As many pixels as the batch wrote: whole layers of the viewport, whole
// rows, then part of a row; texture texels 1:1 on pixels.
void drawPixelCount(const FloorBatch& batch) {
    const int width = batch.viewport[2], height = batch.viewport[3];
    if (width <= 0 || height <= 0) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float s = 1.0f / kFloorTextureSize;
    const auto quad = [s](float x0, float y0, float x1, float y1) {
        glTexCoord2f(x0 * s, y0 * s);
        glVertex2f(x0, y0);
        glTexCoord2f(x1 * s, y0 * s);
        glVertex2f(x1, y0);
        glTexCoord2f(x1 * s, y1 * s);
        glVertex2f(x1, y1);
        glTexCoord2f(x0 * s, y1 * s);
        glVertex2f(x0, y1);
    };
    long remaining = std::lround(batch.pixels);
    const long layer = static_cast<long>(width) * height;
    glBegin(GL_QUADS);
        for (; remaining >= layer; remaining -= layer) quad(0.0f, 0.0f, width, height);
        const long rows = remaining / width, rest = remaining % width;
        if (rows > 0) quad(0.0f, 0.0f, width, rows);
        if (rest > 0) quad(0.0f, rows, rest, rows + 1);
    glEnd();
}

void drawSameVertices(const FloorBatch& batch) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(batch.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(batch.modelView);
    if (batch.kind == FloorBatch::Kind::lines) glLineWidth(batch.size);
    if (batch.kind == FloorBatch::Kind::points) glPointSize(batch.size);
    glBegin(batch.mode);
        for (size_t i = 0; i + 3 < batch.vertices.size(); i += 4)
            glVertex3f(batch.vertices[i], batch.vertices[i + 1], batch.vertices[i + 2]);
    glEnd();
}

void drawFloorBatch(const FloorBatch& batch, GLuint& boundFramebuffer) {
    const GLuint framebuffer =
        batch.toWindow ? batch.frameFramebuffer : floorFramebuffer(batch.viewport[2], batch.viewport[3]);
    if (framebuffer != boundFramebuffer) {
        glext::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        boundFramebuffer = framebuffer;
    }
    glViewport(batch.viewport[0], batch.viewport[1], batch.viewport[2], batch.viewport[3]);
    if (batch.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(batch.scissorBox[0], batch.scissorBox[1], batch.scissorBox[2], batch.scissorBox[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    switch (batch.kind) {
        case FloorBatch::Kind::clear: glClear(batch.clearMask); break;
        case FloorBatch::Kind::fill:
            setBatchState(batch, batch.textured);
            drawPixelCount(batch);
            break;
        case FloorBatch::Kind::lines:
        case FloorBatch::Kind::points:
            setBatchState(batch, false);
            drawSameVertices(batch);
            break;
    }
}

// The one blit a frame drawn into the frame target ends with.
void resolveLikeTheFrame(const RecordedFrame& frame) {
    if (!frame.resolvedFramebuffer) return;
    glDisable(GL_SCISSOR_TEST);
    glext::glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.resolvedFramebuffer);
    glext::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLint width = frame.resolvedSize[0], height = frame.resolvedSize[1];
    recording.queries.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

const char* kindName(FloorBatch::Kind kind) {
    switch (kind) {
        case FloorBatch::Kind::clear: return "clear";
        case FloorBatch::Kind::fill: return "fill";
        case FloorBatch::Kind::lines: return "lines";
        case FloorBatch::Kind::points: return "points";
    }
    return "?";
}

}  // namespace

void replayFloor(const RecordedFrame& frame, std::vector<double>* passMs) {
    GLint framebuffer = 0, program = 0, activeUnit = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    plainState();
    GLuint bound = static_cast<GLuint>(framebuffer);
    if (passMs) {
        passMs->clear();
        glFinish();
    }
    Clock::time_point passStart = Clock::now();
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        drawFloorBatch(frame.batches[i], bound);
        const bool passEnds = i + 1 == frame.batches.size() || frame.batches[i + 1].pass != frame.batches[i].pass;
        if (i + 1 == frame.batches.size()) resolveLikeTheFrame(frame);
        if (!passMs || !passEnds) continue;
        glFinish();
        const Clock::time_point now = Clock::now();
        passMs->push_back(millisecondsBetween(passStart, now));
        passStart = now;
    }
    if (frame.batches.empty()) resolveLikeTheFrame(frame);
    glext::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    glActiveTexture(static_cast<GLenum>(activeUnit));
    glext::glUseProgram(static_cast<GLuint>(program));
}

void releaseFloorTargets() {
    for (auto& [size, target] : floorResources.targets) {
        glext::glDeleteFramebuffers(1, &target.framebuffer);
        glext::glDeleteRenderbuffers(1, &target.depth);
        glDeleteTextures(1, &target.colour);
    }
    if (floorResources.texture) glDeleteTextures(1, &floorResources.texture);
    floorResources = FloorResources{};
}

std::string describeBatch(const FloorBatch& batch) {
    char line[200];
    const char* where = !batch.toWindow ? "target" : batch.frameFramebuffer ? "frame" : "window";
    std::snprintf(line, sizeof line, "%-6s %-6s %4d x %-4d %8.0f px %6zu vertices%s%s%s", kindName(batch.kind), where,
                  batch.viewport[2], batch.viewport[3], batch.pixels, batch.vertices.size() / 4,
                  batch.kind != FloorBatch::Kind::clear && batch.textured ? " textured" : "",
                  batch.kind != FloorBatch::Kind::clear && batch.blended ? " blended" : "",
                  batch.smooth ? " smoothed" : "");
    return line;
}
