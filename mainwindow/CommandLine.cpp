// The game's options, and Qt's, told apart from what neither takes.
#include "mainwindow/CommandLine.h"

#include <array>
#include <string_view>

namespace {

// Qt's options that take the next argument as their value (Qt GUI's, the X11 platform's and
// Qt Widgets'), named without their dash.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "display", "name", "visual", "session",
    "style", "stylesheet"};
// And those that stand alone, or carry their value after "=".
constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "sync",
                                                    "nograb", "dograb", "testability"};
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals{"style=", "stylesheet=",
                                                               "qmljsdebugger="};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (const std::string_view known : names) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

CommandLine refuse(std::string problem) {
    return {CommandLine::Action::Refuse, std::move(problem)};
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[]) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::ShowHelp;
            continue;
        }
        if (argument == "--version") {
            if (line.action == CommandLine::Action::Play) {
                line.action = CommandLine::Action::ShowVersion;
            }
            continue;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            return refuse("unexpected argument '" + std::string(argument) + "'");
        }
        // Qt takes its options with one dash or two.
        std::string_view name = argument.substr(1);
        if (name[0] == '-') {
            name.remove_prefix(1);
        }
        if (isOneOf(name, kQtFlags)) {
            continue;
        }
        bool withEquals = false;
        for (const std::string_view prefix : kQtOptionsWithEquals) {
            withEquals = withEquals || (name.size() > prefix.size() && name.starts_with(prefix));
        }
        if (withEquals) {
            continue;
        }
        if (isOneOf(name, kQtOptionsWithValue)) {
            if (i + 1 >= argc) {
                return refuse("option '" + std::string(argument) + "' needs a value");
            }
            ++i;
            continue;
        }
        return refuse("unknown option '" + std::string(argument) + "'");
    }
    return line;
}

std::string versionText() {
    return "vamby-zirud " VAMBY_VERSION "\n"
           "Copyright 2026 The Vamby-Zirud developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string helpText() {
    return "Usage: vamby-zirud [OPTION]...\n"
           "A tile puzzle: sort the picture tiles by rotating the rows and columns of the "
           "board.\n"
           "\n"
           "Options:\n"
           "  -h, --help        show this help and end\n"
           "      --version     show the name and version and end\n"
           "  -platform NAME    Qt's window system: xcb (X11), wayland, offscreen...\n"
           "  -style NAME       Qt's widget style, e.g. Fusion\n"
           "  Qt's other options (-display, -geometry, -reverse...) work as in every Qt "
           "program.\n"
           "\n"
           "Files:\n"
           "  scores.dat        the high-score table: beside the program when it runs from\n"
           "                    a folder of its own that it can write, else in\n"
           "                    $XDG_DATA_HOME/vamby-zirud/ (~/.local/share/vamby-zirud/)\n"
           "  HKEY_LOCAL_MACHINE.ini\n"
           "                    the tile settings, in $XDG_CONFIG_HOME/vamby-zirud/\n"
           "                    (~/.config/vamby-zirud/)\n"
           "  Media/            the sounds move.wav, win.wav and lost.wav: beside the program,\n"
           "                    or in the game's installed data folder\n"
           "\n"
           "Environment:\n"
           "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
           "                    the language of the windows: English, German, French or Spanish\n"
           "  XDG_DATA_HOME, XDG_CONFIG_HOME\n"
           "                    the folders of the scores and of the settings\n"
           "  XDG_RUNTIME_DIR, TMPDIR\n"
           "                    where the lock lives that keeps a second copy from starting\n"
           "  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1\n"
           "                    speak to a screen reader started after the game\n"
           "  QT_QPA_PLATFORM, QT_SCALE_FACTOR, QT_STYLE_OVERRIDE\n"
           "                    Qt's window system, scale and widget style\n"
           "\n"
           "The manual page vamby-zirud(6) tells the keys and the rest.\n";
}
