/*
 * Passes the reason to the engine's message box, captioned as the show.
 */
#include "host/failure_notice.h"

#include "engine/brenvalis.h"

using namespace KORVANE_BRENVALIS;

void tellViewerWhyTheShowStopped(const char* text) { brvShowMessageBox(text, "Quorvel Invitation"); }
