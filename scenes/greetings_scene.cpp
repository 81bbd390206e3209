#include "scenes/greetings_scene.h"

#include "scenes/base/show_objects.h"

// Invented groups: the lengths and the framing matter, the names are ours.
const char* const greetingLines[kGreetingLineCount] = {
    "Greetings go out to all:",
    "************************",
    "Plinthex Vorbula Mozzik ",
    "Mosswire Tangerix Ozmok ",
    "Fennaro Quibblers Dravox ",
    "Snorklet Frumpt Brimzoid ",
    "Zelkwar Ixolite Pux Dorn",
    "Parakeeta Grumbold Vusp ",
    "Oddvekt Lumenfax Trizzle",
    "Kobaltine Wuffle Sprangz ",
    "Nebulotte Crankel Yorpo ",
    "Marzipix Dwindle Qua Zot",
    "Tessarine Plovik Gnurrb ",
};

namespace {
constexpr float kLineStart = 0.071428575f;  // 1/14: a new line every two seconds
constexpr float kLineTyping = 0.07692308f;  // 1/13: each line takes a little longer
constexpr float kLeft = 0.055f;
}  // namespace

GreetingLineSlot greetingLineSlot(int line) {
    const float fi = static_cast<float>(line);
    const float from = fi * kLineStart;
    return {from, from + kLineTyping, 0.95f - fi * 0.07f};
}

void GreetingsScene::render(float pos, float alpha) {
    const float phase = pos * 1.5f;
    for (int i = 0; i < kGreetingLineCount; ++i) {
        const GreetingLineSlot slot = greetingLineSlot(i);
        textFont->writeWaving(greetingLines[i], kLeft, slot.y, 1.0f, phase, pos, slot.from, slot.to, alpha);
    }
}
