#include "host/window_icon.h"

// The page's tab shows the page's own icon; a canvas has none.
void giveShowWindowTheProgramIcon() {}
