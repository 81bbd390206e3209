// The resource directory: where it is, what it holds, and reading one file whole.
// Every fault of the file system (a directory, device or FIFO where a file
// should be, a link loop, a file too large, no permission) is thrown as an
// engine failure naming the file and the reason; no standard-library
// exception leaves this file.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

const char* whatItIsInstead(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "an unknown kind of entry";
}

// Closes the descriptor on every way out, the thrown failures included.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor(descriptor) {}
    ~OpenFile() { ::close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int descriptor;
};

// Opened without blocking, so a FIFO is refused instead of waited on.
int openResource(const std::string& directory, const std::string& name) {
    const int descriptor = ::open((directory + "/" + name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throwEngineFailure("%s: cannot open it in the resources directory %s (%s)", name.c_str(),
                           directory.c_str(), std::strerror(errno));
    return descriptor;
}

off_t regularFileSize(const OpenFile& file, const std::string& name) {
    struct stat info {};
    if (::fstat(file.descriptor, &info) != 0)
        throwEngineFailure("%s: cannot read it (%s)", name.c_str(), std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throwEngineFailure("%s: is %s, not a file", name.c_str(), whatItIsInstead(info.st_mode));
    return info.st_size;
}

void readWhole(const OpenFile& file, const std::string& name, std::vector<char>& bytes) {
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throwEngineFailure("%s: cannot read it (%s)", name.c_str(), std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    // A file that shrank while being read is read as it now is.
    bytes.resize(filled);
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

std::vector<char> readResourceIn(const std::string& directory, const std::string& name, size_t sizeLimit) {
    const OpenFile file(openResource(directory, name));
    const auto size = static_cast<unsigned long long>(regularFileSize(file, name));
    if (size > sizeLimit)
        throwEngineFailure("%s: %llu bytes is too large (%zu MB at most)", name.c_str(), size, sizeLimit >> 20);
    std::vector<char> bytes(size);
    readWhole(file, name, bytes);
    return bytes;
}

}  // namespace KORVANE_BRENVALIS
