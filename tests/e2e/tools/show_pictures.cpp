// show_pictures prints the name of every picture the show draws, one a line,
// as the scenes themselves give them: the resource tests go through this list.
#include <cstdio>

#include "host/show_lifecycle.h"

int main() {
    for (const std::string& name : showPictureNames()) std::printf("%s\n", name.c_str());
    return 0;
}
