// quorvel: the Quorvel Invitation show.
#include "engine/brenvalis.h"
#include "host/display_settings.h"
#include "host/driver_warmup.h"
#include "host/huge_pages.h"
#include "host/main_loop.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

int main() {
    useHugePagesForLargeBlocks();
    // Declared outside the try block, so its destructor, which joins the loading thread, runs
    // after shutdownShow() even when a text was thrown.
    GraphicsDriverWarmUp driverWarmUp;
    int status = 0;
    DisplaySettings settings;
    try {
        clearColour = Vector3(1.0f, 1.0f, 1.0f);
        brvSetLogging(0);
        settings.resetDefaults();
        // The driver loads and the pictures decode while the viewer reads the dialog.
        const auto whileReading = [&driverWarmUp] {
            driverWarmUp.start();
            startDecodingPicturesEarly();
        };
        // Without a dialog accepted() stays false, so the show is skipped with status 1; "No Show"
        // skips it too but leaves status 0.
        if (!settings.runDialog(whileReading)) status = 1;
        if (settings.accepted()) {
            startShow(settings);
            runMainLoop();
        }
    } catch (const char* text) {
        reportEngineFailure(text);
        status = 1;
    }
    // Also reached after a cancelled dialog or a throw from startShow().
    shutdownShow();
    return status;
}
