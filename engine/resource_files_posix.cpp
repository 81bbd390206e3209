// Reading one resource whole on POSIX systems. A directory, device or FIFO
// where a file should be, a link loop, a file too large or no permission is
// thrown as an engine failure naming the file and the reason.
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
