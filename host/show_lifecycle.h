// show_lifecycle.h: bringing the show up and down.
//
// startShow(settings) opens the engine with the chosen display, loads the
// pictures, sets up the GPU, creates the shared objects, registers the ten
// scenes in their fixed order (the order fixes every random layout) and
// starts the effects, reads the song, and only then shows the window and
// starts the clock and the song: a missing or broken file stops the show
// before it appears. shutdownShow() releases everything in reverse; it is
// safe at any point, also when startShow never ran or stopped half-way by a
// thrown engine failure.
//
// A start-up benchmark may pass stepDone: it is told the name of each step
// of start-up as the step ends.
#pragma once

#include <string>
#include <vector>

#include "host/display_settings.h"

using StartupStepDone = void (*)(const char* step);

// Begins decoding the pictures while the viewer reads the setup dialog, so
// that startShow need not wait for them; a failure waits for startShow.
void startDecodingPicturesEarly();
void startShow(const DisplaySettings& settings, StartupStepDone stepDone = nullptr);
void shutdownShow();
// The name of every picture the show draws, sorted, as the scenes give them.
// It constructs the scenes, which draws from the show's random generator:
// for tools, never in a running show.
std::vector<std::string> showPictureNames();
// Logs an engine failure; on stderr also while the engine's log is off.
void reportEngineFailure(const char* text);
