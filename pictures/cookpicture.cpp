// The build's picture cook: decodes one of the game's pictures and writes its cooked form, the
// form that the program's resources hold (platform/cookedpicture/CookedPicture.h).
#include "platform/cookedpicture/CookedPicture.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    // The application object reads the arguments as file names and gives Qt its plugin
    // folders, where the GIF reader lies.
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: cookpicture PICTURE COOKED\n");
        return 2;
    }
    QImageReader reader(arguments[1]);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "cookpicture: %s: %s\n", qPrintable(arguments[1]),
                     qPrintable(reader.errorString()));
        return 1;
    }
    QSaveFile cooked(arguments[2]);
    if (!cooked.open(QIODevice::WriteOnly) || cooked.write(cookedPicture(picture)) < 0 ||
        !cooked.commit()) {
        std::fprintf(stderr, "cookpicture: %s: %s\n", qPrintable(arguments[2]),
                     qPrintable(cooked.errorString()));
        return 1;
    }
    return 0;
}
