#pragma once

#include <string>

namespace content {

// "font5.png": 1024 x 512, a 16 x 8 grid of 64-pixel cells whose first five
// rows hold the show's glyphs in the text writer's layout, bright letters
// with a dark outline and shadow, transparent elsewhere.
void writeFontSheet(const std::string& path);

}  // namespace content
