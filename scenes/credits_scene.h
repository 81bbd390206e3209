// credits_scene.h: The credits over particle clouds and the dusk picture, 160 to 190 s.
#pragma once

#include "scenes/base/timeline_scene.h"

class CreditsScene : public TimelineScene {
public:
    CreditsScene() : TimelineScene(envelopes::credits) {}
    void render(float pos, float alpha) override;
};
