// teaser_text_scene.h: Three teaser lines typing in on white, 20 to 33.5 s.
#pragma once

#include "host/timeline_scene.h"

class TeaserTextScene : public TimelineScene {
public:
    TeaserTextScene() : TimelineScene(envelopes::teaserText) {}
    void render(float pos, float alpha) override;
};
