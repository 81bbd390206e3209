// output_file.h: files that appear whole or not at all.
//
// A PendingFile is written under a temporary name beside its target (same
// directory, so the rename cannot cross file systems), ".NAME.quorvel-XXXXXX",
// and renamed onto the target only by commit(), after every write and the
// flush to disk succeeded. Destroying it uncommitted removes the temporary
// file: a failed or interrupted job leaves nothing behind. The temporary is
// locked (flock) while it is written, so one left by a killed run is known by
// its lock being free: removeAbandonedTemporaries clears those, never a live
// run's. An existing character device (/dev/null, /dev/full) is written in
// place, since renaming onto it would replace the device itself. A file that
// replaces another keeps its permissions and, where allowed, its owner. A
// symbolic link is followed, but not where the kernel's protected-symlinks
// rule would refuse it (another user's link in a sticky world-writable
// directory such as /tmp).
//
// Every fault is thrown as OutputError naming the target and the reason.
// checkOutputPath says before any work whether a path can be a target at all,
// refusing what `cp` would: a read-only file, another user's file in a sticky
// directory, and anything but a regular file (or, where allowed, a device).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class TargetKind { file, directory };

// Why `path` cannot be written as a file, or as a directory for numbered
// files (which may be created when its parent exists); empty when it can.
// allowDevice lets an existing character device pass as a file target.
std::string checkOutputPath(const std::string& path, TargetKind kind, bool allowDevice);

// Removes the temporaries in `directory` whose writer is gone (killed before
// it could clean up); returns their paths.
std::vector<std::string> removeAbandonedTemporaries(const std::string& directory);

class PendingFile {
public:
    explicit PendingFile(std::string target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Where the bytes go until commit(): the temporary file, or the device.
    const std::string& writingPath() const { return writing; }
    const std::string& targetPath() const { return target; }
    void write(const void* bytes, size_t size);
    void commit();

private:
    void openDevice();
    void createTemporary();
    [[noreturn]] void fail(const char* what, int error);
    void removeTemporary();

    std::string target;
    std::string resolved;  // the target, its symbolic link followed
    std::string writing;
    int descriptor = -1;
    bool inPlace = false;
    bool committed = false;
};
