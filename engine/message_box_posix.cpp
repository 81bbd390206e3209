#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/brenvalis.h"
#include "engine/message_box_process.h"

namespace KORVANE_BRENVALIS {

// SDL's box, over the show's window (in a web page, the browser's own); without a
// display, the text goes to stderr.
void brvShowMessageBox(const char* text, const char* caption) {
    beginMessageBox();
    const bool shown = SDL_WasInit(SDL_INIT_VIDEO) &&
                       SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, brvGetWindow()) == 0;
    endMessageBox();
    if (!shown) std::fprintf(stderr, "%s: %s\n", caption, text);
}

}  // namespace KORVANE_BRENVALIS
