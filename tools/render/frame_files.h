// frame_files.h: the numbered PNGs of --frames, frame_000000.png and on, and
// the directory that holds them.
//
// A directory that already holds such frames is refused unless the user
// asks for them to be replaced: a run must never leave a directory that
// mixes two runs, nor delete what it did not write. FramesFolder makes the
// directory when it is missing (its parent must exist) and holds a lock in
// it, ".quorvel-render.lock", while the run lasts: a second run into the same
// directory is refused, naming the lock, before it starts. The kernel drops
// the lock of a killed run, so a stale lock file never blocks anyone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string frameFileName(int64_t frame);
// The names of the frames in `directory` (not hidden files, not other names),
// sorted; empty when it does not exist.
std::vector<std::string> frameFilesIn(const std::string& directory);

class FramesFolder {
public:
    // Throws OutputError when the directory cannot be made or another run holds it.
    explicit FramesFolder(std::string directory);
    // Drops the lock and its file, and the directory too when this run made it
    // and left nothing in it (a stopped run removes its frames first).
    ~FramesFolder();
    FramesFolder(const FramesFolder&) = delete;
    FramesFolder& operator=(const FramesFolder&) = delete;

private:
    void lock();

    std::string directory;
    std::string lockPath;
    int lockDescriptor = -1;
    bool created = false;
};
