// brenvalis.h: the engine the show stands on.
//
// What it is for: one window with an OpenGL compatibility context (an OpenGL
// ES 3.0 one where the environment sets QUORVEL_OPENGL_ES=1), the show
// clock, the music and its spectrum, the pictures of the resource directory
// and the scheduler that draws every scene while its time window is open.
//
// Call order:
//   brvSetLogging -> brvReadDir -> [brvStartDecodingPictures] -> brvInitDummyEx
//   -> brvAddRenderToTexture* -> brvUploadTextures -> brvAddEffect* -> brvInitEffects
//   -> [brvLoadSong] -> brvShowWindow -> brvInitTimer -> brvPlaySong -> per frame { brvUpdateTimer, [brvAdjustTime],
//   brvGetModulePosition, brvGetSpectrum, brvBeginFrame, brvRun,
//   brvEndFrame, brvSwapBuffers,
//   brvHandleEvent for every window event (engine/events.h) }
//   -> brvSetGamma(0) -> brvShutDown.
//
// Failures of the outside world (a missing or broken picture or module) are
// thrown as a plain character string naming the file and the reason; the
// string lives in engine-owned storage until the next failure.
//
// What it does not do: it runs on one thread only (the audio callback and the
// picture decoding thread are the engine's own business), keeps no configuration and never deletes the scenes
// handed to brvAddEffect.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/records.h"
#include "engine/vector_math.h"

struct SDL_Window;

namespace KORVANE_BRENVALIS {

// An uploaded picture. getImgData() gives its RGBA pixels, row 0 the top of
// the picture; the first call reads them back from the texture (the context
// must be current), later calls return the same copy.
class Texture {
public:
    Texture(unsigned id, unsigned width, unsigned height, const unsigned char* pixels);
    int getID() const { return static_cast<int>(id); }
    unsigned getWidth() const { return width; }
    unsigned getHeight() const { return height; }
    const unsigned char* getImgData() const;

private:
    unsigned id;
    unsigned width;
    unsigned height;
    mutable std::vector<unsigned char> pixels;
};

// The base of every scene. The engine sets `time` (show milliseconds) before
// each draw() and calls init(start, end) once before the first draw().
class Base {
public:
    bool flag = false;
    float time = 0.0f;
    unsigned long start = 0;
    unsigned long end = 0;

    Base() = default;
    Base(const Base&) = default;
    Base& operator=(const Base&) = default;
    virtual ~Base() = default;
    virtual bool init(unsigned long start, unsigned long end);
    virtual void update(float);
    virtual void draw() = 0;
    virtual void release();
    virtual void render(float pos, float alpha) = 0;
};

// Log and errors.
void brvSetLogging(int enabled);
bool brvIsLogging();
void brvMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message box owned by the show's window; on stderr when there is no display.
void brvShowMessageBox(const char* text, const char* caption);

// Window and context. The window is made hidden, and brvShowWindow shows it
// once start-up has come through. A window that shows its frames is always paced: with
// vertical sync, or where the driver refuses it by sleeping to the display's
// refresh rate. The seventh flag, strictVerticalSync, keeps a frame that
// missed its refresh waiting for the next one; without it the frame is shown
// at once, torn (adaptive sync), where the driver can.
bool brvInitDummyEx(int width, int height, int bitsPerPixel, bool fullscreen, bool sound,
                    bool alwaysOnTop, bool strictVerticalSync, int fsaa);
// The picture keeps the shape width:height, centred in the window between
// black bars, instead of the shape of the size brvInitDummyEx asks for (the
// offline renderer: the show's 4:3 in a 16:9 video). Call before
// brvInitDummyEx; brvShutDown forgets it.
void brvSetPictureShape(int width, int height);
// A window for the offline renderer: never shown and never paced, drawn into
// and read back. Where SDL has an offscreen video driver (Linux) that is
// chosen; elsewhere the window stays hidden. Call before brvInitDummyEx.
void brvUseOffscreenWindow();
void brvShowWindow();
SDL_Window* brvGetWindow();
void brvSetWindowIcon(const unsigned char* rgba, int width, int height);
void brvSetWindowTitle(const char* title);
void brvSwapBuffers();
// The frame's framebuffer. With FSAA the window is single-sampled and, where
// the driver offers it, the engine draws a frame that needs the samples into
// a multisampled framebuffer of its own (otherwise the window keeps its own
// samples, as the log says). brvBeginFrame(multisampled) binds that target
// when `multisampled` and it exists, else leaves the window bound;
// brvFrameFramebuffer() names what the present frame draws into (0: the
// window), the framebuffer "back to the window" must bind; brvEndFrame()
// resolves the target into the window, blackens the bars around the picture
// and leaves the window bound, ready to be read or swapped.
void brvBeginFrame(bool multisampled);
unsigned brvFrameFramebuffer();
void brvEndFrame();
void* brvGetProcAddress(const char* name);
int brvGetWindowWidth();
int brvGetWindowHeight();
void brvResetViewport();
void brvPerspective2D(int width, int height);
void brvPerspective3D();
double brvGetFPS();
// True once the window was closed or the process was asked to stop.
bool brvCloseRequested();
void brvSetGamma(int mode);
void brvShutDown();

// Resources.
void brvReadDir(const char* directory);
const char* brvResourceDirectory();
void brvAddRenderToTexture(int width, int height, const char* name);
// Starts decoding the directory's pictures on a thread of their own, so that
// they decode while the window opens; a second call finds them decoding and
// changes nothing, and brvUploadTextures starts it if nobody did.
void brvStartDecodingPictures();
// Uploads every picture of the directory, in name order, hidden files
// left out. One that cannot be read, decoded or uploaded is kept aside with
// the reason: brvGetTexture throws that reason for it, and brvInitEffects
// warns about those nothing looked up.
// Pictures are filtered linearly and clamped at their edges: one that tiles
// needs GL_REPEAT set by whoever draws the tiles.
void brvUploadTextures();
Texture* brvGetTexture(const char* name);

// Show clock and music.
void brvInitTimer();
void brvUpdateTimer();
void brvAdjustTime(float milliseconds);
int brvGetModulePosition();
// Offline rendering: from now on the clock ignores the wall clock and the
// music, and brvUpdateTimer takes the position last set here.
void brvUseManualClock();
void brvSetManualClockPosition(double milliseconds);
// brvLoadSong reads the song and checks it whole, so that a missing or broken
// one is named before the window shows; brvPlaySong loads it if nobody did,
// starts it where there is sound and restarts the clock with it.
void brvLoadSong(int number);
void brvPlaySong(int number);
void brvGetSpectrum(float* magnitudes, int count);

// Scheduler.
void brvAddEffect(unsigned start, unsigned end, int priority, const char* group, Base* effect);
void brvInitEffects();
void brvRun();
// Whether a scene whose window holds the present position passes `test`.
bool brvAnyEffectOnScreen(bool (*test)(const Base& effect));

}  // namespace KORVANE_BRENVALIS
