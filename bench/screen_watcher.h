// screen_watcher.h: when other programs' windows appear on an X screen, get
// their title and show their first pictures, as seen from outside.
//
// What it is for: the start-up benchmark times whole programs from launch to
// what a viewer sees, without any help from the programs themselves. It
// watches every top-level window mapped on the screen (SubstructureNotify on
// the root), their titles (PropertyNotify), and every drawing anywhere on the
// screen (the DAMAGE extension on the root window, in raw rectangles). A
// window counts as drawn at the first drawing inside it after it was mapped,
// and as showing a titled frame at the first drawing inside it after its
// title began with a given prefix (the show names each frame in its title
// before it swaps it).
//
// Call order: open() -> forget() before each program -> waitFor(...) as often
// as needed -> close(). Times are milliseconds of the steady clock (the
// same clock as std::chrono::steady_clock, so a caller can compare them with
// a launch time of its own). It does not tell one program's windows from
// another's: run one program at a time.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <string>
#include <vector>

struct SeenWindow {
    Window id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string title;
    double mappedMs = -1.0;
    double drawnMs = -1.0;        // first drawing after the map
    double titledMs = -1.0;       // title first began with the watched prefix
    double titledFrameMs = -1.0;  // first drawing after that
};

class ScreenWatcher {
public:
    // Empty when the display can be watched; otherwise why not.
    std::string open(const std::string& titlePrefix);
    void close();
    void forget() { windows_.clear(); }

    // Handles events until `done` holds or `timeoutMs` has passed; false on timeout.
    bool waitFor(const std::function<bool()>& done, double timeoutMs);
    const std::vector<SeenWindow>& windows() const { return windows_; }
    // The first window seen whose title is `title`, or nullptr.
    const SeenWindow* windowTitled(const std::string& title) const;
    // The first window that showed a titled frame, or nullptr.
    const SeenWindow* windowWithTitledFrame() const;

    // Gives `window` the keyboard focus, as a window manager would, and types Return.
    void pressReturnIn(Window window);

    static double nowMs();

private:
    void handle(const XEvent& event);
    void noteMapped(Window window);
    void noteTitle(SeenWindow& window);
    void noteDrawing(int x, int y, int width, int height);
    SeenWindow* find(Window window);

    Display* display_ = nullptr;
    Damage damage_ = 0;
    int damageEventBase_ = 0;
    std::string titlePrefix_;
    std::vector<SeenWindow> windows_;
};
