// makepictures: draws every picture the game ships. Usage: makepictures PICTURES GIF-STAGE
#include <QGuiApplication>

#include "pictures.h"

int main(int argc, char** argv) {
    // Fonts need a GUI application; make-pictures.sh runs it on the offscreen platform.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        pix::fail(QStringLiteral("usage: makepictures PICTURES-FOLDER GIF-STAGE-FOLDER"));
    }
    const pix::Out out{QDir(args[1]), QDir(args[2])};
    makeTiles(out);
    makeArrows(out);
    makeWords(out);
    makeIcons(out);
    return 0;
}
