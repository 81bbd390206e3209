/*
 * Checks the whole argument list before choosing a reply, so one unknown argument wins over a help
 * or version request wherever it stands.
 */
#include "host/command_line.h"

namespace {

std::string helpText(const ProgramPlaces& places) {
    std::string text =
        "Quorvel Invitation: a 214-second real-time show in sync with its own music.\n"
        "usage: quorvel [--help | --version]\n"
        "A setup dialog opens first; \"Show\" (or Return) starts the show in the\n"
        "resolution, antialiasing and window chosen there.\n"
        "During the show: Escape quits, holding Left or Right scrubs through time;\n"
        "the title shows the show time and the frame rate.\n"
        "Stills and videos without a window: " +
        places.renderer + " --help\n";
    if (!places.readme.empty()) text += "More in " + places.readme + "\n";
    return text;
}

}  // namespace

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, const ProgramPlaces& places) {
    bool helpWanted = false;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h")
            helpWanted = true;
        else if (argument != "--version")
            return {false, kBadArgumentsStatus, "", "quorvel: unknown argument '" + argument + "'; see --help\n"};
    }
    // Must come before the version reply, which would otherwise answer an empty list too. The
    // default answer has play set and no texts.
    if (arguments.empty()) return {};
    if (helpWanted) return {false, 0, helpText(places), ""};
    // Only --version, once or repeated, gets this far; given together with --help, it yields to
    // the help text.
    return {false, 0, "quorvel " + places.version + "\n", ""};
}
