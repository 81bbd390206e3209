// noise_overlay.h: A flickering film grain over the opening, 0 to 20 s.
#pragma once

#include "host/timeline_scene.h"

class NoiseOverlay : public TimelineScene {
public:
    NoiseOverlay() : TimelineScene(envelopes::noiseOverlay) {}
    void render(float pos, float alpha) override;
};
