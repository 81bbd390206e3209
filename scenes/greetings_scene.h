// greetings_scene.h: The greeting lines waving in over the tunnel, 132 to 160 s.
#pragma once

#include "scenes/base/timeline_scene.h"

class GreetingsScene : public TimelineScene {
public:
    GreetingsScene() : TimelineScene(envelopes::greetings) {}
    void render(float pos, float alpha) override;
};
