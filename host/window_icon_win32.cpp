#include "host/window_icon.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <windows.h>

#include "engine/brenvalis.h"
#include "host/windows/resource_ids.h"

// The large icon for the task switcher, the small one, at the system's own
// size, for the title bar and the taskbar.
void giveShowWindowTheProgramIcon() {
    SDL_Window* window = KORVANE_BRENVALIS::brvGetWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const HICON largeIcon = LoadIconW(program, MAKEINTRESOURCEW(IDI_PROGRAM));
    const HANDLE smallIcon = LoadImageW(program, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    SendMessageW(info.info.win.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
    SendMessageW(info.info.win.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}
