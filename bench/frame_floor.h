// frame_floor.h: the cheapest frame that touches the same pixels as a real one.
//
// What it is for: the frame benchmark compares each show frame with its
// floor. A recorded frame is the list of what the drawing layer sent to the
// driver (every clear and every draw of a batch), each with its target's
// size, whether it was textured (its program samples a texture), whether it
// blended, and how many pixels it wrote (an occlusion query around it). The
// floor draws every batch again as the cheapest batch that touches as many
// pixels on a target of the same size: a clear as the same clear; any draw
// as rows of one axis-aligned quad, with one 1:1-mapped texture if the
// original was textured. Lines count as the pixels they wrote like fills: the
// layer draws wide and smoothed lines as triangles with coverage, so the
// cheapest way to write their pixels is the same as a fill's. Neighbouring
// batches of one state on one target are drawn as one (a blob issued cell by
// cell is one batch in the floor), and targets of one size are one target,
// so ping-pong framebuffer switches cost nothing in the floor. Batches to
// the window go where the frame drew them: the window, or the engine's
// multisampled frame target (brvFrameFramebuffer) with its samples; a frame
// drawn there ends its floor with the same one resolve into the window that
// the frame ends with.
//
// A pass is a run of batches into one target (one framebuffer with one
// colour texture, one viewport). A timed recording finishes the GL's work
// only where a pass begins, so a blob drawn as thousands of small batches is
// timed as the one pass it is, not batch by batch.
//
// Call order: beginFrameRecording() -> draw one frame -> endFrameRecording()
// returns it; then replayFloor(frame) as often as needed, and
// releaseFloorTargets() before the context goes. Needs the drawing layer
// started (its driver table filled).
//
// How: a recording puts its own clear and draw in the layer's driver table
// (draw/driver_table.h) in front of the driver's, and puts the driver's back
// at its end. The floor is drawn with OpenGL ES 3.0 calls only: one vertex
// buffer of quads and two tiny programs of its own.
//
// What it does not do: it times nothing (the benchmark does), and counts a
// batch's depth-rejected fragments as free. Counting pixels needs the
// desktop's GL_SAMPLES_PASSED query (OpenGL ES has only "any samples
// passed"), so it runs on a desktop context. replayFloor leaves the driver's
// state as it found it and has the layer forget what it knew of it.
#pragma once

#include <SDL2/SDL_opengl.h>

#include <string>
#include <vector>

struct FloorBatch {
    enum class Kind { clear, fill, lines };
    Kind kind = Kind::fill;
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
    int vertices = 0;  // what the layer sent
    bool smooth = false;  // lines drawn smoothed
    int pass = 0;  // which pass of the frame, from 0
};

struct RecordedFrame {
    std::vector<FloorBatch> batches;
    // The frame target the frame was resolved from (0: none) and the drawable's size.
    GLuint resolvedFramebuffer = 0;
    GLint resolvedSize[2] = {0, 0};
    // Timed recordings only: the frame's work before its first pass, each
    // pass (from its first batch to the first batch of the next, so the work
    // that prepares the next pass counts in this one), and the rest of the
    // frame after the last pass began is in the last pass.
    double beforeMs = 0.0;
    std::vector<double> passMs;
};

// One line: kind, target, pixels written, vertices, texturing and blending.
std::string describeBatch(const FloorBatch& batch);

// A timed recording finishes the GL's work where each pass begins and at
// the end: slower, but it tells where the frame goes.
void beginFrameRecording(bool timed = false);
RecordedFrame endFrameRecording();
// With `passMs`, the floor of each pass is timed on its own, the same way.
void replayFloor(const RecordedFrame& frame, std::vector<double>* passMs = nullptr);
void releaseFloorTargets();
