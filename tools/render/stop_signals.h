// stop_signals.h: Ctrl-C and `kill` stop a job between two frames.
//
// installStopSignals() catches SIGINT and SIGTERM, which then only note
// themselves; the job asks stopSignal() once per frame and winds down
// (removing what it wrote) when it is not 0. It also ignores SIGXFSZ, so a
// write past the file-size limit fails like a full disk instead of killing
// the process with the temporary file left behind. Install before SDL starts:
// SDL then keeps its own handlers out.
#pragma once

void installStopSignals();
// The signal that asked to stop (SIGINT or SIGTERM), or 0.
int stopSignal();
// The exit status of a process stopped by that signal: 128 + its number.
int stopStatus(int signal);
