#include "engine/message_box_process.h"

namespace KORVANE_BRENVALIS {

// A page has no message box of its own: the page shows the show's failures
// (host/web/page.js), and a box would be the browser's, in its own process.
void beginMessageBox() {}
void endMessageBox() {}

}  // namespace KORVANE_BRENVALIS
