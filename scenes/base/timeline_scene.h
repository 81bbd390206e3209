// timeline_scene.h: the base of every scene on the show's timeline.
//
// draw() turns the engine's time into the window position and the fade of
// the scene's envelope, calls render(pos, alpha), then drawOnTop(pos, alpha)
// for scenes that write text or an overlay over their picture. init() only
// stores the window; scenes that load resources override it and call it last.
#pragma once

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

protected:
    virtual void drawOnTop(float pos, float alpha);
    float position() const { return windowPosition(time, start, end); }
    float fade(float pos) const { return envelopeAlpha(envelope, pos); }

private:
    FadeEnvelope envelope;
};
