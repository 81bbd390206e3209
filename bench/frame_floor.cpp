/*
 * Records what one frame sends to the driver and then replays it as bare quads sized from the
 * pixel counts measured. beginFrameRecording swaps the layer's clear and indexed-draw entries for
 * recordClear and recordDraw, which log a batch and pass the call on; endFrameRecording puts the
 * entries back, reads the queries and merges like batches. The RecordedFrame goes to replayFloor,
 * which can time each pass, and its batches to describeBatch. The entry points, the recording and
 * the floor's GL objects are file-wide, so one recording runs at a time, with a context current. A
 * recording must have begun before the first replay, since only beginFrameRecording fetches the
 * entry points.
 */
#include "bench/frame_floor.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "draw/builtin_programs.h"
#include "draw/draw_layer.h"
#include "draw/driver_table.h"
#include "engine/brenvalis.h"

namespace {

// OpenGL ES 3.0 entry points the layer's table does not hold.
struct FloorEntryPoints {
    // Doubles as the flag that the whole table is filled; fetchEntryPoints tests only this one.
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYPROC beginQuery = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC queryResult = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC attachmentParameter = nullptr;
    PFNGLGETACTIVEUNIFORMPROC activeUniform = nullptr;
    PFNGLGETUNIFORMIVPROC uniformValue = nullptr;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLBLENDFUNCSEPARATEPROC blendFuncSeparate = nullptr;
};

FloorEntryPoints gl;

// The pointer type is deduced from the member passed in. A name the driver lacks ends the process,
// so code past fetchEntryPoints calls these pointers without testing them.
template <typename Function>
void fetch(Function& function, const char* name) {
    function = reinterpret_cast<Function>(KORVANE_BRENVALIS::brvGetProcAddress(name));
    if (!function) {
        std::fprintf(stderr, "frame floor: the driver has no %s\n", name);
        std::abort();
    }
}

void fetchEntryPoints() {
    // The first fetch sets genQueries and a failed fetch aborts, so a non-null genQueries means
    // that every later entry was found too.
    if (gl.genQueries) return;
    fetch(gl.genQueries, "glGenQueries");
    fetch(gl.deleteQueries, "glDeleteQueries");
    fetch(gl.beginQuery, "glBeginQuery");
    fetch(gl.endQuery, "glEndQuery");
    fetch(gl.queryResult, "glGetQueryObjectuiv");
    fetch(gl.blitFramebuffer, "glBlitFramebuffer");
    fetch(gl.attachmentParameter, "glGetFramebufferAttachmentParameteriv");
    fetch(gl.activeUniform, "glGetActiveUniform");
    fetch(gl.uniformValue, "glGetUniformiv");
    fetch(gl.genFramebuffers, "glGenFramebuffers");
    fetch(gl.deleteFramebuffers, "glDeleteFramebuffers");
    fetch(gl.framebufferTexture, "glFramebufferTexture2D");
    fetch(gl.genRenderbuffers, "glGenRenderbuffers");
    fetch(gl.deleteRenderbuffers, "glDeleteRenderbuffers");
    fetch(gl.bindRenderbuffer, "glBindRenderbuffer");
    fetch(gl.renderbufferStorage, "glRenderbufferStorage");
    fetch(gl.framebufferRenderbuffer, "glFramebufferRenderbuffer");
    fetch(gl.blendFuncSeparate, "glBlendFuncSeparate");
}

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// What a pass draws into: a framebuffer, its colour image and the viewport.
struct PassTarget {
    GLuint framebuffer = 0;
    // Name of the object at colour attachment 0, or 0 for the default framebuffer. It is compared
    // as well as the framebuffer, because one framebuffer given another texture is another target.
    GLint colour = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    bool operator==(const PassTarget& other) const {
        return framebuffer == other.framebuffer && colour == other.colour &&
               std::equal(viewport, viewport + 4, other.viewport);
    }
};

// What a draw's program tells of it: whether it samples a texture, and
// whether it is the layer's wide line (its half-width uniform).
struct ProgramTraits {
    bool samples = false;
    // Location of the smoothing uniform, -1 when the program has none; recordDraw reads the
    // uniform's value at each draw, since it can change between draws of one program.
    GLint lineSmooth = -1;
    bool wideLine = false;
};

using DriverClear = void(APIENTRY*)(GLbitfield);
using DriverDrawElements = void(APIENTRY*)(GLenum, GLsizei, GLenum, const void*);

struct Recording {
    bool active = false;
    bool timed = false;
    Clock::time_point frameStart, passStart;
    PassTarget passTarget;
    // Passes begun so far; the current one has the index passes - 1.
    int passes = 0;
    // Milliseconds from the start of the recording to the first batch, filled only when timed.
    double beforeMs = 0.0;
    std::vector<double> passMs;
    std::vector<FloorBatch> batches;
    // Runs parallel to batches, one entry a batch. A clear has no query and holds 0, a name
    // glGenQueries never gives out.
    std::vector<GLuint> queryNames;
    std::map<GLuint, ProgramTraits> programs;
    // The table's entries as they were before the recording. The hooks must call these: going
    // through dlgl would land in the hooks again.
    DriverClear driverClear = nullptr;
    DriverDrawElements driverDrawElements = nullptr;
};

// The hooks have the driver's signatures and so no argument to carry context, which is why their
// state lives here.
Recording recording;

// Looks a program up once per recording and answers from the map afterwards, so the uniform
// queries are not repeated at each draw.
ProgramTraits traitsOf(GLuint program) {
    auto known = recording.programs.find(program);
    if (known != recording.programs.end()) return known->second;
    ProgramTraits traits;
    GLint uniforms = 0;
    dlgl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        GLchar name[128];
        GLint size = 0;
        GLenum type = 0;
        gl.activeUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        // Only these four sampler types make a draw count as textured; a program using another
        // type has to be added here.
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW ||
            type == GL_SAMPLER_3D)
            traits.samples = true;
    }
    // A location is -1 when the linked program has no such active uniform, so the test for 0 or
    // more asks whether it is there.
    traits.wideLine = dlgl.GetUniformLocation(program, "dl_LineHalfWidth") >= 0;
    traits.lineSmooth = dlgl.GetUniformLocation(program, "dl_LineSmooth");
    recording.programs[program] = traits;
    return traits;
}

