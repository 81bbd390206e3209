#include "scenes/particle_tunnel_scene.h"

#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/sprite_quads.h"
#include "toolkit/view_axes.h"

using namespace KORVANE_BRENVALIS;

namespace {
constexpr const char* kParticlePicture = "part3.png";
// The white band across the middle of the 800 x 600 screen.
constexpr float kBandBottom = 270.0f, kBandTop = 330.0f;

void drawSprite(const TunnelParticle& particle, const Vector3& right, const Vector3& up, float alpha) {
    Vector3 corner[4];
    particle.corners(right, up, corner);
    dlColor4f(1.0f, 1.0f, 1.0f, particle.twinkle(alpha));
    dlTexCoord2f(0.0f, 1.0f);
    dlVertex3fv(&corner[0].x);
    dlTexCoord2f(1.0f, 1.0f);
    dlVertex3fv(&corner[1].x);
    dlTexCoord2f(1.0f, 0.0f);
    dlVertex3fv(&corner[2].x);
    dlTexCoord2f(0.0f, 0.0f);
    dlVertex3fv(&corner[3].x);
}
}  // namespace

std::vector<const char*> ParticleTunnelScene::pictures() const { return {kParticlePicture}; }

ParticleTunnelScene::ParticleTunnelScene() : TimelineScene(envelopes::particleTunnel), particles(particleCount) {
    for (int i = 0; i < particleCount; ++i) respawnParticle(i);
}

void ParticleTunnelScene::respawnParticle(int i) { particles[i].respawn(); }

void ParticleTunnelScene::render(float pos, float alpha) {
    stepFlight(pos);
    drawSky(pos, alpha);
    drawSprites(pos, alpha);
}

void ParticleTunnelScene::stepFlight(float pos) {
    stepTimer.advance();
    while (stepTimer.due()) {
        // Catch-up steps within one frame all get the same pos.
        for (TunnelParticle& particle : particles) particle.step(pos);
        stepTimer.consume();
    }
}

// From the middle of the scene on the blue stays opaque while the rest fades.
void ParticleTunnelScene::drawSky(float pos, float alpha) const {
    drawBandedSky(pos > 0.5f ? 1.0f : alpha, alpha);
    dlBegin(DL_QUADS);
        dlColor4f(1.0f, 1.0f, 1.0f, alpha);
        dlVertex2f(0.0f, kBandBottom);
        dlVertex2f(800.0f, kBandBottom);
        dlVertex2f(800.0f, kBandTop);
        dlVertex2f(0.0f, kBandTop);
    dlEnd();
}

void ParticleTunnelScene::drawSprites(float pos, float alpha) const {
    brvPerspective3D();
    dlLoadIdentity();
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture(kParticlePicture)->getID()));
    dlLoadIdentity();
    dlTranslatef(0.0f, 0.0f, -6.0f);
    dlRotatef((pos + 1.0f) * 10.0f, 0.2f, 0.4f, 0.1f);  // 10 to 20 degrees about a fixed oblique axis
    Vector3 right, up, back;
    modelViewAxes(right, up, back);
    // While the layer discards, only the last sprite's colour and coordinate
    // stay with it, so only that one is made.
    if (dlIsDiscarding()) {
        if (!particles.empty()) drawSprite(particles.back(), right, up, alpha);
        return;
    }
    dlBegin(DL_QUADS);
        for (const TunnelParticle& particle : particles) drawSprite(particle, right, up, alpha);
    dlEnd();
}
