// The program's icon from its sizes among the built-in pictures.
#include "widgets/GameIcon.h"

#include "platform/BuiltInPicture.h"

#include <QPixmap>

QIcon gameIcon() {
    // The sizes are made a single time and every window shares the one icon; it lives to the
    // program's end, past the application object. The windows carry the sizes that title bars
    // and task switchers draw: launchers and docks take the 128 and 256 pixel ones from the
    // installed icon theme.
    static const QIcon* const icon = [] {
        auto* sizes = new QIcon;
        for (int size : {16, 24, 32, 48, 64}) {
            sizes->addPixmap(QPixmap::fromImage(
                builtInPicture(QStringLiteral("icon/vamby-zirud-%1").arg(size))));
        }
        return sizes;
    }();
    return *icon;
}
