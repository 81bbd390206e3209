/*
 * Runs argument lists through `answerCommandLine` and checks the whole answer: whether to play,
 * the exit status and the texts in `out` and `err`. One table covers accepted, combined and
 * refused arguments, with `out` compared by its first line. The second test searches the full help
 * text for the facts a newcomer needs. Both take the version and paths from plain data passed in
 * with the arguments.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const ProgramPlaces kPlaces{"2.1.0 (abc1234)", "/opt/q/quorvel-render", "/opt/README.md"};

struct Case {
    std::vector<std::string> arguments;
    bool play;
    int status;
    std::string firstLineOut, err;
};

// Without a newline `find` gives `npos` and `substr` returns the whole text, so an empty `out`
// stays empty.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
    const std::string help = "Quorvel Invitation: a 214-second real-time show in sync with its own music.";
    // The combined rows fix the precedence: an unknown argument beats `--help`, and `--help` beats
    // `--version` even when it comes second. An empty argument is refused, unlike an empty list,
    // which plays.
    const std::vector<Case> cases = {
        {{}, true, 0, "", ""},
        {{"--help"}, false, 0, help, ""},
        {{"-h"}, false, 0, help, ""},
        {{"--version"}, false, 0, "quorvel 2.1.0 (abc1234)", ""},
        {{"--version", "--help"}, false, 0, help, ""},
        {{"--bogus"}, false, 2, "", "quorvel: unknown argument '--bogus'; see --help\n"},
        {{"--help", "--fullscreen"}, false, 2, "", "quorvel: unknown argument '--fullscreen'; see --help\n"},
        {{""}, false, 2, "", "quorvel: unknown argument ''; see --help\n"},
        {{"-help"}, false, 2, "", "quorvel: unknown argument '-help'; see --help\n"},
    };
    for (const Case& c : cases) {
        // `front()` on an empty vector is undefined, so the row without arguments needs its own
        // label.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        const CommandLineAnswer answer = answerCommandLine(c.arguments, kPlaces);
        EXPECT_EQ(answer.play, c.play);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(firstLine(answer.out), c.firstLineOut);
        EXPECT_EQ(answer.err, c.err);
    }
}

// The help tells what a newcomer needs: the dialog, the keys, and where the
// renderer and the README are; without a README it names none.
TEST(CommandLine, HelpNamesTheDialogKeysRendererAndReadme) {
    const std::string help = answerCommandLine({"--help"}, kPlaces).out;
    for (const char* needed : {"\"Show\" (or Return)", "Escape quits", "Left or Right", "/opt/q/quorvel-render --help",
                               "/opt/README.md"})
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
    const std::string withoutReadme = answerCommandLine({"--help"}, {"1", "r", ""}).out;
    EXPECT_EQ(withoutReadme.find("More in"), std::string::npos);
}

}  // namespace
