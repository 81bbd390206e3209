// message_box_process.h: the message box's process, tied to the show's.
//
// Under X, SDL shows a message box from a child process of its own and waits
// for it. The show's SIGINT, SIGTERM and SIGHUP become quit events, which
// nobody reads while the box is up, so they were lost; and a show killed
// outright left its box on screen in a process of its own.
//
// Call order: beginMessageBox right before the box, endMessageBox right after.
// In between, those three signals end the show at once, as they end any
// program, and a child process forked meanwhile (the box's) ends with the
// show however it ends.
//
// What it does not do: Windows has no such process; its box
// (message_box_win32.cpp) is part of the show's own, and does not call these.
#pragma once

namespace KORVANE_BRENVALIS {

void beginMessageBox();
void endMessageBox();

}  // namespace KORVANE_BRENVALIS
