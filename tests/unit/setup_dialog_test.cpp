/*
 * Plays lists of user events into a setup dialog and checks the settings record it was built on.
 * The parameterised suite runs each sequence to its end and compares the whole record with the
 * expected outcome, while the two plain tests look at the controls on opening and between events.
 * The dialog works on the caller's record, so that record is declared first and read directly once
 * the events are done. Only a sequence that reaches "Show" before "no show" leaves its choices
 * there; otherwise the reset defaults remain.
 */
#include "host/setup_dialog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Rows fill this by position, so a field added or moved in the middle shifts the values of every
// row below.
struct Outcome {
    bool accepted;
    int width, height, bitsPerPixel;
    bool fullscreen, sound, alwaysOnTop, seventhFlag;
    int fsaa, aspectIndex;
};

// The name also becomes part of the test's name, so GoogleTest needs it unique and made of letters
// and digits, without spaces.
struct EventSequence {
    std::string name;
    std::vector<SetupEvent> events;
    Outcome outcome;
};

// A failure names the case instead of dumping its bytes.
void PrintTo(const EventSequence& sequence, std::ostream* out) { *out << sequence.name; }

// Defaults of a record that was reset and then left without "Show".
constexpr Outcome kNotAccepted{false, 640, 480, 32, false, false, false, false, 2, 0};

class SetupDialogSequences : public testing::TestWithParam<EventSequence> {};

TEST_P(SetupDialogSequences, EndWithTheSettingsChosen) {
    DisplaySettings settings;
    // Reset before the dialog is built, so a sequence ending in "no show" can be compared with
    // known defaults.
    settings.resetDefaults();
    SetupDialog dialog(settings);
    for (const SetupEvent& event : GetParam().events) dialog.handle(event);

    const Outcome& expected = GetParam().outcome;
    EXPECT_TRUE(dialog.finished());
    EXPECT_EQ(settings.accepted(), expected.accepted);
    EXPECT_EQ(settings.width(), expected.width);
    EXPECT_EQ(settings.height(), expected.height);
    EXPECT_EQ(settings.bitsPerPixel(), expected.bitsPerPixel);
    EXPECT_EQ(settings.fullscreen(), expected.fullscreen);
    EXPECT_EQ(settings.sound(), expected.sound);
    EXPECT_EQ(settings.alwaysOnTop(), expected.alwaysOnTop);
    EXPECT_EQ(settings.seventhFlag(), expected.seventhFlag);
    EXPECT_EQ(settings.fsaa(), expected.fsaa);
    EXPECT_EQ(settings.aspectIndex(), expected.aspectIndex);
}

// The numbers are list entries, not values: resolution entry 2 is 800x600 and FSAA entry 3 is 6
// samples. Fullscreen is cleared before always-on-top because that box ignores events while
// fullscreen is on. The list has no closing event, so it must be completed before it is played.
const std::vector<SetupEvent> kChangeEverything = {
    {SetupEvent::selectResolution, 2}, {SetupEvent::selectAspectRatio, 2}, {SetupEvent::selectFsaa, 3},
    {SetupEvent::checkFullscreen, 0},  {SetupEvent::checkSound, 0},        {SetupEvent::checkAlwaysOnTop, 0}};

// Works on a copy, so the shared list serves both endings.
std::vector<SetupEvent> changeEverythingThen(SetupEvent::Kind last) {
    std::vector<SetupEvent> events = kChangeEverything;
    events.push_back({last});
    return events;
}

INSTANTIATE_TEST_SUITE_P(
    SetupDialog, SetupDialogSequences,
    testing::Values(
        EventSequence{"ShowAtOnce", {{SetupEvent::show}}, {true, 1024, 768, 32, true, true, true, true, 2, 0}},
        EventSequence{"LastResolutionCounts",
                      {{SetupEvent::selectResolution, 3}, {SetupEvent::selectResolution, 0}, {SetupEvent::show}},
                      {true, 1280, 1024, 32, true, true, true, true, 2, 0}},
        EventSequence{"WindowWithoutSoundOrTopmost",
                      {{SetupEvent::selectResolution, 2},
                       {SetupEvent::checkFullscreen, 0},
                       {SetupEvent::checkAlwaysOnTop, 0},
                       {SetupEvent::checkSound, 0},
                       {SetupEvent::selectFsaa, 0},
                       {SetupEvent::show}},
                      {true, 800, 600, 32, false, false, false, false, 0, 0}},
        EventSequence{"EveryControlChangedThenShow", changeEverythingThen(SetupEvent::show),
                      {true, 800, 600, 32, false, false, false, false, 6, 2}},
        EventSequence{"EveryControlChangedThenNoShow", changeEverythingThen(SetupEvent::noShow), kNotAccepted},
        EventSequence{"NoShowAtOnce", {{SetupEvent::noShow}}, kNotAccepted},
        EventSequence{"NothingAfterNoShowCounts", {{SetupEvent::noShow}, {SetupEvent::show}}, kNotAccepted},
        EventSequence{"DisabledAlwaysOnTopKeepsItsMark",
                      {{SetupEvent::checkAlwaysOnTop, 0}, {SetupEvent::show}},
                      {true, 1024, 768, 32, true, true, true, true, 2, 0}}),
    [](const testing::TestParamInfo<EventSequence>& info) { return info.param.name; });

// Entry 1 is 1024x768 in the resolution list and 2 samples in the FSAA list, as the "ShowAtOnce"
// row confirms.
TEST(SetupDialog, OpensWithAlwaysOnTopCheckedButDisabled) {
    DisplaySettings settings;
    const SetupDialog dialog(settings);
    const SetupControls& controls = dialog.controls();
    EXPECT_EQ(controls.resolutionEntry, 1);
    EXPECT_EQ(controls.aspectRatioEntry, 0);
    EXPECT_EQ(controls.fsaaEntry, 1);
    EXPECT_TRUE(controls.fullscreenChecked && controls.soundChecked && controls.alwaysOnTopChecked);
    EXPECT_FALSE(controls.alwaysOnTopEnabled);
    EXPECT_FALSE(dialog.finished());
    EXPECT_FALSE(settings.accepted());
}

TEST(SetupDialog, FullscreenDecidesWhetherAlwaysOnTopCanBeUsedButNotItsMark) {
    DisplaySettings settings;
    SetupDialog dialog(settings);
    dialog.handle({SetupEvent::checkFullscreen, 0});
    EXPECT_TRUE(dialog.controls().alwaysOnTopEnabled);
    EXPECT_TRUE(dialog.controls().alwaysOnTopChecked);

    // The mark is cleared while the box is enabled, since afterwards the event would have no
    // effect. Going back to fullscreen then disables the box and leaves it unmarked.
    dialog.handle({SetupEvent::checkAlwaysOnTop, 0});
    dialog.handle({SetupEvent::checkFullscreen, 1});
    EXPECT_FALSE(dialog.controls().alwaysOnTopEnabled);
    EXPECT_FALSE(dialog.controls().alwaysOnTopChecked);

    // The same round trip with the mark set, so fullscreen is seen to force it neither off nor on.
    dialog.handle({SetupEvent::checkFullscreen, 0});
    dialog.handle({SetupEvent::checkAlwaysOnTop, 1});
    dialog.handle({SetupEvent::checkFullscreen, 1});
    EXPECT_FALSE(dialog.controls().alwaysOnTopEnabled);
    EXPECT_TRUE(dialog.controls().alwaysOnTopChecked);
    EXPECT_FALSE(dialog.finished());
}

}  // namespace
