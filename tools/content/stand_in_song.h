#pragma once

#include <string>

namespace content {

// A short groove at the show's tempi: 160 BPM to 24 s, then 115 BPM past 214 s.
void writeStandInSong(const std::string& path);

}  // namespace content
