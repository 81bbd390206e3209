// ALSA: its error handler replaced by one that drops every message. The
// library stays loaded, so SDL, which loads it by the same name, gets the
// same copy with the handler in place.
#include "engine/audio_library_log.h"

#include <dlfcn.h>

namespace KORVANE_BRENVALIS {

namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietenAudioLibraryLog() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    const auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&dropAlsaMessage);
}

}  // namespace KORVANE_BRENVALIS
