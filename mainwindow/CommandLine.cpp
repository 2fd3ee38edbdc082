// The game's options, and Qt's, told apart from what neither takes.
#include "mainwindow/CommandLine.h"

#include <QCoreApplication>

#include <array>
#include <string_view>

namespace {

// Qt's options that take the next argument as their value (Qt GUI's, the X11 platform's and
// Qt Widgets'), named without their dash.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue{
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "geometry",
    "qwindowicon",     "icon",
    "qwindowtitle",    "title",
    "display",         "name",
    "visual",          "session",
    "style",           "stylesheet"};
// And those that stand alone, or carry their value after "=".
constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "sync",
                                                   "nograb",  "dograb",      "testability"};
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals{
    "style=", "stylesheet=", "qmljsdebugger="};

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
    return "vamby-zirud " VAMBY_VERSION
           "\n"
           "Copyright 2026 The Vamby-Zirud developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

namespace {

// Words in lines short of the terminal's 80 columns, each line after the first from the given
// column on.
void addWrapped(QString& text, QString line, const QString& words, int column) {
    constexpr int kWidth = 78;
    bool first = true;
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
        if (!first && line.size() + 1 + word.size() > kWidth) {
            text += line + u'\n';
            line = QString(column, u' ');
            first = true;
        }
        line += (first ? QString() : QStringLiteral(" ")) + word;
        first = false;
    }
    text += line + u'\n';
}

// A term and its description, the description in a column of its own.
void addRow(QString& text, const QString& term, const QString& description) {
    constexpr int kColumn = 20;
    QString line = QStringLiteral("  ") + term;
    if (line.size() + 2 > kColumn) {
        text += line + u'\n';
        line.clear();
    }
    addWrapped(text, line.leftJustified(kColumn), description, kColumn);
}

}  // namespace

QString helpText() {
    QString text =
        QCoreApplication::translate("CommandLine", "Usage: vamby-zirud [OPTION]...") + u'\n';
    addWrapped(text, QString(),
               QCoreApplication::translate("CommandLine",
                                           "A tile puzzle: sort the picture tiles by rotating "
                                           "the rows and columns of the board."),
               0);
    text += u'\n' + QCoreApplication::translate("CommandLine", "Options:") + u'\n';
    addRow(text, QStringLiteral("-h, --help"),
           QCoreApplication::translate("CommandLine", "show this help and end"));
    addRow(text, QStringLiteral("    --version"),
           QCoreApplication::translate("CommandLine", "show the name and the version and end"));
    addRow(text, QCoreApplication::translate("CommandLine", "-platform NAME"),
           QCoreApplication::translate("CommandLine",
                                       "Qt's window system: xcb (X11), wayland, offscreen..."));
    addRow(text, QCoreApplication::translate("CommandLine", "-style NAME"),
           QCoreApplication::translate("CommandLine", "Qt's widget style, for example Fusion"));
    addWrapped(text, QStringLiteral("  "),
               QCoreApplication::translate(
                   "CommandLine",
                   "Qt's other options (-display, -geometry, -reverse...) work as in any Qt "
                   "program."),
               2);
    text += u'\n' + QCoreApplication::translate("CommandLine", "Files:") + u'\n';
    addRow(text, QStringLiteral("scores.dat"),
           QCoreApplication::translate(
               "CommandLine",
               "the high-score table: beside the program when it runs from a folder of its "
               "own that it can write, else in $XDG_DATA_HOME/vamby-zirud/ "
               "(~/.local/share/vamby-zirud/)"));
    addRow(text, QStringLiteral("HKEY_LOCAL_MACHINE.ini"),
           QCoreApplication::translate(
               "CommandLine",
               "the tile settings, in $XDG_CONFIG_HOME/vamby-zirud/ (~/.config/vamby-zirud/)"));
    addRow(text, QStringLiteral("Media/"),
           QCoreApplication::translate(
               "CommandLine",
               "the sounds move.wav, win.wav and lost.wav: beside the program, or in the "
               "game's installed data folder"));
    text += u'\n' + QCoreApplication::translate("CommandLine", "Environment:") + u'\n';
    addRow(text, QStringLiteral("LANGUAGE, LC_ALL, LC_MESSAGES, LANG"),
           QCoreApplication::translate(
               "CommandLine", "the language of the windows: English, German, French or Spanish"));
    addRow(text, QStringLiteral("XDG_DATA_HOME, XDG_CONFIG_HOME"),
           QCoreApplication::translate("CommandLine",
                                       "the folders of the scores and of the settings"));
    addRow(text, QStringLiteral("XDG_RUNTIME_DIR, TMPDIR"),
           QCoreApplication::translate(
               "CommandLine", "where the lock lives that keeps a second copy from starting"));
    addRow(text, QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"),
           QCoreApplication::translate("CommandLine",
                                       "speak to a screen reader started after the game"));
    addRow(
        text, QStringLiteral("QT_QPA_PLATFORM, QT_SCALE_FACTOR, QT_STYLE_OVERRIDE"),
        QCoreApplication::translate("CommandLine", "Qt's window system, scale and widget style"));
    text += u'\n' +
            QCoreApplication::translate(
                "CommandLine", "The manual page vamby-zirud(6) tells the keys and the rest.") +
            u'\n';
    return text;
}
