// output_file.h: files that appear whole or not at all.
//
// A PendingFile is written under a temporary name beside its target (same
// directory, so the rename cannot cross file systems) and renamed onto the
// target only by commit(), after every write, the flush to disk and the close
// succeeded. Destroying it uncommitted removes the temporary file: a failed or
// interrupted job leaves nothing behind. An existing target that is not a
// regular file (a device such as /dev/null or /dev/full, a FIFO) is written in
// place, since renaming onto it would replace the device itself. A file that
// replaces another keeps its permissions and, where allowed, its owner.
//
// Every fault is thrown as OutputError naming the target and the reason.
// checkOutputPath says before any work whether a path can be a target at all.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class TargetKind { file, directory };

// Why `path` cannot be written as a file, or as a directory for numbered
// files (which may be created when its parent exists); empty when it can.
// allowDevice lets an existing non-regular file pass as a file target.
std::string checkOutputPath(const std::string& path, TargetKind kind, bool allowDevice);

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
    [[noreturn]] void fail(const char* what, int error);
    void removeTemporary();

    std::string target;
    std::string writing;
    int descriptor = -1;
    bool inPlace = false;
    bool committed = false;
};
