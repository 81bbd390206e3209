/*
 * Moves the working directory to the parent of the executable's folder when no resources folder is
 * found.
 */
#include "bench/resource_folder.h"

#include <SDL2/SDL.h>

#include <filesystem>

void enterResourceFolder() {
    if (std::filesystem::is_directory("resources")) return;
    char* base = SDL_GetBasePath();
    if (!base) return;
    // SDL's path ends in a separator, which the first parent_path() strips: /b/build/bench/
    // becomes /b/build/bench, then /b/build.
    const std::filesystem::path buildFolder = std::filesystem::path(base).parent_path().parent_path();
    SDL_free(base);
    std::error_code ignored;
    std::filesystem::current_path(buildFolder, ignored);
}
