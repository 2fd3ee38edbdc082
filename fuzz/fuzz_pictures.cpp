// Any bytes as a picture file: the loader refuses it or gives a picture within its limits.
#include "FuzzSupport.h"
#include "platform/ImagePictureLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The GIF and JPEG decoders are plugins, which an application object finds.
    static QCoreApplication application(*argc, *argv);
    // Their complaints about damaged files would fill the log.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("picture"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "writing the input");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    ImagePictureLoader loader;
    if (const std::optional<QImage> picture = loader.load(path)) {
        check(!picture->isNull(), "a loaded picture has pixels");
        check(picture->sizeInBytes() <=
                  qsizetype(ImagePictureLoader::kMaxDecodeMegabytes) * 1024 * 1024,
              "a loaded picture keeps within the decode limit");
    }
    return 0;
}
