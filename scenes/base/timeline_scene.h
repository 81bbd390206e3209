// timeline_scene.h: the base of every scene on the show's timeline.
//
// draw() turns the engine's time into the window position and the fade of
// the scene's envelope, calls render(pos, alpha), then drawOnTop(pos, alpha)
// for scenes that write text or an overlay over their picture. init() only
// stores the window; scenes that load resources override it and call it last.
#pragma once

#include <vector>

#include "engine/brenvalis.h"
#include "scenes/base/fade_envelope.h"

class TimelineScene : public KORVANE_BRENVALIS::Base {
public:
    explicit TimelineScene(const FadeEnvelope& envelope) : envelope(envelope) {}

    bool init(unsigned long start, unsigned long end) override;
    void draw() override;
    // Whether the window's multisampling can change what this scene draws:
    // true for anything with edges in the window (sprites, text, turned
    // quads, lines). A scene that only covers the whole window with pictures
    // drawn elsewhere gives every sample of a pixel the same colour, so a
    // frame of such scenes alone is drawn without samples.
    virtual bool drawsEdgesIntoWindow() const { return true; }
    // Every picture the scene will draw, by its name in the resources.
    virtual std::vector<const char*> pictures() const = 0;
    // Looks each of pictures() up, so that a missing or unreadable one stops
    // the show at start-up, named, instead of when the scene first draws it.
    void lookUpPictures() const;

protected:
    virtual void drawOnTop(float pos, float alpha);
    float position() const { return windowPosition(time, start, end); }
    float fade(float pos) const { return envelopeAlpha(envelope, pos); }

private:
    FadeEnvelope envelope;
};
