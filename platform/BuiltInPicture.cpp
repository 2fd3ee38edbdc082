// The game's own pictures, cooked into the program's resources.
#include "platform/BuiltInPicture.h"

#include "platform/cookedpicture/CookedPicture.h"

#include <QResource>

QImage builtInPicture(const QString& name) {
    // The data lies in the program itself, stored uncompressed: nothing to inflate.
    const QResource resource(QStringLiteral(":/pictures/") + name);
    if (!resource.isValid()) {
        return {};
    }
    return uncookedPicture(resource.uncompressedData());
}
