#pragma once

#include <string>

namespace content {

// Simple placeholder pictures for every image name the show looks up.
void writeStandInPictures(const std::string& directory);

}  // namespace content
