#include "host/driver_warmup.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

// Every Mesa driver of a release is this one file under other names too.
constexpr const char* kDriverFile = "swrast_dri.so";

// The driver's path in `folder`, or "" when it is not there.
std::string driverIn(const std::string& folder) {
    const std::string path = folder + "/" + kDriverFile;
    return !folder.empty() && access(path.c_str(), R_OK) == 0 ? path : "";
}

std::string besideOpenGlLibrary() {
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
    if (const char* folders = std::getenv("LIBGL_DRIVERS_PATH")) {
        std::istringstream list(folders);
        std::string folder;
        while (std::getline(list, folder, ':'))
            if (const std::string path = driverIn(folder); !path.empty()) return path;
        return "";
    }
    return driverIn(besideOpenGlLibrary());
}

void GraphicsDriverWarmUp::start() {
    if (!loader.joinable()) loader = std::thread(loadDriver);
}

void GraphicsDriverWarmUp::finish() {
    if (loader.joinable()) loader.join();
}
