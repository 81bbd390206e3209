// metaball_scene.h: Chrome metaballs inside a turning cube of glowing grid lines, 0 to 20 s.
#pragma once

#include "host/timeline_scene.h"

class MetaballScene : public TimelineScene {
public:
    MetaballScene() : TimelineScene(envelopes::metaballs) {}
    void render(float pos, float alpha) override;
};
