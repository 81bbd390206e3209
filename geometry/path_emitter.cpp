#include "geometry/path_emitter.h"

#include <cmath>

#include "toolkit/random.h"
#include "toolkit/shaping.h"

using KORVANE_BRENVALIS::Vector3;

namespace {
// Slightly below pi, so the sine in writeQuads stays just above 0 at full life.
constexpr float kPi = 3.141592f;
constexpr float kCurveRadius = 4.0f;
constexpr int kCurvePoints = 15;
constexpr float kAgePerStep = 0.001f;
constexpr float kDriftX = 0.005f;
}  // namespace

PathEmitter::PathEmitter(float emitStart, const char* textureName)
    : emitStart(emitStart), particles(particleCount), textureName(textureName) {
    spinAxis = randomDirection();
    spinRate = randomRange(300.0f, 500.0f);
    emitEnd = emitStart + randomRange(0.1f, 0.2f);

    // The power 0.2 pushes most points out towards the sphere.
    path.clear();
    for (int i = 0; i < kCurvePoints; ++i) {
        // Drawn in its own statement to fix its place before the direction's draws; r = 0.5 gives
        // a radius of about 3.48.
        const float r = random01();
        path.addPoint(randomDirection() * kCurveRadius * std::pow(r, 0.2f));
    }
    path.build();
    path.resample(0, 1000);
}

void PathEmitter::giveBirth(PathParticle& particle) const {
    particle.position = path.evaluate(random01());
    const float k = std::pow(random01(), 0.5f);
    particle.velocity = randomDirection() * 0.007f * k;
    particle.life = randomRange(0.01f, 0.07f);
    particle.initialLife = particle.life;
    particle.size = randomRange(0.05f, 0.1f);
    particle.brightness = randomRange(0.4f, 0.7f);
    particle.alive = true;
}

void PathEmitter::step(float pos) {
    ageTheLiving();

    const float e = linearRamp(pos, emitStart, emitEnd);
    if (e < 0.0001f || e >= 0.9999f) return;
    // Slots still alive are skipped, yet the cursor moves on past them.
    for (int attempt = 0; attempt < birthsPerStep; ++attempt) {
        PathParticle& particle = particles[nextIndex];
        if (!particle.alive) {
            giveBirth(particle);
            ++livingAfterStep;
        }
        nextIndex = (nextIndex + 1) % particleCount;
    }
}

// A particle dies in the step its life first drops below 0, and does not
// move in it. A cloud before or long after its window is all dead slots,
// which the count spares looking through; past the last of the living the
// rest are dead too.
void PathEmitter::ageTheLiving() {
    int unvisited = livingAfterStep;
    livingAfterStep = 0;
    for (auto particle = particles.begin(); unvisited > 0 && particle != particles.end(); ++particle) {
        if (!particle->alive) continue;
        --unvisited;
        particle->life -= kAgePerStep;
        if (particle->life < 0.0f) {
            particle->alive = false;
        } else {
            particle->position += particle->velocity;
            particle->position.x += kDriftX;
            ++livingAfterStep;
        }
    }
}

namespace {
// 0 at birth, largest at half life, 0 at death.
void writeQuad(const PathParticle& particle, const Vector3& right, const Vector3& up, float alpha,
               ParticleVertex* out) {
    const float h = std::sin(particle.life / particle.initialLife * kPi) * particle.size;
    const Vector3 across = right * h;
    const Vector3 along = up * h;
    const Vector3 corners[4] = {
        particle.position - across - along,
        particle.position + across - along,
        particle.position + across + along,
        particle.position - across + along,
    };
    const float texS[4] = {0, 1, 1, 0};
    const float texT[4] = {1, 1, 0, 0};
    const float a = alpha * particle.brightness;
    for (int c = 0; c < 4; ++c)
        out[c] = ParticleVertex{texS[c], texT[c], 1, 1, 1, a, corners[c].x, corners[c].y, corners[c].z};
}
}  // namespace

int PathEmitter::writeQuads(const Vector3& right, const Vector3& up, float alpha, ParticleVertex* out) const {
    int written = 0;
    for (const PathParticle& particle : particles) {
        if (!particle.alive) continue;
        writeQuad(particle, right, up, alpha, out + written);
        written += 4;
    }
    return written;
}

// A cloud long past its window is all dead slots: the count spares looking through them.
int PathEmitter::writeLastQuad(const Vector3& right, const Vector3& up, float alpha, ParticleVertex* out) const {
    if (livingAfterStep == 0) return 0;
    for (auto particle = particles.rbegin(); particle != particles.rend(); ++particle) {
        if (!particle->alive) continue;
        writeQuad(*particle, right, up, alpha, out);
        return 4;
    }
    return 0;
}
