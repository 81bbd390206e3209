// failure_notice.h: the viewer is told why the show stopped.
//
// reportEngineFailure writes the reason to stderr, which is where a program
// started from a terminal or a desktop's launcher speaks. A Windows program
// started from Explorer has no console to write to: there the reason is also
// shown in a message box, captioned as the show, before the program ends.
//
// Call: once, after reportEngineFailure, from the show's entry point (not the
// renderer's, a console program).
#pragma once

void tellViewerWhyTheShowStopped(const char* text);
