// noise_overlay.h: A flickering film grain over the opening, 0 to 20 s.
// Every frame one of three grain pictures covers the window at a random
// offset, randomly mirrored, added with a random faint brightness.
#pragma once

#include "scenes/base/timeline_scene.h"

// One frame of grain: the six values drawn from the show's generator.
struct GrainFrame {
    float opacity;  // 0.04 .. 0.2 of the fade
    int picture;    // 0, 1 or 2: "noise1.jpg" .. "noise3.jpg"
    float v, u;     // offsets into the repeating picture
    bool flipV, flipH;
};
// Draws exactly six values, in this order: opacity, picture, v, u, flipV, flipH.
GrainFrame nextGrainFrame(float alpha);

class NoiseOverlay : public TimelineScene {
public:
    NoiseOverlay() : TimelineScene(envelopes::noiseOverlay) {}
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override;
    // The grain covers the whole window: no edges.
    bool drawsEdgesIntoWindow() const override { return false; }
    // The grain over the whole window: the bound picture, set to repeat, runs
    // over one full tile from (u, v).
    void drawNoiseQuad(bool flipH, bool flipV, float u, float v);
};
