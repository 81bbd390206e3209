// huge_pages.h: the process's large blocks of memory in huge pages, where
// the system offers them.
//
// What it is for: start-up fills tens of megabytes of fresh memory (the
// software renderer clears every texture and render target it makes). In
// 4 KB pages that is thousands of page faults, which on a virtual machine
// cost more than the filling itself: about half of the time from "Show" to
// the first frame. glibc maps large blocks in 2 MB pages when its tunable
// glibc.malloc.hugetlb is 1, but it reads tunables only as a program starts,
// so main() starts the program again with the tunable set.
//
// Call: relaunchWithHugePages(argv) first thing in main(), before any thread
// or window exists. It returns, and the program goes on as it is, when the
// tunable is already set (also to 0 by the user), under valgrind, or when the
// relaunch fails.
#pragma once

void relaunchWithHugePages(char** argv);
