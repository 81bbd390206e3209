// display_settings.h: what the viewer chose before the show.
// resetDefaults() first; then either the setup dialog (runDialog) or a caller
// that knows what it wants records a choice with accept(); the host reads the
// fields once, to open the engine's window.
#pragma once

#include <functional>

class DisplaySettings {
public:
    struct Choice {
        int width;
        int height;
        bool fullscreen;
        bool sound;
        bool alwaysOnTop;
        int fsaa;
        int aspectIndex;
    };

    void resetDefaults();
    // "Show": takes the choice; the seventh flag follows "Always on top".
    void accept(const Choice& choice);
    // Shows the setup dialog and waits until the viewer leaves it; accepted()
    // then tells whether "Show" was pressed. Returns false when no dialog could
    // be shown (no display), after saying why on stderr. `onScreen` runs once,
    // as soon as the dialog has been drawn: work that would compete with
    // drawing it waits for that.
    bool runDialog(const std::function<void()>& onScreen = {});

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    bool fullscreen() const { return fullscreen_; }
    bool sound() const { return sound_; }
    bool alwaysOnTop() const { return alwaysOnTop_; }
    bool seventhFlag() const { return seventhFlag_; }
    int fsaa() const { return fsaa_; }
    int aspectIndex() const { return aspectIndex_; }
    bool accepted() const { return accepted_; }

private:
    int width_ = 640;
    int height_ = 480;
    int bitsPerPixel_ = 32;
    bool fullscreen_ = false;
    bool sound_ = false;
    bool alwaysOnTop_ = false;
    bool seventhFlag_ = false;
    int fsaa_ = 2;
    int aspectIndex_ = 0;
    bool accepted_ = false;
};
