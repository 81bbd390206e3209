// quorvel-content: writes every picture and the music module of the show.
// Usage: quorvel-content OUTPUT_DIRECTORY
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "tools/content/pictures.h"
#include "tools/content/song.h"
#include "tools/content/text_and_grain_pictures.h"

// Exit status 2 means the argument count was wrong and nothing was written; 1 means that creating
// the directory or one of the writers threw.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel-content OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    try {
        // The directory, parents included, has to exist before the writers run, since they are
        // handed only paths.
        std::filesystem::create_directories(directory);
        content::writeMeadowSprites(directory);
        content::writeSparkleSprites(directory);
        content::writeNightPictures(directory);
        content::writeBackdropPictures(directory);
        content::writeTextAndGrainPictures(directory);
        content::writeSong(directory + "/song1.xm");
    } catch (const std::exception& failure) {
        // Files written before the failure stay in the directory.
        std::fprintf(stderr, "quorvel-content: %s\n", failure.what());
        return 1;
    }
    return 0;
}
