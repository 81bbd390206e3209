// Reading one resource whole on Windows. Opened in binary mode, or the C
// runtime would turn CR LF into LF inside pictures and the song. A directory
// or device where a file should be, a file too large or no permission is
// thrown as an engine failure naming the file and the reason.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/brenvalis.h"
#include "engine/engine_internal.h"
#include "engine/failure.h"

namespace KORVANE_BRENVALIS {

namespace {
// The program's names are in the system's code page, as its arguments are; Windows' own are UTF-16.
std::wstring widened(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// Closes the descriptor on every way out, the thrown failures included.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor(descriptor) {}
    ~OpenFile() { _close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int descriptor;
};

int openResource(const std::string& directory, const std::string& name) {
    const int descriptor = _wopen(widened(directory + "/" + name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        throwEngineFailure("%s: cannot open it in the resources directory %s (%s)", name.c_str(),
                           directory.c_str(), std::strerror(errno));
    return descriptor;
}

long long regularFileSize(const OpenFile& file, const std::string& name) {
    struct _stat64 info {};
    if (_fstat64(file.descriptor, &info) != 0)
        throwEngineFailure("%s: cannot read it (%s)", name.c_str(), std::strerror(errno));
    if ((info.st_mode & _S_IFMT) == _S_IFDIR) throwEngineFailure("%s: is a directory, not a file", name.c_str());
    if ((info.st_mode & _S_IFMT) != _S_IFREG) throwEngineFailure("%s: is a device, not a file", name.c_str());
    return info.st_size;
}

void readWhole(const OpenFile& file, const std::string& name, std::vector<char>& bytes) {
    size_t filled = 0;
    while (filled < bytes.size()) {
        const size_t wanted = std::min<size_t>(bytes.size() - filled, 1u << 30);
        const int got = _read(file.descriptor, bytes.data() + filled, static_cast<unsigned>(wanted));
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
