#include "tools/render/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The directory that holds `path`; "out/" names the directory out, so its parent is ".".
std::string parentOf(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

bool isExistingNonRegular(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// A symbolic link is followed, so the file it names is the one replaced.
std::string resolveLink(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

// The permissions a plain fopen would give: 0666 less the umask.
mode_t defaultFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A file that replaces another keeps its permissions (a private 0600 video
// stays private) and, where we may set them, its owner and group; a new file
// gets what a plain fopen would give. Set-user and set-group bits are not
// carried over. Returns 0, or the errno of what failed.
int takeOverRights(int descriptor, const std::string& replaced) {
    struct stat old{};
    if (stat(replaced.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return fchmod(descriptor, defaultFileMode()) == 0 ? 0 : errno;
    struct stat fresh{};
    if (fstat(descriptor, &fresh) == 0 && (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid)) {
        // Only the superuser may give a file away; anyone else owns what they write.
        if (fchown(descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM) return errno;
    }
    return fchmod(descriptor, old.st_mode & 0777) == 0 ? 0 : errno;
}

}  // namespace

std::string checkOutputPath(const std::string& path, TargetKind kind, bool allowDevice) {
    if (path.empty()) return "the output needs a name";
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (kind == TargetKind::directory && fs::is_directory(status)) return "";
    if (kind == TargetKind::directory && fs::exists(status)) return path + " is not a directory";
    if (kind == TargetKind::file && fs::is_directory(status)) return path + " is a directory";
    if (kind == TargetKind::file && isExistingNonRegular(path) && !allowDevice)
        return path + " is not a regular file";
    const std::string parent = parentOf(resolveLink(path));
    const fs::file_status parentStatus = fs::status(parent, error);
    if (!fs::exists(parentStatus)) return "no such directory: " + parent;
    if (!fs::is_directory(parentStatus)) return "not a directory: " + parent;
    return "";
}

PendingFile::PendingFile(std::string targetPath) : target(std::move(targetPath)) {
    const std::string resolved = resolveLink(target);
    inPlace = isExistingNonRegular(resolved);
    if (inPlace) {
        writing = resolved;
        descriptor = open(writing.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0) fail("cannot open", errno);
        return;
    }
    const fs::path place(resolved);
    std::string pattern = (place.parent_path() / ("." + place.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) fail("cannot create a file beside", errno);
    writing = name.data();
    if (const int error = takeOverRights(descriptor, resolved)) fail("cannot set the permissions of", error);
}

PendingFile::~PendingFile() {
    if (descriptor >= 0) close(descriptor);
    if (!committed) removeTemporary();
}

void PendingFile::write(const void* bytes, size_t size) {
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t done = ::write(descriptor, next, size);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) fail("cannot write", errno);
        next += done;
        size -= static_cast<size_t>(done);
    }
}

void PendingFile::commit() {
    // Devices such as /dev/null take no fsync; their writes are done already.
    if (!inPlace && fsync(descriptor) != 0) fail("cannot write", errno);
    const int closed = close(descriptor);
    descriptor = -1;
    if (closed != 0) fail("cannot write", errno);
    if (!inPlace && std::rename(writing.c_str(), resolveLink(target).c_str()) != 0)
        fail("cannot put in place", errno);
    committed = true;
}

void PendingFile::fail(const char* what, int error) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
    removeTemporary();
    throw OutputError(std::string(what) + " " + target + ": " + std::strerror(error));
}

void PendingFile::removeTemporary() {
    if (!inPlace && !writing.empty()) unlink(writing.c_str());
    writing.clear();
}
