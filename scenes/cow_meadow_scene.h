// cow_meadow_scene.h: The cow meadow with rainbow ribbons and the welcome, 116 to 131.8 s.
#pragma once

#include "scenes/base/timeline_scene.h"

class CowMeadowScene : public TimelineScene {
public:
    CowMeadowScene() : TimelineScene(envelopes::cowMeadow) {}
    void render(float pos, float alpha) override;
};
