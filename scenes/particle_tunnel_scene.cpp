/*
 * Flies textured sprites over a banded sky. Each frame first steps the particles by the timer,
 * then paints the sky in 2D screen units, then switches to the 3D projection and blends the
 * sprites on top. The particles keep their state between frames, so the picture depends on the
 * steps already run, not on pos and alpha alone.
 */
#include "scenes/particle_tunnel_scene.h"

#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"
#include "scenes/sprite_quads.h"
#include "toolkit/view_axes.h"

using namespace KORVANE_BRENVALIS;

namespace {
constexpr const char* kParticlePicture = "part3.png";
// The white band across the middle of the 800 x 600 screen.
constexpr float kBandBottom = 270.0f, kBandTop = 330.0f;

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
    // At pos 0.6 and alpha 0.3 the arguments are 1 and 0.3. The band below relies on the
    // projection and blending this call leaves.
    drawBandedSky(pos > 0.5f ? 1.0f : alpha, alpha);
    glBegin(GL_QUADS);
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
        glVertex2f(0.0f, kBandBottom);
        glVertex2f(800.0f, kBandBottom);
        glVertex2f(800.0f, kBandTop);
        glVertex2f(0.0f, kBandTop);
    glEnd();
}

void ParticleTunnelScene::drawSprites(float pos, float alpha) const {
    brvPerspective3D();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(brvGetTexture(kParticlePicture)->getID()));
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
    glRotatef((pos + 1.0f) * 10.0f, 0.2f, 0.4f, 0.1f);  // 10 to 20 degrees about a fixed oblique axis
    Vector3 right, up, back;
    // Taken after the translation and turn, so the quads built from these axes face the viewer,
    // and before glBegin, since GL allows no state queries until glEnd.
    modelViewAxes(right, up, back);
    Vector3 corner[4];
    glBegin(GL_QUADS);
        for (const TunnelParticle& particle : particles) {
            particle.corners(right, up, corner);
            glColor4f(1.0f, 1.0f, 1.0f, particle.twinkle(alpha));
            glTexCoord2f(0.0f, 1.0f);
            // GL reads three consecutive floats from here, so x, y and z must stay adjacent in
            // Vector3.
            glVertex3fv(&corner[0].x);
            glTexCoord2f(1.0f, 1.0f);
            glVertex3fv(&corner[1].x);
            glTexCoord2f(1.0f, 0.0f);
            glVertex3fv(&corner[2].x);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3fv(&corner[3].x);
        }
    glEnd();
}
