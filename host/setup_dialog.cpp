/*
 * Holds the dialog's state as list positions and check marks, and turns them into real sizes and
 * sample counts only on "Show". Each event changes one part of that state, then the full-screen
 * mark decides again whether "Always on top" can be used. Both buttons set finished_, which closes
 * the object to further events.
 */
#include "host/setup_dialog.h"

#include <cassert>

namespace {

struct Resolution {
    int width;
    int height;
};

// Must keep the order of kResolutionEntries, because a position in that list is looked up here:
// entry 1 gives 1024 by 768.
constexpr std::array<Resolution, 4> kResolutions{{{1280, 1024}, {1024, 768}, {800, 600}, {640, 480}}};
// Pairs with kFsaaEntries in the same way: entry 3 gives 6 samples.
constexpr std::array<int, 4> kFsaaSamples{0, 2, 4, 6};

}  // namespace

SetupDialog::SetupDialog(DisplaySettings& settings)
    : settings_(settings),
      controls_{.resolutionEntry = 1,
                .aspectRatioEntry = 0,
                .fsaaEntry = 1,
                .fullscreenChecked = true,
                .soundChecked = true,
                .alwaysOnTopChecked = true,
                .alwaysOnTopEnabled = false} {}

void SetupDialog::handle(const SetupEvent& event) {
    if (finished_) return;
    switch (event.kind) {
        case SetupEvent::selectResolution: select(controls_.resolutionEntry, event.value, kResolutions.size()); break;
        case SetupEvent::selectAspectRatio:
            select(controls_.aspectRatioEntry, event.value, kAspectRatioEntries.size());
            break;
        case SetupEvent::selectFsaa: select(controls_.fsaaEntry, event.value, kFsaaSamples.size()); break;
        case SetupEvent::checkFullscreen: controls_.fullscreenChecked = event.value != 0; break;
        case SetupEvent::checkSound: controls_.soundChecked = event.value != 0; break;
        case SetupEvent::checkAlwaysOnTop:
            // A disabled box keeps its mark, whatever the toolkit reports.
            if (controls_.alwaysOnTopEnabled) controls_.alwaysOnTopChecked = event.value != 0;
            break;
        case SetupEvent::show: pressShow(); break;
        case SetupEvent::noShow: finished_ = true; break;
    }
    // Recomputed after every event; clearing "Fullscreen" enables the box with the mark it already
    // had.
    controls_.alwaysOnTopEnabled = !controls_.fullscreenChecked;
}

void SetupDialog::select(int& entry, int value, [[maybe_unused]] std::size_t entryCount) {
    // Builds with NDEBUG drop this check, so callers must pass a valid position: pressShow()
    // indexes the tables with it.
    assert(value >= 0 && static_cast<std::size_t>(value) < entryCount && "a list can only select one of its entries");
    entry = value;
}

// A disabled "Always on top" counts by its check mark.
void SetupDialog::pressShow() {
    const Resolution resolution = kResolutions[controls_.resolutionEntry];
    // Untouched controls yield 1024 by 768, FSAA 2, aspect index 0 and all three flags true.
    settings_.accept({.width = resolution.width,
                      .height = resolution.height,
                      .fullscreen = controls_.fullscreenChecked,
                      .sound = controls_.soundChecked,
                      .alwaysOnTop = controls_.alwaysOnTopChecked,
                      .fsaa = kFsaaSamples[controls_.fsaaEntry],
                      .aspectIndex = controls_.aspectRatioEntry});
    finished_ = true;
}
