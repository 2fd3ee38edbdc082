// The program's icon from its sizes in the resources.
#include "widgets/GameIcon.h"

QIcon gameIcon() {
    // Adding a file decodes it at once, so the sizes are read a single time and every window
    // shares the one icon; it lives to the program's end, past the application object. The
    // windows carry the sizes that title bars and task switchers draw: launchers and docks
    // take the 128 and 256 pixel ones from the installed icon theme, which are too costly to
    // decode at start-up.
    static const QIcon* const icon = [] {
        auto* sizes = new QIcon;
        for (int size : {16, 24, 32, 48, 64}) {
            sizes->addFile(QStringLiteral(":/pictures/icon/vamby-zirud-%1.png").arg(size),
                           QSize(size, size));
        }
        return sizes;
    }();
    return *icon;
}
