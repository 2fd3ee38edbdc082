// Any bytes as a settings file: read as the start-up reads it, a damaged file is set aside
// whole, a sound one is only read, and a value written to it reads back by the registry's rules.
#include "FuzzSupport.h"
#include "settings/Registry.h"
#include "settings/TileSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What ReadValue gives for a stored text.
QString readBack(const QString& text) {
    if (text.toUtf8().size() > Registry::kLongestText) {
        return Registry::kError;
    }
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' ')) {
        ++start;
    }
    return text.mid(start);
}

// The values that the start-up reads, in the order it reads them.
QStringList readAsAtStartUp(Registry& registry) {
    QStringList read;
    for (int n = 1; n <= 6; ++n) {
        const QString name = QStringLiteral("img%1").arg(n);
        if (registry.ValueExists(kSettingsKey, name)) {
            read.append(registry.ReadValue(kSettingsKey, name));
        }
    }
    for (int n = 1; n <= 5; ++n) {
        read.append(registry.ReadValue(kSettingsKey, QStringLiteral("pic%1").arg(n)));
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir root;
    static const QString folder = root.filePath(QStringLiteral("store"));
    static const QString file = folder + QStringLiteral("/HKEY_LOCAL_MACHINE.ini");
    static qint64 round = 0;
    check(QDir().mkpath(folder), "making the folder");
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile out(file);
        check(out.open(QIODevice::WriteOnly) && out.write(input) == input.size(), "writing");
        // The store keeps the file it has read and reads it again only when its time or
        // size has changed; each input has a time of its own.
        check(out.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++round),
                              QFileDevice::FileModificationTime),
              "dating the input");
    }

    FailingMessageBox messages;
    {
        Registry registry(folder, messages);
        const QStringList first = readAsAtStartUp(registry);
        // The file parsed once answers the same again.
        check(readAsAtStartUp(registry) == first, "a second load reads the same values");
    }
    if (QFile::exists(file + QStringLiteral(".bad"))) {
        check(!QFile::exists(file), "a damaged file is moved aside");
        check(readFile(file + QStringLiteral(".bad")) == input, "a damaged file is kept whole");
    } else {
        check(readFile(file) == input, "reading writes nothing");
    }

    // The input's last bytes, as text, make a value; it reads back in this run and the next.
    QString text = QString::fromUtf8(input.right(300));
    text.remove(QChar(0));
    {
        Registry registry(folder, messages);
        registry.MakeKey(kSettingsKey);
        registry.WriteValue(kSettingsKey, QStringLiteral("img1"), text);
        check(registry.ReadValue(kSettingsKey, QStringLiteral("img1")) == readBack(text),
              "a written value reads back");
    }
    {
        Registry registry(folder, messages);
        check(registry.ReadValue(kSettingsKey, QStringLiteral("img1")) == readBack(text),
              "a written value reads back in the next run");
    }
    QDir(folder).removeRecursively();
    return 0;
}
