/*
 * Keeps one process-wide set of hooks and the two fatal exits that go through it. A hook replaced
 * through the reference from driverAccess stays in force for every later call until
 * resetDriverAccess assigns fresh defaults.
 */
#include "gpu/driver_access.h"

#include <SDL2/SDL_opengl.h>

#include <cassert>
#include <cstdlib>

#include "engine/brenvalis.h"

namespace {

DriverAccess defaultDriverAccess() {
    return DriverAccess{
        .versionString = [] { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); },
        .extensionString = [] { return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)); },
        .lookup = [](const char* name) { return KORVANE_BRENVALIS::brvGetProcAddress(name); },
        .showMessage = [](const char* text,
                          const char* caption) { KORVANE_BRENVALIS::brvShowMessageBox(text, caption); },
        .exitProcess = [](int status) { std::exit(status); },
    };
}

DriverAccess access = defaultDriverAccess();

}  // namespace

DriverAccess& driverAccess() { return access; }

void resetDriverAccess() { access = defaultDriverAccess(); }

void failSilently(int status) {
    // A throwing hook unwinds from here; one that returns meets the assert, or with NDEBUG the
    // abort, so the noreturn promise holds.
    access.exitProcess(status);
    assert(!"an exitProcess hook must end the process or throw");
    std::abort();
}

void failWithMessage(const char* text, const char* caption, int status) {
    access.showMessage(text, caption);
    failSilently(status);
}
