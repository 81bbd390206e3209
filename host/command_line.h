// command_line.h: the show's answer to its command line, given before
// anything opens.
//
// The show takes no options: everything it does is chosen in the setup
// dialog. --help (or -h) and --version answer on standard output and end
// with status 0; any other argument is named in one line on standard error,
// pointing at --help, with status 2. No arguments: the show plays.
// Pure logic: the caller prints the texts and says where the renderer and
// the README lie.
#pragma once

#include <string>
#include <vector>

struct ProgramPlaces {
    std::string version;   // "1.0.0 (cc3b60c)"
    std::string renderer;  // the offline renderer's path
    std::string readme;    // the README's path, or empty where there is none
};

struct CommandLineAnswer {
    bool play = true;
    int status = 0;
    std::string out, err;
};

constexpr int kBadArgumentsStatus = 2;

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, const ProgramPlaces& places);
