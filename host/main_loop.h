// main_loop.h: the interactive show. Events first, every one waiting; a frame
// whenever none is. Escape quits, Left/Right held scrub by a second per
// frame, closing the window quits, and the show ends after 214 s.
//
// runMainLoop() plays the turns until the show is over. Where the browser
// owns the loop, it calls playMainLoopTurn() once a frame instead, until that
// returns false: the show is over and the turn drew nothing.
#pragma once

void runMainLoop();
bool playMainLoopTurn();
