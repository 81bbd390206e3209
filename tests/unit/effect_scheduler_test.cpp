/*
 * Runs the scheduler on scenes that draw nothing and instead write their names into one shared
 * journal, which each test compares with the expected entries. The fixture registers five scenes
 * with overlapping time windows before every test, and each test calls initAll before anything
 * else. One test checks the order of the inits, one the order of drawing at chosen times, and one
 * which scenes a yes-or-no question reaches. The journal is emptied before each timed case, so a
 * case sees only its own calls.
 */
#include "engine/effect_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KORVANE_BRENVALIS;

namespace {

// At file scope so that the scenes and the captureless lambda in the last test can all append to
// it.
std::vector<std::string> journal;

class RecordingScene : public Base {
public:
    explicit RecordingScene(std::string name) : name(std::move(name)) {}
    bool init(unsigned long s, unsigned long e) override {
        journal.push_back("init " + name);
        start = s;
        end = e;
        return true;
    }
    // The time is cut to whole milliseconds to give short entries: the teaser at 20001.0 writes
    // "teaser@20001".
    void draw() override { journal.push_back(name + "@" + std::to_string(static_cast<int>(time))); }
    void render(float, float) override {}

    std::string name;
};

class EffectSchedulerTest : public ::testing::Test {
protected:
    // The priorities deliberately disagree with the order of registration: programme is added last
    // with 666, below meadow's 5560. Windows overlap from 32000 to 33500 and from 61500 to 62500,
    // and three of them hold 20000.
    void SetUp() override {
        journal.clear();
        scheduler.add(0, 20000, 160, "alku", new RecordingScene("balls"));
        scheduler.add(0, 20000, 10, "alku", new RecordingScene("grain"));
        scheduler.add(20000, 33500, 560, "alku", new RecordingScene("teaser"));
        scheduler.add(32000, 62500, 5560, "alku", new RecordingScene("meadow"));
        scheduler.add(61500, 117500, 666, "p", new RecordingScene("programme"));
    }
    EffectScheduler scheduler;
};

TEST_F(EffectSchedulerTest, InitsEveryEffectOnceInRegistrationOrder) {
    scheduler.initAll();
    // Priority plays no part here; by priority, meadow with 5560 would come first.
    EXPECT_EQ(journal, (std::vector<std::string>{"init balls", "init grain", "init teaser", "init meadow",
                                                 "init programme"}));
}

TEST_F(EffectSchedulerTest, DrawsActiveEffectsHighestPriorityNumberFirst) {
    scheduler.initAll();
    struct Case {
        float time;
        std::vector<std::string> drawn;
    };
    // At 20000 three windows hold the time and the scenes draw as 560, 160, 10, so grain with the
    // lowest number lands on top. One millisecond later only the teaser is left, and past 117500
    // nothing draws.
    const Case cases[] = {
        {0.0f, {"balls@0", "grain@0"}},
        {20000.0f, {"teaser@20000", "balls@20000", "grain@20000"}},  // both ends of a window are inside
        {20001.0f, {"teaser@20001"}},
        {32500.0f, {"meadow@32500", "teaser@32500"}},
        {62000.0f, {"meadow@62000", "programme@62000"}},
        {117501.0f, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        scheduler.run(c.time);
        EXPECT_EQ(journal, c.drawn) << "at " << c.time << " ms";
    }
}

// The frame asks before drawing whether any scene on screen needs the
// window's samples: only the scenes whose window holds the time are asked,
// the answer is whether any said yes, and nothing is drawn.
TEST_F(EffectSchedulerTest, AnyOnScreenAsksOnlyTheEffectsWhoseWindowHoldsTheTime) {
    scheduler.initAll();
    // The cast holds because the fixture adds nothing but RecordingScene objects. Writing to the
    // journal before answering shows both the order of the questions and where they stop.
    const auto isTeaser = [](const Base& effect) {
        const std::string& name = static_cast<const RecordingScene&>(effect).name;
        journal.push_back("asked " + name);
        return name == "teaser";
    };
    struct Case {
        float time;
        bool expected;
        std::vector<std::string> asked;
    };
    // Scenes are asked in registration order, not drawing order: at 20000 the teaser comes last
    // although it would draw first. At 33500 meadow's window is open too, but the teaser's yes
    // ends the search before it.
    const Case cases[] = {
        {10000.0f, false, {"asked balls", "asked grain"}},
        {20000.0f, true, {"asked balls", "asked grain", "asked teaser"}},
        {33500.0f, true, {"asked teaser"}},  // stops at the first yes
        {33501.0f, false, {"asked meadow"}},
        {117501.0f, false, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        EXPECT_EQ(scheduler.anyOnScreen(c.time, isTeaser), c.expected) << "at " << c.time << " ms";
        // A draw would leave an entry with "@" in the journal, so this comparison also catches
        // drawing.
        EXPECT_EQ(journal, c.asked) << "at " << c.time << " ms";
    }
}

}  // namespace
