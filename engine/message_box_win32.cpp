#include <windows.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdio>
#include <string>

#include "engine/brenvalis.h"

namespace KORVANE_BRENVALIS {

namespace {

std::wstring widened(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide;
}

// The show's window owns the box once there is one, so the box stays in front of it.
HWND ownerWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = brvGetWindow();
    return window && SDL_GetWindowWMInfo(window, &info) ? info.info.win.window : nullptr;
}

}  // namespace

// Windows' own MessageBox, part of the show's process; it needs no video
// system, so it shows before the window exists too. Should it fail, the text
// goes to stderr.
void brvShowMessageBox(const char* text, const char* caption) {
    const int answer = MessageBoxW(ownerWindow(), widened(text).c_str(), widened(caption).c_str(),
                                   MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    if (answer == 0) std::fprintf(stderr, "%s: %s\n", caption, text);
}

}  // namespace KORVANE_BRENVALIS
