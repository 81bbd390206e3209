// path_emitter.h: a cloud of particles born along a random curve in space.
//
// What it is for: the credits' particle clouds. Each emitter owns a curve
// through 15 random points inside a ball of radius 4, re-spaced by length;
// while the scene position lies in its emission window it gives birth to
// particles at random places on the curve, which drift off, swell, shrink
// and die. The particles are drawn as quads facing the viewer.
//
// Call order:
//   PathEmitter emitter(emitStart, "star1.png");   (draws from the show's generator)
//   per 16 ms step:  emitter.step(pos);            (births draw from it too)
//   per frame:       emitter.drawParticles(alpha); (inside the caller's transform)
//
// The simulation (construction, step, writeQuads) is pure and allocates only
// at construction; drawParticles is the one GL entry, and it looks the
// picture up by name when it draws, so the cloud can be stepped without a
// context. Positions are in the emitter's own frame.
//
// What it does not do: keep time. It advances only when step() is called, so
// seeking backwards does not bring particles back.
#pragma once

#include <vector>

#include "engine/vector_math.h"
#include "geometry/catmull_rom_path.h"

struct PathParticle {
    bool alive = false;
    KORVANE_BRENVALIS::Vector3 position;
    KORVANE_BRENVALIS::Vector3 velocity;  // displacement per step
    float size = 0.0f;                    // largest half-width of the quad
    float life = 0.0f;                    // falls by 0.001 per step
    float initialLife = 0.0f;
    float brightness = 0.0f;  // factor on the scene's alpha
};

// One corner of a particle quad, laid out for client-side vertex arrays.
struct ParticleVertex {
    float s, t;
    float r, g, b, a;
    float x, y, z;
};

class PathEmitter {
public:
    using Vector3 = KORVANE_BRENVALIS::Vector3;

    static constexpr int particleCount = 2000;
    static constexpr int birthsPerStep = 50;
    static constexpr int maxVertices = particleCount * 4;

    float emitStart;
    float emitEnd;
    int nextIndex = 0;  // slot where the next birth is tried
    int livingAfterStep = 0;  // particles alive as the last step left them; whoever brings
                              // a slot to life outside step() counts it here
    CatmullRomPath path;
    std::vector<PathParticle> particles;  // particleCount slots, allocated once
    Vector3 spinAxis;                     // unit vector the scene spins the cloud about
    float spinRate;                       // degrees per unit of scene position
    const char* textureName;

    // Draws, in order: the spin axis (2), the spin rate, the window's length,
    // then 15 curve points (3 each).
    PathEmitter(float emitStart, const char* textureName);

    // One fixed step: the living particles age and move, then, inside the
    // emission window, up to 50 births are tried from nextIndex on.
    void step(float pos);
    // Writes 4 corners per living particle, in slot order, into `out` (room
    // for maxVertices); returns the number written.
    int writeQuads(const Vector3& right, const Vector3& up, float alpha, ParticleVertex* out) const;
    // The last of those quads alone (0 when none lives).
    int writeLastQuad(const Vector3& right, const Vector3& up, float alpha, ParticleVertex* out) const;
    // Draws the living particles with the scene's fade, blended over the picture.
    void drawParticles(float alpha) const;

private:
    void ageTheLiving();
    void giveBirth(PathParticle& particle) const;
};
