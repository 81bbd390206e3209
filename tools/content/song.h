#pragma once

#include <string>

namespace content {

// "song1.xm": the show's music, composed and its instruments synthesised here.
// 160 BPM for the first 16 bars (0 to 24 s), then 115 BPM to the end (218 s);
// 24 s is a beat of both tempi, so the kicks land on the show's beat clocks.
void writeSong(const std::string& path);

}  // namespace content
