#include "host/failure_notice.h"

// stderr has said it all: a box would only add a second message.
void tellViewerWhyTheShowStopped(const char*) {}
