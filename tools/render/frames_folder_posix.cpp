#include "tools/render/frame_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/render/output_file.h"

FramesFolder::FramesFolder(std::string path)
    : directory(std::move(path)), lockPath((std::filesystem::path(directory) / ".quorvel-render.lock").string()) {
    std::error_code error;
    created = std::filesystem::create_directory(directory, error);
    if (error) throw OutputError("cannot create the directory " + directory + ": " + error.message());
    try {
        lock();
    } catch (...) {
        if (created) rmdir(directory.c_str());
        throw;
    }
}

FramesFolder::~FramesFolder() {
    // Unlinked while still held, so no run can lock the file on its way out.
    unlink(lockPath.c_str());
    close(lockDescriptor);
    if (created) rmdir(directory.c_str());
}

// The lock file of a run that has just ended may be unlinked between our open
// and our lock; the lock then holds a file no one else sees, so we take the
// one now in its place.
void FramesFolder::lock() {
    for (;;) {
        lockDescriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (lockDescriptor < 0) throw OutputError("cannot create " + lockPath + ": " + std::strerror(errno));
        if (flock(lockDescriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            // A file system without locks: the run goes on unguarded, as it did before there was a lock.
            if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL) return;
            close(lockDescriptor);
            if (error == EWOULDBLOCK)
                throw OutputError(directory + " is being written by another quorvel-render, which holds " + lockPath);
            throw OutputError("cannot lock " + lockPath + ": " + std::strerror(error));
        }
        struct stat held{}, named{};
        if (fstat(lockDescriptor, &held) == 0 && stat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return;
        close(lockDescriptor);
    }
}
