// drift_scenery.h: the meadow that slides sideways past the invitation's camera.
//
// What it is for: ground specks lying on the ground plane (y = -0.21) and
// trees standing on it (y = 0), each a flat picture facing the camera. Every
// sprite moves along +x by 0.01 per step and, once past x = 5.05, is reborn
// at x = -5.05 with a fresh size and depth, so the strip never runs out.
// Every x stays within [-5.05, 5.05].
//
// Call order: scatter each sprite once (specks, then tree layers 0, 1, 2);
// per fixed step of the owner's timer, advance each in the same order; per
// frame, draw the specks, then the tree layers far to near, inside the
// owner's 3D view with depth testing off, so drawing order decides cover.
//
// The order of the random draws inside each function is fixed: the layouts
// of the whole show depend on the one generator.
//
// What it does not do: sort, cull or allocate. A tree keeps its layer (and
// depth offset) through every rebirth.
#pragma once

#include "engine/brenvalis.h"

struct DriftSprite {
    KORVANE_BRENVALIS::Vector3 position;  // centre in world units
    float size = 0.0f;                    // half-width

    // Anywhere on the strip; draws size, depth, x.
    void scatterSpeck();
    // At the strip's start; draws size, depth.
    void respawnSpeck();
    void advanceSpeck();
    // Depth offset 0, 2.1 or 4.1 for layers 0, 1, 2; draws size, depth, x.
    void scatterTree(float depthOffset);
    // Draws size, depth.
    void respawnTree(float depthOffset);
    void advanceTree(float depthOffset);
};

// One DL_QUADS batch of `count` sprites with the picture `textureName`,
// each of half-extents (size, size x heightFactor): 0.5 for specks, 2 for
// the two near tree layers, 1 for the far one. The caller sets the colour,
// blending and texturing.
void drawDriftSprites(const DriftSprite* sprites, int count, float heightFactor, const char* textureName);
