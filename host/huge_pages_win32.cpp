#include "host/huge_pages.h"

// Windows hands out large pages only to accounts given the "Lock pages in
// memory" right, which a viewer's account does not have, and only to memory
// taken with VirtualAlloc(MEM_LARGE_PAGES), never to the C runtime's heap:
// the show keeps the system's ordinary pages.
void useHugePagesForLargeBlocks() {}
