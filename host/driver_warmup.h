// driver_warmup.h: the graphics driver loaded while the setup dialog is open.
//
// What it is for: most of the time a window takes to open is the loading of
// Mesa's driver library, tens of megabytes to map and relocate (about 90 ms
// on this kind of machine, the same for every Mesa driver: they are one
// library under many names). Loaded on a thread while the viewer reads the
// dialog, it is already in memory when the window asks for it. The loading
// starts once the dialog is on screen: started earlier, it competes with
// drawing the dialog and delays it. GTK 3 under X loads the same library
// itself while it opens the dialog (it asks the driver for its visuals);
// there the thread finds it loaded and ends at once.
//
// Call order: construct -> start() once the dialog has been drawn (a thread
// starts loading) -> destroy, or finish(), when the show ends or is cancelled
// (waits for the thread, if one was started). The library stays loaded for
// the rest of the process. Nothing
// happens where no Mesa driver is found; a load that fails is no error, the
// window then loads its own driver as it always would.
#pragma once

#include <string>
#include <thread>

class GraphicsDriverWarmUp {
public:
    GraphicsDriverWarmUp() = default;
    ~GraphicsDriverWarmUp() { finish(); }
    GraphicsDriverWarmUp(const GraphicsDriverWarmUp&) = delete;
    GraphicsDriverWarmUp& operator=(const GraphicsDriverWarmUp&) = delete;

    void start();
    void finish();

private:
    std::thread loader;
};

// Where Mesa's driver library is: the first folder of LIBGL_DRIVERS_PATH that
// has it, else the "dri" folder beside the OpenGL library; "" when none has it.
std::string mesaDriverPath();
