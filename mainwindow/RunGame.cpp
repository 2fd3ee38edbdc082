// The program as the player starts it: one game per player, then the main window.
#include "mainwindow/RunGame.h"

#include "mainwindow/CommandLine.h"
#include "mainwindow/Translations.h"
#include "mainwindow/frmMain.h"
#include "platform/DesktopBus.h"
#include "platform/HelperSoundService.h"
#include "platform/ImagePictureLoader.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramFolder.h"
#include "settings/Registry.h"
#include "widgets/Fonts.h"
#include "widgets/GameIcon.h"
#include "widgets/GameStyle.h"
#include "widgets/QtFileDialog.h"
#include "widgets/QtMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>

namespace {

// How long the desktop's buses may take to answer at the start, of the two seconds in which
// the window is to be up whatever they do.
constexpr std::chrono::milliseconds kBusAnswerBound{1000};

}  // namespace

int runGame(int argc, char* argv[], RandomSource& random) {
    const CommandLine line = readCommandLine(argc, argv);
    switch (line.action) {
        case CommandLine::Action::Play:
            break;
        case CommandLine::Action::ShowHelp: {
            // The translations, without a display.
            QCoreApplication texts(argc, argv);
            loadTranslations();
            std::fputs(helpText().toLocal8Bit().constData(), stdout);
            return 0;
        }
        case CommandLine::Action::ShowVersion:
            std::fputs(versionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Refuse:
            std::fprintf(stderr, "vamby-zirud: %s; 'vamby-zirud --help' tells the options\n",
                         line.problem.c_str());
            return 2;
    }

    settleHomeFolder();
    // The lock's folder is judged on the environment as the player gave it.
    const QString lockPath = InstanceLock::defaultPath();
    settleTemporaryFolder();
    // A second copy ends before it connects to anything.
    InstanceLock instance;
    switch (instance.acquire(lockPath)) {
        case InstanceLock::Outcome::Acquired:
            break;
        case InstanceLock::Outcome::HeldByAnotherGame:
            if (instance.holder() > 0) {
                std::fprintf(stderr,
                             "vamby-zirud: a copy of the game is running already (process "
                             "%lld); this one ends\n",
                             static_cast<long long>(instance.holder()));
            } else {
                std::fprintf(stderr,
                             "vamby-zirud: a copy of the game is running already; this one "
                             "ends\n");
            }
            return 0;
        case InstanceLock::Outcome::Unavailable:
            // Better a second copy than no game at all; the player is told why.
            std::fprintf(stderr,
                         "vamby-zirud: the lock file %s cannot be made (%s); a second copy of "
                         "the game will not be stopped\n",
                         lockPath.isEmpty() ? "vamby-zirud.lock"
                                            : qPrintable(QDir::toNativeSeparators(lockPath)),
                         qPrintable(instance.problem()));
            break;
    }

    // Qt's bridge to screen readers waits on the session bus and the accessibility bus on the
    // main thread, for ever on a bus that is stopped: a bus that does not answer in time is
    // left out of this run.
    if (const std::string problem = desktopBusProblem(desktopBusAddresses(), kBusAnswerBound);
        !problem.empty()) {
        std::fprintf(stderr,
                     "vamby-zirud: %s; the game starts without its bridge to screen readers\n",
                     problem.c_str());
        turnDesktopBusesOff();
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vamby-zirud"));
    // Wayland finds the window's icon through the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(VAMBY_APP_ID));
    // Windows are hidden and shown again; only the game's own paths end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The chosen style (-style, QT_STYLE_OVERRIDE or the desktop's), its menu bars cheaper.
    QApplication::setStyle(new GameStyle(QApplication::style()));

    loadGameFonts();
    loadTranslations();
    QtMessageBox messages;
    QtFileDialog files;
    ImagePictureLoader pictures;
    Registry registry(Registry::defaultFolder(), messages);
    const GameFolders folders = gameFolders(
        programFolder(), QDir(programFolder()).filePath(QStringLiteral(VAMBY_DATA_FROM_BIN)),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QApplication::setWindowIcon(gameIcon());
    // Created before the window and so ended after it. Its helper lies beside the program in a
    // build, and in the program's own folder of helpers once installed.
    const QString helper = QStringLiteral("vamby-zirud-sound");
    HelperSoundService sound(
        {QDir(programFolder()).filePath(helper),
         QDir(programFolder()).filePath(QStringLiteral(VAMBY_SOUND_FROM_BIN "/") + helper)});
    frmMain window(
        SessionServices{
            random, messages, pictures, registry, sound, folders.media,
            scoresFilePath(folders.scores), [] { QCoreApplication::exit(0); },
            folders.startingScores.isEmpty() ? QString() : scoresFilePath(folders.startingScores)},
        files);
    window.Load();
    window.showGame();
    return app.exec();
}