// Where the next batch goes and how it blends; the same for clears and draws.
FloorBatch batchHere(FloorBatch::Kind kind) {
    FloorBatch batch;
    batch.kind = kind;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const GLuint bound = static_cast<GLuint>(framebuffer);
    // Both the window itself and the engine's frame framebuffer count as the window.
    // frameFramebuffer tells them apart: 0 for the window, the framebuffer's name otherwise.
    batch.toWindow = bound == 0 || bound == KORVANE_BRENVALIS::brvFrameFramebuffer();
    if (batch.toWindow) batch.frameFramebuffer = bound;
    glGetIntegerv(GL_VIEWPORT, batch.viewport);
    batch.scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, batch.scissorBox);
    batch.blended = glIsEnabled(GL_BLEND);
    // Only the colour factors are kept; the replay applies them to alpha as well.
    glGetIntegerv(GL_BLEND_SRC_RGB, &batch.blendSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &batch.blendDestination);
    return batch;
}

PassTarget targetHere() {
    PassTarget target;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    target.framebuffer = static_cast<GLuint>(framebuffer);
    // The default framebuffer has no GL_COLOR_ATTACHMENT0 to ask about, and the query would raise
    // a GL error, so colour stays 0 there.
    if (target.framebuffer != 0)
        gl.attachmentParameter(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                               &target.colour);
    glGetIntegerv(GL_VIEWPORT, target.viewport);
    return target;
}

