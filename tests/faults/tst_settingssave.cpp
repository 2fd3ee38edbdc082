// A save of the settings that cannot be completed: the old file stays whole, the save says it
// failed, and the next save once there is room again stores the choice.
#include "ReadOnlyFolder.h"

#include "settings/Registry.h"
#include "settings/TileOptions.h"
#include "settings/TileSettings.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

#include <sys/mount.h>
#include <sys/resource.h>

namespace {

const QString kStoreFile = QStringLiteral("HKEY_LOCAL_MACHINE.ini");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing)");
}

// A small tmpfs of its own over the folder, which fills up like a disk (only root may mount,
// in the private mount namespace that ReadOnlyFolder made).
class SmallDisk {
public:
    explicit SmallDisk(QString folder) : folder_(std::move(folder)) {
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0,
                           "size=64k,mode=0755") == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }

    // Writes until the disk refuses another byte, then frees what is to be left.
    void fill(qint64 left) {
        QFile filler(folder_ + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        while (filler.write(block.left(1)) > 0) {
        }
        filler.resize(std::max<qint64>(0, filler.size() - left));
    }
    void makeRoom() { QFile::remove(folder_ + QStringLiteral("/filler")); }

private:
    QString folder_;
    bool mounted_ = false;
};

// Every file the process writes is cut at this size: a write fails half-way through.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // Past the limit a write fails with EFBIG; the signal would end the test.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return set_; }
    void lift() {
        if (set_) {
            ::setrlimit(RLIMIT_FSIZE, &before_);
            std::signal(SIGXFSZ, previous_);
            set_ = false;
        }
    }

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
    bool set_ = false;
};

// The settings of an earlier run: six paths and the colour set.
void storeOldSettings(Registry& registry) {
    TileOptions old{TileSets::builtIn()};
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        old.setUserPath(n, QStringLiteral("/home/mira/old%1.bmp").arg(n));
    }
    QVERIFY(SaveSettings(registry, old));
}

}  // namespace

class TestSettingsSave : public QObject {
    Q_OBJECT

private slots:
    void saveThatCannotCompleteKeepsTheOldFileWhole_data();
    void saveThatCannotCompleteKeepsTheOldFileWhole();
};

void TestSettingsSave::saveThatCannotCompleteKeepsTheOldFileWhole_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("disk full") << "full";
    QTest::newRow("disk with one page free") << "nearly full";
    QTest::newRow("write cut short half-way") << "cut";
    QTest::newRow("folder read-only") << "read-only";
}

void TestSettingsSave::saveThatCannotCompleteKeepsTheOldFileWhole() {
    QFETCH(QString, fault);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString folder = home.filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SmallDisk> disk;
    if (fault.endsWith(QLatin1String("full"))) {
        disk = std::make_unique<SmallDisk>(folder);
        if (!disk->isMounted()) {
            QSKIP("no right to mount a small tmpfs here");
        }
    }
    const QString file = folder + QLatin1Char('/') + kStoreFile;
    ScriptedMessageBox messages;
    Registry registry(folder, messages);
    storeOldSettings(registry);
    const QByteArray before = readFile(file);
    QVERIFY(before.contains("old6.bmp"));

    // Ok with the shape set and longer paths: more than the old file holds.
    TileOptions chosen{TileSets::builtIn()};
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        chosen.setUserPath(n, QStringLiteral("/home/mira/pictures/new tiles/tile%1.bmp").arg(n));
    }
    chosen.clickOption(2);

    std::optional<ReadOnlyFolder> readOnly;
    std::optional<FileSizeLimit> limit;
    if (disk) {
        disk->fill(fault == "full" ? 0 : 4096);
    } else if (fault == "cut") {
        limit.emplace(before.size() / 2);
        QVERIFY(limit->isSet());
    } else {
        readOnly.emplace(folder);
        if (!readOnly->isReadOnly()) {
            QSKIP(qPrintable(QStringLiteral("cannot make a folder read-only here: ") +
                             ReadOnlyFolder::method()));
        }
    }
    const bool saved = SaveSettings(registry, chosen);
    if (limit) {
        limit->lift();
    }
    QVERIFY(!saved);
    QCOMPARE(readFile(file), before);
    QCOMPARE(QDir(folder).entryList(QStringList(kStoreFile + QStringLiteral("*")), QDir::Files),
             QStringList(kStoreFile));
    // What the store answers is what the file holds.
    QCOMPARE(registry.ReadValue(kSettingsKey, QStringLiteral("img6")),
             QStringLiteral("/home/mira/old6.bmp"));
    QCOMPARE(registry.ReadValue(kSettingsKey, QStringLiteral("pic2")), QStringLiteral("False"));
    QVERIFY(messages.asked.isEmpty());

    // Once there is room again, the same Ok stores the choice.
    if (disk) {
        disk->makeRoom();
    }
    readOnly.reset();
    QVERIFY(SaveSettings(registry, chosen));
    ScriptedMessageBox nextMessages;
    Registry next(folder, nextMessages);
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("img6")),
             QStringLiteral("/home/mira/pictures/new tiles/tile6.bmp"));
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("pic2")), QStringLiteral("True"));
}

int main(int argc, char* argv[]) {
    ReadOnlyFolder::prepareProcess();
    QCoreApplication app(argc, argv);
    TestSettingsSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingssave.moc"
