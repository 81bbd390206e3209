// programme_scene.h: The flat meadow with birds, rabbits, sparkles and the programme, 61.5 to 117.5 s.
// Two birds flap across at set moments, six rabbits pop up from the bottom
// edge and blink, two sparkle populations swirl and swap roles at each new
// page, and five pages of six lines pop in, the newest letter from double size.
#pragma once

#include <vector>

#include "scenes/base/timeline_scene.h"
#include "scenes/sparkle_populations.h"
#include "toolkit/interval_timer.h"

// Five pages of six lines, each exactly 24 characters: the competitions; a
// card tournament and more competitions; the venue's comforts; the side
// programme; the slogan and what it means to the organisers.
extern const char programmeLines[30][25];

// The highest page the programme has reached in this process; it only grows,
// so scrubbing back to a page already shown does not swap the sparkles again.
extern int highestPageShown;

// The bird picture on screen at a position: three frames, about 13.7 a second.
const char* birdFrame(float pos);

class ProgrammeScene : public TimelineScene {
public:
    // Spawns every sparkle of the first population; the second starts all zero.
    ProgrammeScene();
    std::vector<const char*> pictures() const override;
    void draw() override;
    void render(float, float) override {}

    int sparkleCount = kSparkleCount;
    std::vector<Sparkle> firstSparkles;
    std::vector<Sparkle> secondSparkles;
    IntervalTimer stepTimer{16, 10};

private:
    void paintMeadow(bool newPage, int page, float pos, float alpha);
    void drawText(int page, float pos, float alpha);
};
