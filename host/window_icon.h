// window_icon.h: the program icon on the show's window, in each platform's
// own way: the embedded pixels on Linux (window_icon_linux.cpp), icon
// resource 113 of the program on Windows (window_icon_win32.cpp).
#pragma once

// Call once the engine has made its window; without a window it does nothing.
void giveShowWindowTheProgramIcon();
