/*
 * Finds Mesa's driver file and loads it on a thread, leaving it in memory for the window. The path
 * comes from the environment's folder list or, without one, from where the OpenGL library lies.
 */
#include "host/driver_warmup.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

// Every Mesa driver of a release is this one file under other names too.
constexpr const char* kDriverFile = "swrast_dri.so";

bool isReadable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

std::string besideOpenGlLibrary() {
    // The dynamic linker does the searching; a library found in /usr/lib gives /usr/lib/dri.
    void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return "";
    char folder[PATH_MAX] = "";
    const bool found = dlinfo(library, RTLD_DI_ORIGIN, folder) == 0;
    dlclose(library);
    return found ? std::string(folder) + "/dri" : "";
}

void loadDriver() {
    const std::string path = mesaDriverPath();
    // Never closed: the window's own load takes this copy.
    if (!path.empty()) dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

std::string mesaDriverPath() {
    // Once set, the variable decides alone: if no listed folder has the driver, the one beside
    // OpenGL is not tried.
    if (const char* folders = std::getenv("LIBGL_DRIVERS_PATH")) {
        std::istringstream list(folders);
        std::string folder;
        while (std::getline(list, folder, ':'))
            if (!folder.empty() && isReadable(folder + "/" + kDriverFile)) return folder + "/" + kDriverFile;
        return "";
    }
    const std::string folder = besideOpenGlLibrary();
    return !folder.empty() && isReadable(folder + "/" + kDriverFile) ? folder + "/" + kDriverFile : "";
}

GraphicsDriverWarmUp::GraphicsDriverWarmUp() : loader(loadDriver) {}

void GraphicsDriverWarmUp::finish() {
    // A joined thread is no longer joinable, so the destructor may follow an explicit finish().
    if (loader.joinable()) loader.join();
}