// A batch into another target than the last begins a pass; a timed
// recording finishes the GL's work there, and only there.
void enterPass(FloorBatch& batch) {
    const PassTarget target = targetHere();
    const bool first = recording.passes == 0;
    // Only the last target is remembered, so returning to an earlier one begins a new pass:
    // targets A, B, A make three passes. A changed viewport begins one too.
    if (first || !(target == recording.passTarget)) {
        if (recording.timed) {
            // Without the wait the clock would read when commands were queued, not when the ending
            // pass was drawn. It comes before the new batch is issued, so that batch falls into
            // the next interval.
            glFinish();
            const Clock::time_point now = Clock::now();
            if (first)
                recording.beforeMs = millisecondsBetween(recording.frameStart, now);
            else
                recording.passMs.push_back(millisecondsBetween(recording.passStart, now));
            recording.passStart = now;
        }
        // Kept up in untimed recordings too, so their batches get the same pass numbers.
        recording.passTarget = target;
        ++recording.passes;
    }
    // The first batch raises passes from 0 to 1 and gets pass 0.
    batch.pass = recording.passes - 1;
}

// The layer's draw, seen on its way to the driver.
void APIENTRY recordDraw(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const ProgramTraits traits = traitsOf(static_cast<GLuint>(program));
    // A wide line may arrive as triangles, so the primitive mode alone does not show it; its
    // program does.
    const bool lines = mode == GL_LINES || mode == GL_LINE_STRIP || traits.wideLine;
    FloorBatch batch = batchHere(lines ? FloorBatch::Kind::lines : FloorBatch::Kind::fill);
    batch.textured = traits.samples;
    batch.vertices = count;
    if (traits.lineSmooth >= 0) {
        GLint smooth = 0;
        // Reads the value the program holds right now, before the draw is passed on.
        gl.uniformValue(static_cast<GLuint>(program), traits.lineSmooth, &smooth);
        batch.smooth = smooth != 0;
    }
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    batch.pixels = samples;  // the divisor until the query's answer comes
    GLuint query = 0;
    gl.genQueries(1, &query);
    // Stands before the query begins, so that a timed recording's glFinish falls outside it.
    enterPass(batch);
    gl.beginQuery(GL_SAMPLES_PASSED, query);
    // The query counts the samples of this one call that pass the depth and stencil tests. Its
    // answer is collected only in endFrameRecording, so no draw waits for it here.
    recording.driverDrawElements(mode, count, type, indices);
    gl.endQuery(GL_SAMPLES_PASSED);
    recording.batches.push_back(std::move(batch));
    recording.queryNames.push_back(query);
}

void APIENTRY recordClear(GLbitfield mask) {
    FloorBatch batch = batchHere(FloorBatch::Kind::clear);
    batch.clearMask = mask;
    enterPass(batch);
    recording.driverClear(mask);
    recording.batches.push_back(std::move(batch));
    // Keeps queryNames in step with batches; endFrameRecording skips the 0.
    recording.queryNames.push_back(0);
}

}  // namespace

// Starts a recording that endFrameRecording must close before another begins: a second begin would
// store the hooks as the driver's functions, and they would then call themselves without end.
void beginFrameRecording(bool timed) {
    fetchEntryPoints();
    recording.batches.clear();
    recording.queryNames.clear();
    // A program's name can be reused after deletion and its uniforms change on a new link, so
    // traits are not carried from one recording to the next.
    recording.programs.clear();
    recording.timed = timed;
    recording.passes = 0;
    recording.beforeMs = 0.0;
    recording.passMs.clear();
    // Whatever the layer holds from before belongs to no recording.
    dlFlush();
    // Taken after the flush, so that the batches held from before reach the driver unrecorded.
    recording.driverClear = dlgl.Clear;
    recording.driverDrawElements = dlgl.DrawElements;
    dlgl.Clear = recordClear;
    dlgl.DrawElements = recordDraw;
    // Work queued before the recording is finished first, or its time would be charged to this
    // frame.
    if (timed) glFinish();
    recording.frameStart = Clock::now();
    recording.active = true;
}

