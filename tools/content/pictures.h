// pictures.h: every picture of the show but the font and the film grain.
#pragma once

#include <string>

namespace content {

// The sunny day: "sun.png", "tree1.png" .. "tree3.png", "part2.png",
// "bird_1.png" .. "bird_3.png", "rabbit.png", "rabbit_2.png", "cow.png", "cow2.png".
void writeMeadowSprites(const std::string& directory);

// Glows and stars: "part1.png", "part3.png", "part4.png" and "star1.png" ..
// "star8.png" (no star4).
void writeSparkleSprites(const std::string& directory);

// The night: "moon2.png", "cloud1.png", "cloud2.png" and the tall "quorvelman.jpg".
void writeNightPictures(const std::string& directory);

// Full-screen pictures: the chrome's environment "texture_04.jpg" and the
// credits' dusk landscape "iamalazybastard.jpg".
void writeBackdropPictures(const std::string& directory);

}  // namespace content
