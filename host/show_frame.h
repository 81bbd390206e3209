// show_frame.h: the part of a frame both the window and the offline
// renderer draw: the background from the music, then every active scene.
// The caller has updated the clock before and presents the frame after; the
// window then holds the whole picture, resolved, ready to be read or swapped.
#pragma once

// The show ends once its position has passed this; the last scene fades to
// black before it, and a frame past it is black as well.
constexpr int kShowEndMs = 214000;

void drawShowFrame();
