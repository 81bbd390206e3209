// show_frame.h: the part of a frame both the window and the offline
// renderer draw: the background from the music, then every active scene.
// The caller has updated the clock before and presents the frame after.
#pragma once

void drawShowFrame();
