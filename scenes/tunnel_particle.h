// tunnel_particle.h: one sprite of the tunnel: its birth, its flight and its quad.
//
// Pure: no GL. A particle is born somewhere in a wide tube around the z axis
// (radius 0.1 to 2.5, z from -6 to 0) and flies along +z, one step per 16 ms
// of show time; it is reborn in the same step when its life runs out or it
// has passed z = 7. Birth takes ten draws from the show's random generator,
// in a fixed order, so the whole field follows from the generator's state.
//
// Its quad turns from startAngle to endAngle and back over its life, and its
// brightness twinkles twice: dark at birth, mid-life and death.
#pragma once

#include "engine/vector_math.h"

struct TunnelParticle {
    KORVANE_BRENVALIS::Vector3 position;
    float speed;        // advance along +z per step, before the scene's speed-up
    float startAngle;   // turn of the quad at birth and death, radians
    float endAngle;     // turn of the quad at mid-life
    float size;         // half-width of the quad
    float brightness;   // factor on the scene's alpha
    float life;         // remaining; falls by 0.001 per step
    float initialLife;  // life at birth, 0.1 to 0.2

    void respawn();
    // One 16 ms step at scene position pos; true when the particle was reborn
    // instead of moving.
    bool step(float pos);
    // 0 at birth, 1 at mid-life, 0 at death.
    float lifeArc() const;
    // The quad's corners facing the viewer (right and up are the camera's axes
    // in model space), turned by the particle's present angle, in the order
    // bottom-left, bottom-right, top-right, top-left.
    void corners(const KORVANE_BRENVALIS::Vector3& right, const KORVANE_BRENVALIS::Vector3& up,
                 KORVANE_BRENVALIS::Vector3 out[4]) const;
    // Opacity for the scene's alpha: brightest at a sixth and five sixths of the life.
    float twinkle(float alpha) const;
};

// The flight runs faster as the scene goes on: 1x at its start, 3x at its end.
float tunnelSpeedUp(float pos);
