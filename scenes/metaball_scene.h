// metaball_scene.h: Chrome metaballs inside a turning cube of glowing grid lines, 0 to 20 s.
// Ten balls swell from 4 s, mirror "texture_04.jpg" and pulse on the 160 bpm
// beat from 6.5 s; the lines' opacity follows the music's loudness; the whole
// picture reaches the window through the glow chain.
#pragma once

#include <memory>

#include "engine/brenvalis.h"
#include "gpu/env_cube_map.h"
#include "gpu/metaball_grid.h"
#include "scenes/base/timeline_scene.h"

// Places every ball from the music position alone (milliseconds), so seeking
// brings the blob back exactly as it was: its base plus two circling terms.
void moveBallsWithMusic(BallSet& balls, float musicMs);

class MetaballScene : public TimelineScene {
public:
    static constexpr const char* kMirroredPicture = "texture_04.jpg";
    MetaballScene() : TimelineScene(envelopes::metaballs) {}
    bool init(unsigned long start, unsigned long end) override;
    void render(float pos, float alpha) override;
    std::vector<const char*> pictures() const override { return {kMirroredPicture}; }
    // Drawn through the render targets; only the glow's whole-window composite reaches the window.
    bool drawsEdgesIntoWindow() const override { return false; }

    // One wall from corner q0 through q1, q2 to q3 as a lattice of count x
    // count points; segments run from every point but those on the last row
    // and column, so the wall leaves its far edges to its neighbours.
    void drawGridFace(KORVANE_BRENVALIS::Vector& q0, KORVANE_BRENVALIS::Vector& q1, KORVANE_BRENVALIS::Vector& q2,
                      KORVANE_BRENVALIS::Vector& q3, int count);
    // The six walls of the cube from -halfSize to halfSize; nothing if halfSize <= 0.
    void drawGridCube(float halfSize, int count);

private:
    void updateField(float musicMs);
    void drawBlob(float pos, float beat);

    std::unique_ptr<EnvCubeMap> cubeMap;
    KORVANE_BRENVALIS::Texture* texture = nullptr;
    std::unique_ptr<MetaballGrid> grid;
    std::unique_ptr<BallSet> balls;
    // Set by frames stepped without drawing, which leave the field unevaluated.
    bool fieldIsBehind = false;
    float fieldBehindAtMs = 0.0f;
};
