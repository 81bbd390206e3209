// greetings_scene.h: The greeting lines waving in over the tunnel, 132 to 160 s.
// A heading, a row of stars and eleven lines of group names type in one
// line every two seconds, the letters riding a slow wave; the block stands
// until it fades in the scene's last 280 ms. Drawn over the sprite tunnel.
#pragma once

#include "scenes/base/timeline_scene.h"

constexpr int kGreetingLineCount = 13;

// The heading, 24 stars, then eleven lines of three or four group names.
extern const char* const greetingLines[kGreetingLineCount];

// Where line i stands and when it types in: while pos runs from `from` to
// `to` (about 2.15 s each, the lines overlapping a little); its top-left at
// x 0.055 and `y` in text space.
struct GreetingLineSlot {
    float from;
    float to;
    float y;
};
GreetingLineSlot greetingLineSlot(int line);

class GreetingsScene : public TimelineScene {
public:
    GreetingsScene() : TimelineScene(envelopes::greetings) {}
    // Stateless: every frame follows from pos and alpha, so seeking retypes the block.
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override { return {}; }
};
