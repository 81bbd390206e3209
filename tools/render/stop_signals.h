// stop_signals.h: Ctrl-C, `kill`, a closed terminal or a closed pipe stop a
// job between two frames.
//
// installStopSignals() catches SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE,
// which then only note themselves; the job asks stopSignal() once per frame
// and winds down (removing what it wrote) when it is not 0. SIGPIPE is a write
// to a pipe nobody reads any more (stderr piped into `head`): the write
// itself fails with EPIPE instead of killing the process, and the job stops
// like any other. SIGXFSZ is ignored, so a write past the file-size limit
// fails like a full disk instead of killing the process with the temporary
// file left behind. Install before SDL starts: SDL then keeps its own
// handlers out.
#pragma once

void installStopSignals();
// The signal that asked to stop, or 0.
int stopSignal();
// Its name as `kill -l` gives it with "SIG" before it: "SIGHUP".
const char* stopSignalName(int signal);
// The exit status of a process stopped by that signal: 128 + its number.
int stopStatus(int signal);
