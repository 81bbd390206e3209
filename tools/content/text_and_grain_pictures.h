#pragma once

#include <string>

namespace content {

// The bitmap font "font5.png" and the film grains "noise1.jpg" .. "noise3.jpg".
void writeTextAndGrainPictures(const std::string& directory);

}  // namespace content
