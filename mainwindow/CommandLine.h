// The program's command line, read before Qt starts so that --help and --version need no
// display.
#pragma once

#include <QString>

#include <string>

struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Play;
    // Why the command line is refused, for Refuse.
    std::string problem;
};

// The game's own options and Qt's (-platform, -style...), which Qt reads after this; anything
// else is refused.
CommandLine readCommandLine(int argc, const char* const argv[]);

// "vamby-zirud 1.0.0" and the licence, for --version.
std::string versionText();
// The options, the files and the environment, for --help, in the language of the
// translations loaded.
QString helpText();
