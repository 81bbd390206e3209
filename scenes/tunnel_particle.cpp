/*
 * Respawns, advances and shapes a single particle whose remaining life drives its rotation and
 * opacity. A step either replaces the particle or moves it; the corner and opacity functions only
 * read the result, so a respawn must have filled the record first.
 */
#include "scenes/tunnel_particle.h"

#include <cmath>

#include "toolkit/random.h"

using KORVANE_BRENVALIS::Matrix;
using KORVANE_BRENVALIS::Vector3;

namespace {
constexpr float kPi = 3.141592f;
constexpr float kTwoPi = 6.283184f;
constexpr float kLifePerStep = 0.001f;
// Past this the particle is behind the viewer (who stands at z = 6).
constexpr float kFarthestZ = 7.0f;
}  // namespace

// The order of the draws is part of the show: every later layout depends on it.
void TunnelParticle::respawn() {
    const float radius = randomRange(0.1f, 2.5f);
    const float around = randomRange(0.0f, kTwoPi);
    const float z = randomRange(-6.0f, 0.0f);
    position = Vector3(std::cos(around), std::sin(around), 0.0f) * radius + Vector3(0.0f, 0.0f, z);
    brightness = randomRange(0.6f, 0.9f);
    const float r = random01();
    // Squaring favours small values: r = 0.5 gives 0.0575, against nearly 0.17 at the top.
    size = r * r * 0.15f + 0.02f;  // mostly small
    startAngle = randomRange(-0.5f, 0.5f);
    const float turn = randomInt() % 2 == 0 ? 1.0f : -1.0f;
    endAngle = randomRange(0.4f, 0.7f) * turn + startAngle;
    speed = randomRange(0.02f, 0.04f);
    life = randomRange(0.1f, 0.2f);
    initialLife = life;
}

bool TunnelParticle::step(float pos) {
    life -= kLifePerStep;
    // Tested before the move, so a particle that crosses the limit now is reborn in the next step.
    if (life < 0.0f || position.z > kFarthestZ) {
        respawn();
        return true;
    }
    position.z += tunnelSpeedUp(pos) * speed;
    return false;
}

float TunnelParticle::lifeArc() const { return std::sin(life / initialLife * kPi); }

void TunnelParticle::corners(const Vector3& right, const Vector3& up, Vector3 out[4]) const {
    Matrix turn;
    turn.makeRotation(0.0f, 0.0f, startAngle + (endAngle - startAngle) * lifeArc());
    const Vector3 r = right * size, u = up * size;
    // Offsets are turned before the position is added, so the quad spins about its own centre.
    out[0] = position + (Vector3() - r - u) * turn;
    out[1] = position + (r - u) * turn;
    out[2] = position + (r + u) * turn;
    out[3] = position + (u - r) * turn;
}

// A sixth into the life the arc is 0.5 and sin(pi/2) peaks; at mid-life the arc is 1 and the
// result is near 0.
float TunnelParticle::twinkle(float alpha) const { return std::sin(lifeArc() * kPi) * brightness * alpha; }

float tunnelSpeedUp(float pos) { return 2.0f * pos + 1.0f; }
