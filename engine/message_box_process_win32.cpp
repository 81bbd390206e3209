// Windows: the message box belongs to the show's own process.
#include "engine/message_box_process.h"

namespace KORVANE_BRENVALIS {

void beginMessageBox() {}
void endMessageBox() {}

}  // namespace KORVANE_BRENVALIS
