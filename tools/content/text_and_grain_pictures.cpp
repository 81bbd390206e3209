/*
 * Writes the font sheet and three film grain pictures into one directory, giving each grain a
 * different number.
 */
#include "tools/content/text_and_grain_pictures.h"

#include "tools/content/film_grain.h"
#include "tools/content/font_sheet.h"

namespace content {

void writeTextAndGrainPictures(const std::string& dir) {
    writeFontSheet(dir + "/font5.png");
    writeFilmGrain(dir + "/noise1.jpg", 0);
    writeFilmGrain(dir + "/noise2.jpg", 1);
    writeFilmGrain(dir + "/noise3.jpg", 2);
}

}  // namespace content
