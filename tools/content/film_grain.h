#pragma once

#include <string>

namespace content {

// A tileable 512 x 384 film grain: it repeats without seams in both
// directions, and one tile covers the 4:3 screen, so grain and dust are round
// on screen. Each variant (0, 1, 2) has its own grain, dust and scratches.
void writeFilmGrain(const std::string& path, int variant);

}  // namespace content
