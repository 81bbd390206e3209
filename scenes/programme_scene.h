// programme_scene.h: The flat meadow with birds, rabbits, sparkles and the programme, 61.5 to 117.5 s.
#pragma once

#include "scenes/base/timeline_scene.h"

class ProgrammeScene : public TimelineScene {
public:
    ProgrammeScene() : TimelineScene(envelopes::programme) {}
    void render(float pos, float alpha) override;
};