namespace {

// Compares what the replay sets for a batch, and its pass as well, so merging never joins two
// passes. Pixels and vertices are left out because they are summed.
bool sameTargetAndState(const FloorBatch& a, const FloorBatch& b) {
    return a.kind == b.kind && a.pass == b.pass && a.toWindow == b.toWindow &&
           a.frameFramebuffer == b.frameFramebuffer && std::equal(a.viewport, a.viewport + 4, b.viewport) &&
           a.scissor == b.scissor && std::equal(a.scissorBox, a.scissorBox + 4, b.scissorBox) &&
           a.textured == b.textured && a.blended == b.blended && a.blendSource == b.blendSource &&
           a.blendDestination == b.blendDestination && a.smooth == b.smooth;
}

// Batches the floor draws as one: draws of one state on one target.
std::vector<FloorBatch> mergeBatches(std::vector<FloorBatch> batches) {
    std::vector<FloorBatch> merged;
    for (FloorBatch& batch : batches) {
        // Only the batch just before is tried, which keeps the drawing order: states A, B, A stay
        // three batches. A clear is never joined, and a draw cannot join a clear because their
        // kinds differ.
        const bool joins = !merged.empty() && batch.kind != FloorBatch::Kind::clear &&
                           sameTargetAndState(merged.back(), batch);
        if (joins) {
            merged.back().pixels += batch.pixels;
            merged.back().vertices += batch.vertices;
        } else {
            merged.push_back(std::move(batch));
        }
    }
    return merged;
}

}  // namespace

// Closes the recording and returns its batches. Pass times are filled only for a timed recording
// with at least one batch.
RecordedFrame endFrameRecording() {
    // The frame's last batch goes out while the recording still sees it.
    dlFlush();
    // Comes after the flush, which still needs the hooks to record the last batch.
    dlgl.Clear = recording.driverClear;
    dlgl.DrawElements = recording.driverDrawElements;
    recording.active = false;
    RecordedFrame frame;
    if (recording.timed && recording.passes > 0) {
        glFinish();
        // enterPass closes a pass only when the next one begins, so the last is closed here and
        // passMs ends with one entry a pass.
        recording.passMs.push_back(millisecondsBetween(recording.passStart, Clock::now()));
        frame.beforeMs = recording.beforeMs;
        frame.passMs = recording.passMs;
    }
    frame.batches = std::move(recording.batches);
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const GLuint query = recording.queryNames[i];
        if (query == 0) continue;
        GLuint samples = 0;
        // Waits until the result is ready. This happens after the last clock reading, so the wait
        // is in no pass's time.
        gl.queryResult(query, GL_QUERY_RESULT, &samples);
        gl.deleteQueries(1, &query);
        // Until now pixels held the target's sample count. With 4 samples and 8000 passed, the
        // batch gets 2000 pixels; a target without multisampling reports 0 and divides by 1.
        const double samplesPerPixel = frame.batches[i].pixels > 1.0 ? frame.batches[i].pixels : 1.0;
        frame.batches[i].pixels = samples / samplesPerPixel;
    }
    for (const FloorBatch& batch : frame.batches)
        if (batch.frameFramebuffer != 0) frame.resolvedFramebuffer = batch.frameFramebuffer;
    // The size in pixels, which can differ from the window's size in screen units on high-density
    // displays.
    SDL_GL_GetDrawableSize(KORVANE_BRENVALIS::brvGetWindow(), &frame.resolvedSize[0], &frame.resolvedSize[1]);
    // Must follow the query loop: merging sums finished pixel counts and breaks the index match
    // with queryNames.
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

struct FloorProgram {
    GLuint program = 0;
    GLint targetSize = -1;
};

struct FloorResources {
    // Keyed by width and height.
    std::map<std::pair<int, int>, FloorTarget> targets;
    GLuint texture = 0;
    GLuint vertexArray = 0, vertexBuffer = 0;
    FloorProgram plain, textured;
};

FloorResources floorResources;
// The vertex shader repeats this size as the literal 1024.0, so the two must change together. They
// give one texel a pixel; beyond 1024 pixels the picture repeats, as GL's default wrapping does.
constexpr int kFloorTextureSize = 1024;

// Takes corners in viewport pixels and maps them to clip space. With a target 100 wide, x of 0, 50
// and 100 becomes -1, 0 and 1.
const char* kFloorVertexShader = R"(
in vec2 floorCorner;
uniform vec2 floorTargetSize;
out vec2 floorTexel;
void main() {
    gl_Position = vec4(floorCorner / floorTargetSize * 2.0 - 1.0, 0.0, 1.0);
    floorTexel = floorCorner / 1024.0;
}
)";

