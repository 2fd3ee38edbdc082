// Drives the real sound service from the command line for the recorded sound test.
//
//   sound_probe prepare=PATH[;PATH...] play=PATH wait=MS ...
//
// The steps run in order on the main thread, as the game would make them; at the end the
// service is destroyed before the application object, as the main window does.
#include "platform/QtSoundService.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    auto sound = std::make_unique<QtSoundService>();
    const QStringList steps = app.arguments().mid(1);
    for (const QString& step : steps) {
        const QString key = step.section(QLatin1Char('='), 0, 0);
        const QString value = step.section(QLatin1Char('='), 1);
        if (key == QLatin1String("prepare")) {
            sound->prepare(value.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        } else if (key == QLatin1String("play")) {
            sound->play(value);
        } else if (key == QLatin1String("wait")) {
            wait(value.toInt());
        } else {
            std::fprintf(stderr, "sound_probe: unknown step %s\n", qPrintable(step));
            return 2;
        }
    }
    sound.reset();
    return 0;
}
