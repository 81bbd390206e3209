/*
 * Prints messages to stderr behind a switch, and raises failures as formatted text thrown as a C
 * string.
 */
#include <cstdarg>
#include <cstdio>

#include "engine/brenvalis.h"
#include "engine/failure.h"

namespace KORVANE_BRENVALIS {

namespace {
bool loggingEnabled = true;
// One per thread: the picture decoding thread reports failures too.
thread_local char failureText[1024];
}  // namespace

void brvSetLogging(int enabled) { loggingEnabled = enabled != 0; }
bool brvIsLogging() { return loggingEnabled; }

void brvMsg(const char* format, ...) {
    if (!loggingEnabled) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void throwEngineFailure(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(failureText, sizeof failureText, format, args);
    va_end(args);
    // The buffer outlives the unwinding, so a handler can still read the text, cut to 1023
    // characters, until this thread's next failure overwrites it.
    throw static_cast<const char*>(failureText);
}

}  // namespace KORVANE_BRENVALIS
