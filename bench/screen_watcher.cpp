/*
 * Turns X events into times on a list of windows. open() subscribes to the root's child events and
 * to damage, but events are read only inside waitFor(), which hands them to handle(); a time
 * therefore says when an event was processed here. Each time is written once, while still
 * negative. Pointers from the lookups reach into windows_, so they last only until more events are
 * handled or forget() is called.
 */
#include "bench/screen_watcher.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>

namespace {

// The windows watched belong to other programs and may go at any moment; a
// request about one that has gone fails, and that is no fault of ours.
int ignoreFailedRequest(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string ScreenWatcher::open(const std::string& titlePrefix) {
    titlePrefix_ = titlePrefix;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return "cannot open the X display";
    int damageError = 0, major = 0, minor = 0, testEvent = 0, testError = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &damageError))
        return "the X server has no DAMAGE extension";
    if (!XTestQueryExtension(display_, &testEvent, &testError, &major, &minor))
        return "the X server has no XTEST extension";
    // Xlib's default handler ends the process on a failed request. The handler is process-wide,
    // not per display.
    XSetErrorHandler(ignoreFailedRequest);
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    // Raw rectangles report each drawing without the damage having to be subtracted first; other
    // report levels fall silent until it is.
    damage_ = XDamageCreate(display_, root, XDamageReportRawRectangles);
    XSync(display_, False);
    return "";
}

void ScreenWatcher::close() {
    if (!display_) return;
    if (damage_) XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
    display_ = nullptr;
    damage_ = 0;
}

double ScreenWatcher::nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool ScreenWatcher::waitFor(const std::function<bool()>& done, double timeoutMs) {
    const double deadline = nowMs() + timeoutMs;
    while (!done()) {
        // The queue is emptied before poll(), because Xlib may already have read events off the
        // socket, where poll() cannot see them.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
            if (done()) return true;
        }
        const double left = deadline - nowMs();
        if (left <= 0.0) return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Truncation alone would turn 0.4 ms left into a zero timeout and a busy loop; adding 1
        // makes it wait 1 ms.
        poll(&connection, 1, static_cast<int>(left) + 1);
    }
    return true;
}

const SeenWindow* ScreenWatcher::windowTitled(const std::string& title) const {
    for (const SeenWindow& window : windows_)
        if (window.title == title) return &window;
    return nullptr;
}

const SeenWindow* ScreenWatcher::windowWithTitledFrame() const {
    for (const SeenWindow& window : windows_)
        if (window.titledFrameMs >= 0.0) return &window;
    return nullptr;
}

void ScreenWatcher::pressReturnIn(Window window) {
    // Fake keys go to whichever window has the focus, so it is set first.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    const KeyCode returnKey = XKeysymToKeycode(display_, XK_Return);
    XTestFakeKeyEvent(display_, returnKey, True, CurrentTime);
    XTestFakeKeyEvent(display_, returnKey, False, CurrentTime);
    // Nothing here waits for a reply, so without the flush the key could sit in Xlib's output
    // buffer.
    XFlush(display_);
}

void ScreenWatcher::handle(const XEvent& event) {
    // The server assigns extension event numbers at run time, so this cannot be a case label.
    if (event.type == damageEventBase_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        noteDrawing(damage.area.x, damage.area.y, damage.area.width, damage.area.height);
        return;
    }
    switch (event.type) {
        case MapNotify:
            if (!event.xmap.override_redirect) noteMapped(event.xmap.window);
            break;
        case DestroyNotify:
            for (auto window = windows_.begin(); window != windows_.end(); ++window)
                if (window->id == event.xdestroywindow.window) {
                    // erase() invalidates the iterator, so the loop has to end here.
                    windows_.erase(window);
                    break;
                }
            break;
        case ConfigureNotify:
            if (SeenWindow* window = find(event.xconfigure.window)) {
                window->x = event.xconfigure.x;
                window->y = event.xconfigure.y;
                window->width = event.xconfigure.width;
                window->height = event.xconfigure.height;
            }
            break;
        case PropertyNotify:
            if (SeenWindow* window = find(event.xproperty.window)) noteTitle(*window);
            break;
        default: break;
    }
}

// Windows of the programs watched are children of the root: there is no window manager.
void ScreenWatcher::noteMapped(Window id) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, id, &attributes)) return;
    // Selected before the title is read, so a change in between still arrives as PropertyNotify.
    XSelectInput(display_, id, PropertyChangeMask);
    SeenWindow window;
    window.id = id;
    window.x = attributes.x;
    window.y = attributes.y;
    window.width = attributes.width;
    window.height = attributes.height;
    window.mappedMs = nowMs();
    windows_.push_back(window);
    noteTitle(windows_.back());
}

void ScreenWatcher::noteTitle(SeenWindow& window) {
    char* name = nullptr;
    if (!XFetchName(display_, window.id, &name) || !name) return;
    window.title = name;
    XFree(name);
    // rfind from position 0 matches only at the start: with prefix "Time:", "Time: 2" counts and
    // "My Time:" does not.
    if (window.titledMs < 0.0 && window.title.rfind(titlePrefix_, 0) == 0) window.titledMs = nowMs();
}

void ScreenWatcher::noteDrawing(int x, int y, int width, int height) {
    const double now = nowMs();
    for (SeenWindow& window : windows_) {
        // Touching edges are no overlap: a window at x 100, 50 wide, is not hit by drawing that
        // starts at x 150.
        const bool inside = x < window.x + window.width && window.x < x + width && y < window.y + window.height &&
                            window.y < y + height;
        if (!inside) continue;
        if (window.drawnMs < 0.0) window.drawnMs = now;
        if (window.titledMs >= 0.0 && window.titledFrameMs < 0.0) window.titledFrameMs = now;
    }
}

SeenWindow* ScreenWatcher::find(Window id) {
    for (SeenWindow& window : windows_)
        if (window.id == id) return &window;
    return nullptr;
}
