// show_frame.h: the part of a frame both the window and the offline
// renderer draw: the background from the music, then every active scene.
// The caller has updated the clock before and presents the frame after; the
// window then holds the whole picture, resolved, ready to be read or swapped.
#pragma once

// The show ends once its position has passed this; the last scene fades to
// black before it, and a frame past it is black as well.
constexpr int kShowEndMs = 214000;

void drawShowFrame();

// The same frame with nothing sent to be drawn: each scene runs exactly as
// in drawShowFrame, so its state, the beat clocks, the random stream and the
// drawing state the next frame starts from move on as they would, but the
// drawing layer drops every vertex, clear and copy, so the frame costs the
// scenes' own arithmetic and hardly any of the driver's work, and is never
// multisampled. The offline renderer replays the show from its start this
// way up to the first frame it captures. Nothing is drawn, so the bars are
// left as they were.
void stepShowFrame();
