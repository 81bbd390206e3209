/*
 * Slides sprites along a strip and draws them as textured quads. Advancing a sprite past the end
 * calls its respawn, which takes new random numbers, so the steps run also decide where the shared
 * generator stands. Drawing only reads the sprites.
 */
#include "scenes/drift_scenery.h"

#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"
#include "toolkit/random.h"

using namespace KORVANE_BRENVALIS;

namespace {
constexpr float kStripEnd = 5.05f;
constexpr float kStepX = 0.01f;
constexpr float kSpeckY = -0.21f;

void drawDriftSprite(const DriftSprite& sprite, float heightFactor) {
    const Vector3& p = sprite.position;
    // Size 0.2 with factor 2 gives a quad 0.4 wide and 0.8 high.
    const float hx = sprite.size, hy = sprite.size * heightFactor;
    dlTexCoord2f(0, 1);
    dlVertex3f(p.x - hx, p.y - hy, p.z);
    dlTexCoord2f(1, 1);
    dlVertex3f(p.x + hx, p.y - hy, p.z);
    dlTexCoord2f(1, 0);
    dlVertex3f(p.x + hx, p.y + hy, p.z);
    dlTexCoord2f(0, 0);
    dlVertex3f(p.x - hx, p.y + hy, p.z);
}
}  // namespace

void DriftSprite::scatterSpeck() {
    size = randomRange(0.005f, 0.01f);
    // Named locals fix the order of the draws; C++ leaves the order of constructor arguments open.
    const float z = randomRange(0.0f, 4.05f);
    const float x = randomRange(-kStripEnd, kStripEnd);
    position = Vector3(x, kSpeckY, z);
}

void DriftSprite::respawnSpeck() {
    size = randomRange(0.005f, 0.01f);
    const float z = randomRange(0.0f, 4.05f);
    position = Vector3(-kStripEnd, kSpeckY, z);
}

void DriftSprite::advanceSpeck() {
    position.x += kStepX;
    // From -5.05 a crossing takes about 1010 steps; the overshoot is dropped, not carried over.
    if (position.x > kStripEnd) respawnSpeck();
}

void DriftSprite::scatterTree(float depthOffset) {
    size = randomRange(0.12f, 0.24f);
    const float z = randomRange(0.5f, 2.5f) + depthOffset;
    const float x = randomRange(-kStripEnd, kStripEnd);
    position = Vector3(x, 0.0f, z);
}

void DriftSprite::respawnTree(float depthOffset) {
    size = randomRange(0.12f, 0.24f);
    const float z = randomRange(0.5f, 2.5f) + depthOffset;
    position = Vector3(-kStripEnd, 0.0f, z);
}

// The sprite does not store its offset: pass the one it was scattered with, or rebirth changes its
// layer.
void DriftSprite::advanceTree(float depthOffset) {
    position.x += kStepX;
    if (position.x > kStripEnd) respawnTree(depthOffset);
}

// While the layer discards, only the last sprite's coordinate stays with it,
// so only that one is made.
void drawDriftSprites(const DriftSprite* sprites, int count, float heightFactor, const char* textureName) {
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture(textureName)->getID()));
    // The binding comes before this test, so both paths leave the same texture bound.
    if (dlIsDiscarding()) {
        if (count > 0) drawDriftSprite(sprites[count - 1], heightFactor);
        return;
    }
    dlBegin(DL_QUADS);
        for (int i = 0; i < count; ++i) drawDriftSprite(sprites[i], heightFactor);
    dlEnd();
}
