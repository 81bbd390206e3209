#pragma once

#include <string>

namespace content {

// A tileable 512 x 512 film grain: it repeats without seams in both
// directions. Each variant (0, 1, 2) has its own grain, dust and scratches.
void writeFilmGrain(const std::string& path, int variant);

}  // namespace content
