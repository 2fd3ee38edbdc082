// The program's icon from its sizes in the resources.
#include "mainwindow/GameIcon.h"

QIcon gameIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/pictures/icon/vamby-zirud-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}
