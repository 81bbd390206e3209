// particle_tunnel_scene.h: Sprites streaming out of a tube, 131 to 160 s.
#pragma once

#include "scenes/base/timeline_scene.h"

class ParticleTunnelScene : public TimelineScene {
public:
    ParticleTunnelScene() : TimelineScene(envelopes::particleTunnel) {}
    void render(float pos, float alpha) override;
};