// With an alpha of one half, source-alpha blending has to mix in what the target holds instead of
// just replacing it.
const char* kFloorPlainFragmentShader = R"(
out vec4 floorColour;
void main() { floorColour = vec4(1.0, 1.0, 1.0, 0.5); }
)";

const char* kFloorTexturedFragmentShader = R"(
in vec2 floorTexel;
uniform sampler2D floorPicture;
out vec4 floorColour;
void main() { floorColour = texture(floorPicture, floorTexel) * vec4(1.0, 1.0, 1.0, 0.5); }
)";

DlApi contextApi() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // An ES context's version string starts with these nine characters and a desktop one's with a
    // number. A null string counts as desktop.
    return version && std::strncmp(version, "OpenGL ES", 9) == 0 ? DlApi::openGlEs30 : DlApi::desktopGl33;
}

GLuint compileShader(GLenum type, const char* body) {
    // The body has no version line of its own; the preamble for the context's API goes in front,
    // so one source serves both.
    const std::string text = std::string(dlShaderPreamble(contextApi())) + body;
    const GLchar* source = text.c_str();
    const GLuint shader = dlgl.CreateShader(type);
    dlgl.ShaderSource(shader, 1, &source, nullptr);
    dlgl.CompileShader(shader);
    GLint compiled = 0;
    dlgl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        GLchar log[1024] = {};
        dlgl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "frame floor: a shader of the floor does not compile: %s\n", log);
        std::abort();
    }
    return shader;
}

FloorProgram linkFloorProgram(const char* fragmentBody) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kFloorVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentBody);
    FloorProgram floor;
    floor.program = dlgl.CreateProgram();
    dlgl.AttachShader(floor.program, vertex);
    dlgl.AttachShader(floor.program, fragment);
    dlgl.LinkProgram(floor.program);
    // A shader still attached is only marked for deletion and goes when the program is deleted, so
    // the program owns both from here.
    dlgl.DeleteShader(vertex);
    dlgl.DeleteShader(fragment);
    GLint linked = 0;
    dlgl.GetProgramiv(floor.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::fprintf(stderr, "frame floor: a program of the floor does not link\n");
        std::abort();
    }
    floor.targetSize = dlgl.GetUniformLocation(floor.program, "floorTargetSize");
    // Uniform1i sets the program in use, so the program is made current first. The plain program
    // has no floorPicture, gets -1 and skips the call.
    dlgl.UseProgram(floor.program);
    const GLint picture = dlgl.GetUniformLocation(floor.program, "floorPicture");
    if (picture >= 0) dlgl.Uniform1i(picture, 0);
    return floor;
}

GLuint floorTexture() {
    if (floorResources.texture) return floorResources.texture;
    std::vector<unsigned char> pixels(static_cast<size_t>(kFloorTextureSize) * kFloorTextureSize * 4);
    // Scatters the byte values so that the picture is not flat: the first three bytes come out as
    // 0, 158 and 60.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    glGenTextures(1, &floorResources.texture);
    glBindTexture(GL_TEXTURE_2D, floorResources.texture);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this
    // line the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFloorTextureSize, kFloorTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return floorResources.texture;
}

// The floor's own programs, vertex array and texture, made the first time it is drawn.
void startFloorObjects() {
    // The vertex array stands for all of these objects; releaseFloorTargets sets it back to 0, and
    // the next replay builds them anew.
    if (floorResources.vertexArray) return;
    floorResources.plain = linkFloorProgram(kFloorPlainFragmentShader);
    floorResources.textured = linkFloorProgram(kFloorTexturedFragmentShader);
    dlgl.GenVertexArrays(1, &floorResources.vertexArray);
    dlgl.GenBuffers(1, &floorResources.vertexBuffer);
    dlgl.BindVertexArray(floorResources.vertexArray);
    dlgl.BindBuffer(GL_ARRAY_BUFFER, floorResources.vertexBuffer);
    dlgl.EnableVertexAttribArray(0);
    // Two tightly packed floats a vertex, read from the buffer bound just above. The vertex array
    // remembers that buffer, so later uploads must go into the same one.
    dlgl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    floorTexture();
}

