// frame_floor.h: the cheapest frame that touches the same pixels as a real one.
//
// What it is for: the frame benchmark compares each show frame with its
// floor. A recorded frame is a list of batches (every glClear, glBegin/glEnd,
// glDrawArrays and glDrawElements), each with its target's size, whether it
// was textured (a texture unit or a shader program on), whether it blended,
// and how many samples it wrote (an occlusion query around it). The floor draws every
// batch again as the cheapest batch that touches as many pixels on a target
// of the same size: a clear as the same clear; a filled batch as rows of one
// axis-aligned quad, with one 1:1-mapped texture if the original was
// textured; lines and points as the very same vertices, width and matrices,
// unsmoothed, untextured. Neighbouring batches of one state on one target
// are drawn as one (a blob issued cell by cell is one batch in the floor), and
// targets of one size are one target, so ping-pong framebuffer switches cost
// nothing in the floor. Batches to the window go where the frame drew them:
// the window, or the engine's multisampled frame target (brvFrameFramebuffer)
// with its samples; a frame drawn there ends its floor with the same one
// resolve into the window that the frame ends with.
//
// Call order: beginFrameRecording() -> draw one frame -> endFrameRecording()
// returns it; then replayFloor(frame) as often as needed, and
// releaseFloorTargets() before the context goes. Needs the GPU set-up done
// (the framebuffer entry points fetched).
//
// How: this file defines glBegin, glEnd, glClear, glDrawArrays,
// glDrawElements and the glVertex forms the show uses; linked into the benchmark they stand in front of libGL's, which
// they call through dlsym(RTLD_NEXT). Outside a recording they only forward.
//
// What it does not do: it times nothing (the benchmark does), copies no
// vertex arrays (lines drawn from arrays count as their pixels, like fills),
// and counts a batch's depth-rejected fragments as free. replayFloor leaves the GL state as it found it.
#pragma once

#include <SDL2/SDL_opengl.h>

#include <string>
#include <vector>

struct FloorBatch {
    enum class Kind { clear, fill, lines, points };
    Kind kind = Kind::fill;
    GLenum mode = GL_TRIANGLES;
    bool toWindow = true;
    // Batches to the window: the window itself (0) or the engine's multisampled frame target.
    GLuint frameFramebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLbitfield clearMask = 0;
    bool scissor = false;
    GLint scissorBox[4] = {0, 0, 0, 0};
    bool textured = false;
    bool blended = false;
    GLint blendSource = GL_ONE, blendDestination = GL_ZERO;
    // Pixels written: samples passed divided by the target's samples per pixel.
    double pixels = 0.0;
    float size = 1.0f;  // line width or point size
    GLfloat projection[16] = {};
    GLfloat modelView[16] = {};
    std::vector<GLfloat> vertices;  // x, y, z, w per vertex; lines and points only
    // Timed recordings only: the batch itself, and everything since the
    // previous batch (state changes, framebuffer switches, CPU work).
    double drawMs = 0.0;
    double beforeMs = 0.0;
};

struct RecordedFrame {
    std::vector<FloorBatch> batches;
    // The frame target the frame was resolved from (0: none) and the drawable's size.
    GLuint resolvedFramebuffer = 0;
    GLint resolvedSize[2] = {0, 0};
    double afterMs = 0.0;  // timed recordings: from the last batch to the end
};

// One line: kind, target, pixels written, vertices, texturing and blending.
std::string describeBatch(const FloorBatch& batch);

// A timed recording finishes the GL's work before and after every batch:
// slower, but it tells where the frame goes.
void beginFrameRecording(bool timed = false);
RecordedFrame endFrameRecording();
// With `batchMs`, each floor batch is timed on its own, the same way.
void replayFloor(const RecordedFrame& frame, std::vector<double>* batchMs = nullptr);
void releaseFloorTargets();
