// failure.h: how the engine reports a fault of the outside world.
// The text is formatted into engine-owned storage and thrown as a plain
// character string, which the host catches, logs and shuts down on.
#pragma once

namespace KORVANE_BRENVALIS {

[[noreturn]] void throwEngineFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace KORVANE_BRENVALIS
