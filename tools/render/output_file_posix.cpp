#include "tools/render/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Temporaries are ".NAME.quorvel-XXXXXX": only names of this shape are ever
// taken for a killed run's leftovers.
constexpr const char* kTemporaryMark = ".quorvel-";

// The directory that holds `path`; "out/" names the directory out, so its parent is ".".
std::string parentOf(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The kernel's protected-symlinks rule, which stops `cp` and `>` too: in a
// sticky world-writable directory (/tmp) a link is followed only by its
// owner or when the directory's owner made it. Otherwise anyone could point
// a name there at a file of the user's (or root's) and have it replaced.
bool isProtectedLink(const std::string& path) {
    struct stat link{}, folder{};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
    if (stat(parentOf(path).c_str(), &folder) != 0) return false;
    const bool stickyAndOpen = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return stickyAndOpen && link.st_uid != geteuid() && link.st_uid != folder.st_uid;
}

// A symbolic link is followed, so the file it names is the one replaced.
std::string resolveLink(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

const char* nonRegularKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISCHR(mode)) return "a device";
    return "not a regular file";
}

// Why an existing target may not be replaced, as `cp` would refuse it: a
// read-only file, or another user's file in a sticky directory, where the
// final rename is not allowed; empty when it may.
std::string replacementProblem(const std::string& path, const std::string& resolved) {
    struct stat target{}, folder{};
    if (stat(resolved.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return "";
    const uid_t user = geteuid();
    const bool sticky = stat(parentOf(resolved).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX);
    if (sticky && user != 0 && target.st_uid != user && folder.st_uid != user)
        return "cannot replace " + path + ": it belongs to another user in a sticky directory (" +
               std::strerror(EPERM) + ")";
    if (faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0)
        return "cannot replace " + path + ": it is read-only (" + std::strerror(errno) + ")";
    return "";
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

bool locksUnsupported(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL; }

// A temporary still named by `path` and held by no one: its writer is gone.
bool removeIfAbandoned(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) return false;
    struct stat held{}, named{};
    const bool abandoned = fstat(descriptor, &held) == 0 && S_ISREG(held.st_mode) &&
                           flock(descriptor, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
                           sameFile(held, named) && unlink(path.c_str()) == 0;
    close(descriptor);
    return abandoned;
}

}  // namespace

std::string checkOutputPath(const std::string& path, TargetKind kind, bool allowDevice) {
    if (path.empty()) return "the output needs a name";
    if (isProtectedLink(path))
        return path + " is a symbolic link in a sticky world-writable directory, made by another user: not followed";
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (kind == TargetKind::directory && fs::is_directory(status)) return "";
    if (kind == TargetKind::directory && fs::exists(status)) return path + " is not a directory";
    if (kind == TargetKind::file && fs::is_directory(status)) return path + " is a directory";
    const std::string resolved = resolveLink(path);
    struct stat target{};
    if (kind == TargetKind::file && stat(resolved.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !(allowDevice && S_ISCHR(target.st_mode)))
        return path + " is " + nonRegularKind(target.st_mode) + ", not a regular file";
    if (kind == TargetKind::file) {
        const std::string problem = replacementProblem(path, resolved);
        if (!problem.empty()) return problem;
    }
    const std::string parent = parentOf(resolved);
    const fs::file_status parentStatus = fs::status(parent, error);
    if (!fs::exists(parentStatus)) return "no such directory: " + parent;
    if (!fs::is_directory(parentStatus)) return "not a directory: " + parent;
    return "";
}

std::vector<std::string> removeAbandonedTemporaries(const std::string& directory) {
    static const std::regex kTemporaryName(R"(\..+\.quorvel-[A-Za-z0-9]{6})");
    std::vector<std::string> removed;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, kTemporaryName) && removeIfAbandoned(entry.path().string()))
            removed.push_back(entry.path().string());
    }
    return removed;
}

PendingFile::PendingFile(std::string targetPath) : target(std::move(targetPath)) {
    if (isProtectedLink(target)) fail("will not follow the link", EPERM);
    resolved = resolveLink(target);
    struct stat existing{};
    inPlace = stat(resolved.c_str(), &existing) == 0 && S_ISCHR(existing.st_mode);
    if (inPlace) {
        openDevice();
        return;
    }
    createTemporary();
    if (const int error = takeOverRights(descriptor, resolved)) fail("cannot set the permissions of", error);
}

PendingFile::~PendingFile() {
    if (descriptor >= 0) close(descriptor);
    if (!committed) removeTemporary();
}

// Opened without waiting, so a device that would block the open (a FIFO put
// there after the checks) is refused instead of hanging the job.
void PendingFile::openDevice() {
    writing = resolved;
    descriptor = open(writing.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) fail("cannot open", errno);
    struct stat opened{};
    if (fstat(descriptor, &opened) != 0 || !S_ISCHR(opened.st_mode)) fail("cannot open", EINVAL);
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) fail("cannot open", errno);
}

// The temporary is locked from its creation to its rename: a later run takes
// an unlocked one for a killed run's leftover. Should that run remove ours
// between its creation and our lock, we make another.
void PendingFile::createTemporary() {
    const fs::path place(resolved);
    std::string pattern = place.parent_path().string();
    if (!pattern.empty()) pattern += '/';
    pattern += '.';
    pattern += place.filename().string();
    pattern += kTemporaryMark;
    pattern += "XXXXXX";
    for (;;) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        descriptor = mkostemp(name.data(), O_CLOEXEC);
        if (descriptor < 0) fail("cannot create a file beside", errno);
        writing = name.data();
        struct stat held{}, named{};
        // A file system without locks leaves it unlocked; no later run can lock it either, so none removes it.
        if (flock(descriptor, LOCK_EX) != 0 && !locksUnsupported(errno)) fail("cannot lock a file beside", errno);
        if (fstat(descriptor, &held) == 0 && lstat(writing.c_str(), &named) == 0 && sameFile(held, named)) return;
        close(descriptor);
        descriptor = -1;
    }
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
    if (inPlace) {
        // Devices such as /dev/null take no fsync; a write they failed shows at the close.
        const int closed = close(descriptor);
        descriptor = -1;
        if (closed != 0) fail("cannot write", errno);
        committed = true;
        return;
    }
    if (fsync(descriptor) != 0) fail("cannot write", errno);
    // Renamed while still locked, so no later run takes it for a leftover;
    // after the fsync every byte is on the disk, and the close only unlocks.
    if (std::rename(writing.c_str(), resolved.c_str()) != 0) fail("cannot put in place", errno);
    committed = true;
    close(descriptor);
    descriptor = -1;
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