// One off-screen target per size: the floor draws where the frame drew, but
// never pays for re-attaching or switching between targets of one size.
GLuint floorFramebuffer(int width, int height) {
    // Looking up a new size inserts an empty target, whose zero framebuffer shows that it has
    // still to be made.
    FloorTarget& target = floorResources.targets[{width, height}];
    if (target.framebuffer) return target.framebuffer;
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.genRenderbuffers(1, &target.depth);
    gl.bindRenderbuffer(GL_RENDERBUFFER, target.depth);
    // Gives a recorded clear with the depth bit a depth buffer to work on.
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.genFramebuffers(1, &target.framebuffer);
    dlgl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.framebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    // Textured batches sample the floor's own picture, bound once for the replay.
    glBindTexture(GL_TEXTURE_2D, floorResources.texture);
    return target.framebuffer;
}

// As many pixels as the batch wrote: whole layers of the viewport, whole
// rows, then part of a row, as two triangles a quad in the viewport's pixels.
void appendPixelCount(const FloorBatch& batch, std::vector<float>& corners) {
    const int width = batch.viewport[2], height = batch.viewport[3];
    // Also guards the loop and the divisions below: a layer of zero pixels would never use up the
    // remainder.
    if (width <= 0 || height <= 0) return;
    const auto quad = [&corners](float x0, float y0, float x1, float y1) {
        corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    };
    // For a 100 by 50 viewport and 12345 pixels: a layer is 5000, so two full quads leave 2345.
    // That gives 23 whole rows and 45 pixels in the row above them, four quads or 24 vertices in
    // all.
    long remaining = std::lround(batch.pixels);
    const long layer = static_cast<long>(width) * height;
    for (; remaining >= layer; remaining -= layer) quad(0.0f, 0.0f, width, height);
    const long rows = remaining / width, rest = remaining % width;
    if (rows > 0) quad(0.0f, 0.0f, width, rows);
    if (rest > 0) quad(0.0f, rows, rest, rows + 1);
}

// Where each batch's quads sit in the one buffer of the replay.
struct FloorDraw {
    GLint first = 0;
    GLsizei count = 0;
};

// Puts the quads of all batches into one buffer, so the replay uploads once and each batch draws
// its own range.
std::vector<FloorDraw> uploadFloorQuads(const RecordedFrame& frame) {
    std::vector<float> corners;
    std::vector<FloorDraw> draws;
    for (const FloorBatch& batch : frame.batches) {
        FloorDraw draw;
        // Counted in vertices, two floats each: 24 floats already stored make first 12.
        draw.first = static_cast<GLint>(corners.size() / 2);
        if (batch.kind != FloorBatch::Kind::clear) appendPixelCount(batch, corners);
        draw.count = static_cast<GLsizei>(corners.size() / 2) - draw.first;
        // Clears and batches without pixels are pushed too, with a count of 0, so draws and
        // frame.batches share their indices.
        draws.push_back(draw);
    }
    dlgl.BindVertexArray(floorResources.vertexArray);
    dlgl.BindBuffer(GL_ARRAY_BUFFER, floorResources.vertexBuffer);
    dlgl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                    GL_STREAM_DRAW);
    return draws;
}

void setBlending(const FloorBatch& batch) {
    if (batch.blended) {
        glEnable(GL_BLEND);
        glBlendFunc(batch.blendSource, batch.blendDestination);
    } else {
        glDisable(GL_BLEND);
    }
}

