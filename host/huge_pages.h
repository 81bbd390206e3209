// huge_pages.h: the process's large blocks of memory in huge pages, where
// the system offers them.
//
// What it is for: start-up fills tens of megabytes of fresh memory (the
// software renderer clears every texture and render target it makes). In
// 4 KB pages that is thousands of page faults, which on a virtual machine
// cost more than the filling itself: about a quarter of the time from "Show"
// to the first frame. Transparent huge pages come only to memory advised for
// them (MADV_HUGEPAGE) on most systems, and glibc advises its own only when
// its tunable glibc.malloc.hugetlb was set before the program started.
// Starting the program again with it costs a second loading of every
// library before the setup dialog can appear, so instead malloc is told to
// serve large blocks from its heap as well, the heap is grown once by a
// reserve of address space (no memory is used until it is written), and the
// reserve is advised for huge pages.
//
// Call: useHugePagesForLargeBlocks() first thing in main(), before any
// thread exists. It changes nothing when the user set glibc's hugetlb
// tunable (also to 0), or where malloc is not glibc's heap (valgrind,
// AddressSanitizer): the heap then does not grow.
//
// What it does not do: blocks beyond the reserve come in ordinary pages, and
// the heap gives back no memory to the system: the show's memory stays at
// its peak until it ends.
#pragma once

void useHugePagesForLargeBlocks();
