// invitation_scene.h: The sunny meadow with the rocking sun and the invitation, 32 to 62.5 s.
// A meadow slides sideways past the camera (specks and three layers of trees
// drifting along +x), the sun in the upper left rocks and shrinks on every
// beat of the 115 BPM clock, and two pages of four lines grow in letter by letter.
#pragma once

#include <array>
#include <vector>

#include "scenes/base/timeline_scene.h"
#include "scenes/drift_scenery.h"
#include "toolkit/interval_timer.h"

// Page 0, lines of 23, 18, 22, 16 characters: who invites, to what. Page 1,
// four lines of 23: the event, its slogan, its dates, its place.
extern const char* const invitationLines[8];

class InvitationScene : public TimelineScene {
public:
    static constexpr int kTreeLayers = 3;
    static constexpr float kTreeDepthOffsets[kTreeLayers] = {0.0f, 2.1f, 4.1f};

    // Scatters the specks, then tree layers 0, 1 and 2, from the show's generator.
    InvitationScene();
    std::vector<const char*> pictures() const override;
    void render(float pos, float alpha) override;

    int speckCount = 1400;
    std::vector<DriftSprite> specks;
    std::array<int, kTreeLayers> treeCounts{5, 5, 5};
    std::array<std::vector<DriftSprite>, kTreeLayers> trees;
    IntervalTimer stepTimer{16, 10};

protected:
    void drawOnTop(float pos, float alpha) override;

private:
    void advanceScenery();
    void drawScenery(float alpha);
    void drawSun(float pos, float alpha);
};
