// The resource directory: where it is, what it holds, and reading one file
// whole (readResourceIn, resource_files_posix.cpp and resource_files_win32.cpp).
// Every fault of the file system is thrown as an engine failure naming the
// file and the reason; no standard-library exception leaves these files.
#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/brenvalis.h"
#include "engine/engine_internal.h"
#include "engine/failure.h"

namespace KORVANE_BRENVALIS {

namespace {
std::string resourceDirectory = "resources";

bool isDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}
}  // namespace

// "resources" in the working directory, else the one beside the executable.
void brvReadDir(const char* directory) {
    resourceDirectory = directory;
    if (isDirectory(resourceDirectory)) return;
    char* base = SDL_GetBasePath();
    const std::string besideExecutable = base ? std::string(base) + directory : std::string();
    SDL_free(base);
    if (!besideExecutable.empty() && isDirectory(besideExecutable)) {
        resourceDirectory = besideExecutable;
        return;
    }
    throwEngineFailure("%s: no such resources directory here or in %s", directory,
                       besideExecutable.empty() ? "the program's folder" : besideExecutable.c_str());
}

const char* brvResourceDirectory() { return resourceDirectory.c_str(); }

std::string resourcePath(const std::string& name) { return resourceDirectory + "/" + name; }

bool resourceEntryExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::symlink_status(resourcePath(name), error).type() != std::filesystem::file_type::not_found;
}

std::vector<std::string> listResourceDirectory() {
    std::error_code error;
    std::vector<std::string> names;
    std::filesystem::directory_iterator entry(resourceDirectory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    if (error)
        throwEngineFailure("%s: cannot list the resources directory (%s)", resourceDirectory.c_str(),
                           error.message().c_str());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<char> readResource(const std::string& name, size_t sizeLimit) {
    return readResourceIn(resourceDirectory, name, sizeLimit);
}

}  // namespace KORVANE_BRENVALIS