// Sets target, viewport and scissor, then clears or draws. boundFramebuffer carries the current
// binding from batch to batch, so that batches on one target do not bind it again.
void drawFloorBatch(const FloorBatch& batch, const FloorDraw& draw, GLuint& boundFramebuffer) {
    const GLuint framebuffer =
        batch.toWindow ? batch.frameFramebuffer : floorFramebuffer(batch.viewport[2], batch.viewport[3]);
    if (framebuffer != boundFramebuffer) {
        dlgl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        boundFramebuffer = framebuffer;
    }
    glViewport(batch.viewport[0], batch.viewport[1], batch.viewport[2], batch.viewport[3]);
    // Set before the clear below, because glClear obeys the scissor box as draws do.
    if (batch.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(batch.scissorBox[0], batch.scissorBox[1], batch.scissorBox[2], batch.scissorBox[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (batch.kind == FloorBatch::Kind::clear) {
        glClear(batch.clearMask);
        return;
    }
    if (draw.count == 0) return;
    setBlending(batch);
    const FloorProgram& floor = batch.textured ? floorResources.textured : floorResources.plain;
    dlgl.UseProgram(floor.program);
    dlgl.Uniform2f(floor.targetSize, static_cast<float>(batch.viewport[2]), static_cast<float>(batch.viewport[3]));
    dlgl.DrawArrays(GL_TRIANGLES, draw.first, draw.count);
}

// The one blit a frame drawn into the frame target ends with.
void resolveLikeTheFrame(const RecordedFrame& frame) {
    // Zero means that no batch went to the frame framebuffer, so there is nothing to copy to the
    // window.
    if (!frame.resolvedFramebuffer) return;
    // A blit is cut by the scissor box as well, and the last batch may have left one on.
    glDisable(GL_SCISSOR_TEST);
    dlgl.BindFramebuffer(GL_READ_FRAMEBUFFER, frame.resolvedFramebuffer);
    dlgl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLint width = frame.resolvedSize[0], height = frame.resolvedSize[1];
    gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The driver's state the floor changes, to be put back as it was.
struct DriverState {
    GLint drawFramebuffer = 0, readFramebuffer = 0, program = 0, activeUnit = 0, texture = 0;
    GLint vertexArray = 0, arrayBuffer = 0;
    GLint viewport[4] = {}, scissorBox[4] = {};
    GLboolean scissor = GL_FALSE, blend = GL_FALSE, depthTest = GL_FALSE, cullFace = GL_FALSE;
    GLint blendSourceRgb = 0, blendDestinationRgb = 0, blendSourceAlpha = 0, blendDestinationAlpha = 0;
    GLboolean depthWrite = GL_TRUE, colourWrite[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
};

DriverState saveDriverState() {
    DriverState s;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &s.readFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
    // Read before unit 0 is made active, or the caller's unit would be lost. The texture saved
    // next is the one on unit 0, the only unit the floor uses.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.arrayBuffer);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, s.scissorBox);
    s.scissor = glIsEnabled(GL_SCISSOR_TEST);
    s.blend = glIsEnabled(GL_BLEND);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.cullFace = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDestinationRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blendSourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blendDestinationAlpha);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWrite);
    glGetBooleanv(GL_COLOR_WRITEMASK, s.colourWrite);
    return s;
}

void setSwitch(GLenum capability, GLboolean on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void restoreDriverState(const DriverState& s) {
    // Draw and read framebuffers are put back one by one, since they may differ and binding
    // GL_FRAMEBUFFER would set both.
    dlgl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(s.drawFramebuffer));
    dlgl.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(s.readFramebuffer));
    dlgl.UseProgram(static_cast<GLuint>(s.program));
    // Unit 0 is still active here, so the texture returns to the unit it was read from; only then
    // does the caller's unit become active again.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.texture));
    glActiveTexture(static_cast<GLenum>(s.activeUnit));
    dlgl.BindVertexArray(static_cast<GLuint>(s.vertexArray));
    dlgl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(s.arrayBuffer));
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    glScissor(s.scissorBox[0], s.scissorBox[1], s.scissorBox[2], s.scissorBox[3]);
    setSwitch(GL_SCISSOR_TEST, s.scissor);
    setSwitch(GL_BLEND, s.blend);
    setSwitch(GL_DEPTH_TEST, s.depthTest);
    setSwitch(GL_CULL_FACE, s.cullFace);
    gl.blendFuncSeparate(s.blendSourceRgb, s.blendDestinationRgb, s.blendSourceAlpha, s.blendDestinationAlpha);
    glDepthMask(s.depthWrite);
    glColorMask(s.colourWrite[0], s.colourWrite[1], s.colourWrite[2], s.colourWrite[3]);
}

// Quads overlap at a single depth, so a depth test left on could reject them, and a colour mask
// left by the frame would hold back writes. Unit 0 gets the floor's picture, where the textured
// program looks for it.
void plainState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, floorResources.texture);
}

