// Drives the game's real sound service and helper from the command line, for the recorded
// sound test.
//
//   sound_probe STEP...
//     prepare=PATH[;PATH...]  play=PATH  wait=MS
//     mark=NAME        prints "NAME" on the standard output
//     await=FILE       waits until FILE exists (up to 30 s)
//     kill-helper      kills the helper outright
//     same-helper      complains unless the helper of the first prepare still runs
//
// The steps run in order on the main thread, as the game would make them. Whatever goes
// wrong is printed on the standard error, which the test takes for a failure; at the end the
// service is destroyed as the game's end destroys it, and an end that holds on is a failure.
#include "platform/HelperSoundService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <signal.h>

#include <cstdio>
#include <memory>

namespace {

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// These catch a hang, not slowness: the probe runs under the sanitizers too, on a busy
// machine, where a step or the end may take far longer than a player would ever see.
constexpr qint64 kHeldTooLongMs = 5000;

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    auto sound =
        std::make_unique<HelperSoundService>(QStringList{QStringLiteral(VAMBY_SOUND_HELPER)});
    pid_t firstHelper = 0;
    const QStringList steps = app.arguments().mid(1);
    for (const QString& step : steps) {
        const QString key = step.section(QLatin1Char('='), 0, 0);
        const QString value = step.section(QLatin1Char('='), 1);
        QElapsedTimer held;
        held.start();
        if (key == QLatin1String("prepare")) {
            sound->prepare(value.split(QLatin1Char(';'), Qt::SkipEmptyParts));
            if (firstHelper == 0) {
                firstHelper = sound->helperId();
            }
        } else if (key == QLatin1String("play")) {
            sound->play(value);
        } else if (key == QLatin1String("wait")) {
            wait(value.toInt());
            continue;
        } else if (key == QLatin1String("mark")) {
            std::printf("%s\n", qPrintable(value));
            std::fflush(stdout);
        } else if (key == QLatin1String("await")) {
            QDeadlineTimer deadline(30000);
            while (!QFileInfo::exists(value) && !deadline.hasExpired()) {
                wait(20);
            }
            continue;
        } else if (key == QLatin1String("kill-helper")) {
            ::kill(sound->helperId(), SIGKILL);
        } else if (key == QLatin1String("same-helper")) {
            if (sound->helperId() != firstHelper || firstHelper == 0) {
                std::fprintf(stderr, "sound_probe: the helper %d was replaced by %d\n",
                             int(firstHelper), int(sound->helperId()));
            }
        } else {
            std::fprintf(stderr, "sound_probe: unknown step %s\n", qPrintable(step));
            return 2;
        }
        if (held.elapsed() > kHeldTooLongMs) {
            std::fprintf(stderr, "sound_probe: %s held the game's thread %lld ms\n",
                         qPrintable(step), static_cast<long long>(held.elapsed()));
        }
    }
    // The end of the service alone, without the process's own exit and the leak scan after it.
    QElapsedTimer ending;
    ending.start();
    sound.reset();
    if (ending.elapsed() > kHeldTooLongMs) {
        std::fprintf(stderr, "sound_probe: the end held the game's thread %lld ms\n",
                     static_cast<long long>(ending.elapsed()));
    }
    return 0;
}
