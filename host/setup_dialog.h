// setup_dialog.h: what the setup dialog does, apart from how it is shown.
//
// The toolkit layer (setup_dialog_gtk.cpp) fills its controls from the entry
// lists below, passes every control event to handle() and then shows
// controls(): the selected entries, the check marks and whether "Always on
// top" can be used. Once finished(), the settings hold the outcome: taken
// with DisplaySettings::accept on "Show", left not accepted on "No Show"
// (also Escape and the close box). Events after that change nothing.
#pragma once

#include <array>
#include <cstddef>

#include "host/display_settings.h"

// What the dialog's controls show.
struct SetupControls {
    int resolutionEntry;
    int aspectRatioEntry;
    int fsaaEntry;
    bool fullscreenChecked;
    bool soundChecked;
    bool alwaysOnTopChecked;
    // A full-screen window is always on top anyway, so the box only matters in a window.
    bool alwaysOnTopEnabled;
};

struct SetupEvent {
    enum Kind { selectResolution, selectAspectRatio, selectFsaa, checkFullscreen, checkSound, checkAlwaysOnTop,
                show, noShow };
    Kind kind;
    // The selected entry; for a check box 1 (checked) or 0.
    int value = 0;
};

class SetupDialog {
public:
    static constexpr std::array<const char*, 4> kResolutionEntries{"1280x1024", "1024x768", "800x600", "640x480"};
    static constexpr std::array<const char*, 3> kAspectRatioEntries{"4:3", "16:10", "16:9"};
    static constexpr std::array<const char*, 4> kFsaaEntries{"0", "2", "4", "6"};

    // The dialog as it opens: 1024x768, 4:3, FSAA 2, every box checked.
    explicit SetupDialog(DisplaySettings& settings);

    void handle(const SetupEvent& event);
    const SetupControls& controls() const { return controls_; }
    bool finished() const { return finished_; }

private:
    void select(int& entry, int value, std::size_t entryCount);
    void pressShow();

    DisplaySettings& settings_;
    SetupControls controls_;
    bool finished_ = false;
};