const char* kindName(FloorBatch::Kind kind) {
    switch (kind) {
        case FloorBatch::Kind::clear: return "clear";
        case FloorBatch::Kind::fill: return "fill";
        case FloorBatch::Kind::lines: return "lines";
    }
    return "?";
}

}  // namespace

// Draws the recorded batches in order as floor quads, then blits as the frame did. With passMs the
// GL is finished at each pass's end and one time a pass is stored, in the order of the recording's
// own; with null the replay never waits.
void replayFloor(const RecordedFrame& frame, std::vector<double>* passMs) {
    dlFlush();
    startFloorObjects();
    const DriverState saved = saveDriverState();
    plainState();
    GLuint bound = static_cast<GLuint>(saved.drawFramebuffer);
    if (passMs) {
        passMs->clear();
        // Leaves no earlier work to be counted in the first pass.
        glFinish();
    }
    // Started before the upload, so the first pass's time includes it.
    Clock::time_point passStart = Clock::now();
    const std::vector<FloorDraw> draws = uploadFloorQuads(frame);
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        drawFloorBatch(frame.batches[i], draws[i], bound);
        // A pass ends at the last batch or where the next batch has another pass number. Merging
        // kept at least one batch of each pass, so none goes missing.
        const bool passEnds = i + 1 == frame.batches.size() || frame.batches[i + 1].pass != frame.batches[i].pass;
        // The blit changes the framebuffer bindings behind bound, which is harmless only because
        // no batch follows. It counts in the last pass's time.
        if (i + 1 == frame.batches.size()) resolveLikeTheFrame(frame);
        if (!passMs || !passEnds) continue;
        glFinish();
        const Clock::time_point now = Clock::now();
        passMs->push_back(millisecondsBetween(passStart, now));
        passStart = now;
    }
    if (frame.batches.empty()) resolveLikeTheFrame(frame);
    restoreDriverState(saved);
    // The layer's memory of the driver's state is stale now.
    dlFlush();
}

// Deletes all that replays have made, and needs the context they were made in. Without an earlier
// replay the map is empty and the names are 0, so nothing is deleted.
void releaseFloorTargets() {
    for (auto& [size, target] : floorResources.targets) {
        gl.deleteFramebuffers(1, &target.framebuffer);
        gl.deleteRenderbuffers(1, &target.depth);
        glDeleteTextures(1, &target.colour);
    }
    if (floorResources.texture) glDeleteTextures(1, &floorResources.texture);
    if (floorResources.vertexArray) {
        dlgl.DeleteVertexArrays(1, &floorResources.vertexArray);
        dlgl.DeleteBuffers(1, &floorResources.vertexBuffer);
        dlgl.DeleteProgram(floorResources.plain.program);
        dlgl.DeleteProgram(floorResources.textured.program);
    }
    // Forgets the deleted names; left in place, they would make the next replay take its objects
    // for ready.
    floorResources = FloorResources{};
}

std::string describeBatch(const FloorBatch& batch) {
    char line[200];
    // "target" is an off-screen target, "frame" the engine's frame framebuffer and "window" the
    // default framebuffer.
    const char* where = !batch.toWindow ? "target" : batch.frameFramebuffer ? "frame" : "window";
    // snprintf cuts a line that would not fit and still ends it with a null. Texture and blending
    // are left out for clears, though batchHere records the blend switch for them too.
    std::snprintf(line, sizeof line, "%-6s %-6s %4d x %-4d %8.0f px %6d vertices%s%s%s", kindName(batch.kind), where,
                  batch.viewport[2], batch.viewport[3], batch.pixels, batch.vertices,
                  batch.kind != FloorBatch::Kind::clear && batch.textured ? " textured" : "",
                  batch.kind != FloorBatch::Kind::clear && batch.blended ? " blended" : "",
                  batch.smooth ? " smoothed" : "");
    return line;
}
