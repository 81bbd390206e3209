/*
 * Holds the one driver table and fills each entry by name, carrying on past a miss so that the
 * first missing name is reported.
 */
#include "draw/driver_table.h"

#include <SDL2/SDL_video.h>

DlDriverTable dlgl;

const char* dlLoadDriverTable() {
    const char* missing = nullptr;
#define DL_FETCH_ENTRY_POINT(result, name, parameters)                                  \
    dlgl.name = reinterpret_cast<decltype(dlgl.name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!dlgl.name && !missing) missing = "gl" #name;
    DL_DRIVER_ENTRY_POINTS(DL_FETCH_ENTRY_POINT)
#undef DL_FETCH_ENTRY_POINT
    return missing;
}
