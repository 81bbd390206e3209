// frame_files.h: the numbered PNGs of --frames, frame_000000.png and on.
//
// A directory that already holds such frames is refused unless the user
// asks for them to be replaced: a run must never leave a directory that
// mixes two runs, nor delete what it did not write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string frameFileName(int64_t frame);
// The names of the frames in `directory` (not hidden files, not other names),
// sorted; empty when it does not exist.
std::vector<std::string> frameFilesIn(const std::string& directory);
