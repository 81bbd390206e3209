// particle_tunnel_scene.h: Sprites streaming out of a tube, 131 to 160 s.
// 700 sparkles fly towards the viewer in front of a sky that is blue at the
// top and bottom and white across the middle; each twinkles twice and turns
// a little in its short life, the flight speeds up to three times over the
// scene and the whole field tilts slowly. The greetings are drawn over it.
#pragma once

#include <vector>

#include "scenes/base/timeline_scene.h"
#include "scenes/tunnel_particle.h"
#include "toolkit/interval_timer.h"

class ParticleTunnelScene : public TimelineScene {
public:
    // Births every particle: 7000 draws from the show's random generator,
    // going on from wherever the scenes constructed before left it.
    ParticleTunnelScene();
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override;

    void respawnParticle(int i);
    const std::vector<TunnelParticle>& particleField() const { return particles; }

    const int particleCount = 700;

private:
    // The simulation half: steps of 16 ms of show time, a bounded burst per frame.
    void stepFlight(float pos);
    // The drawing half: reads the particles, changes no show state.
    void drawSky(float pos, float alpha) const;
    void drawSprites(float pos, float alpha) const;

    std::vector<TunnelParticle> particles;
    IntervalTimer stepTimer{16, 10};
};
