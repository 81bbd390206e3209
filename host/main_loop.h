// main_loop.h: the interactive show. Events first, one at a time; a frame
// whenever none is waiting. Escape quits, Left/Right held scrub by a second
// per frame, closing the window quits, and the show ends after 214 s.
#pragma once

void runMainLoop();
