#include "host/driver_warmup.h"

#include <windows.h>

namespace {

// The system's OpenGL library, loaded while the dialog is open; the vendor's
// driver behind it loads only with the first context, on the window's turn.
// Never freed: the window's own load takes this copy.
void loadOpenGlLibrary() { LoadLibraryW(L"opengl32.dll"); }

}  // namespace

// Windows has no Mesa driver file to look for.
std::string mesaDriverPath() { return ""; }

void GraphicsDriverWarmUp::start() {
    if (!loader.joinable()) loader = std::thread(loadOpenGlLibrary);
}

void GraphicsDriverWarmUp::finish() {
    if (loader.joinable()) loader.join();
}
