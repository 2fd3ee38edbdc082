// The options' Ok and the settings file's lock: one write per Ok, and a lock that cannot be had
// fails the save at once instead of holding the game.
#include "common/GameFixture.h"
#include "common/HostileFiles.h"

#include "settings/TileSettings.h"
#include "windows/settings/frmOptions.h"

#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScopeGuard>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Presses Ok in the options dialog while the settings file's lock is free, held or impossible to
// take, then checks what reached the disk and what the player was told. The tests prepare the
// settings folder in the GameFixture callback, act through chooseSetAndOk and read the result back
// from the file and the registry. FolderWatch counts only what happens after it is made, so it has
// to follow that preparation. HangWatch encloses the Ok wherever a lock stands in the way.
const QString kStoreFile = QStringLiteral("HKEY_LOCAL_MACHINE.ini");

// Ends the test run when the watched steps do not return within the bound: a hang is the
// fault here, and a test that hung would tell nothing.
class HangWatch {
public:
    explicit HangWatch(const char* what) : what_(what), thread_([this] { watch(); }) {}
    // Returning in time ends the watch: the flag is set, the thread wakes and is joined, so no
    // watching thread outlives the object.
    ~HangWatch() {
        {
            // Setting the flag under the mutex keeps the wake-up from falling between the
            // watcher's look at done_ and its sleep. The block ends before the join because the
            // watcher needs the mutex again to leave its wait.
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        returned_.notify_all();
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    void watch() {
        std::unique_lock lock(mutex_);
        // The predicate covers both a spurious wake-up and a flag set before the wait began. The
        // result is false only when 20 seconds have passed and done_ is still unset.
        if (!returned_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
            std::fprintf(stderr, "FAIL! %s did not return within 20 s\n", what_);
            std::fflush(stderr);
            // _Exit runs no destructors or exit handlers, which could themselves wait for the
            // thread that hangs. That is also why the message is flushed by hand first.
            std::_Exit(1);
        }
    }

    // Kept as a bare pointer, so the text must outlive the watch; the callers pass string
    // literals.
    const char* what_;
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    // Must stay the last member: members are initialised in the order of declaration, and the
    // thread uses the mutex, the condition and the flag as soon as it starts.
    std::thread thread_;
};

// Counts what happens to the settings file in its folder: how often a finished file took its
// name (renamed onto it, or linked there when there was none), and how often its lock was made.
class FolderWatch {
public:
    // Non-blocking, so that look() ends when the queue is empty instead of waiting for another
    // event.
    explicit FolderWatch(const QString& folder) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        // A rename onto the settings file reports IN_MOVED_TO; a hard link or a newly made lock
        // reports IN_CREATE. The folder has to exist already, or the watch cannot be added.
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                                    IN_MOVED_TO | IN_CREATE) >= 0;
    }
    ~FolderWatch() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool isWatching() const { return watching_; }

    // Reads the events so far; the counts go on from the last look.
    void look() {
        // The events are read in place through a cast pointer, so the buffer needs the alignment
        // of inotify_event.
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) {
                return;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // The name is padded with zero bytes up to len, and decoding stops at the first of
                // them. Events without a name have len 0 and match neither file.
                const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
                if ((event->mask & (IN_MOVED_TO | IN_CREATE)) && name == kStoreFile) {
                    ++written;
                }
                if ((event->mask & IN_CREATE) && name == kStoreFile + QStringLiteral(".lock")) {
                    ++locked;
                }
                // Events differ in length. For HKEY_LOCAL_MACHINE.ini, 22 characters and a zero
                // byte are padded to 32, which with the 16 bytes of the header makes a step of 48.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    // Never reset: after two Oks that write once each, it stands at 2.
    int written = 0;
    int locked = 0;

private:
    int fd_;
    bool watching_ = false;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing)");
}

// The settings of an earlier run: six paths and the colour set.
void storeOldSettings(Registry& registry) {
    registry.MakeKey(kSettingsKey);
    for (int n = 1; n <= 6; ++n) {
        registry.WriteValue(kSettingsKey, QStringLiteral("img%1").arg(n),
                            QStringLiteral("/home/mira/old%1.bmp").arg(n));
    }
    for (int n = 1; n <= 5; ++n) {
        // Just one of the five is True: pic1 is the old choice that the tests later find kept or
        // replaced.
        registry.WriteValue(kSettingsKey, QStringLiteral("pic%1").arg(n),
                            n == 1 ? QStringLiteral("True") : QStringLiteral("False"));
    }
}

// The player opens the options, picks a set and confirms.
void chooseSetAndOk(GameFixture& f, int option) {
    frmOptions& dialog = f.window.optionsDialog();
    // Ok hides the dialog, so it is shown anew for each choice; a test may call this twice on one
    // fixture.
    dialog.show();
    QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option)),
                      Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
}

}  // namespace

class TestSettingsLock : public QObject {
    Q_OBJECT

private slots:
    void okWritesTheFileOnce_data();
    void okWritesTheFileOnce();
    void okWithALockThatCannotBeHadTellsThePlayerAndWritesNothing_data();
    void okWithALockThatCannotBeHadTellsThePlayerAndWritesNothing();
    void okWaitsForALockThatAnotherCopyHoldsForAMoment();
    void okThroughALinkWaitsForTheLockBesideTheFileItLeadsTo();
    void okInAFolderOfAnotherUserTellsThePlayerAndWritesNothing();
};

void TestSettingsLock::okWritesTheFileOnce_data() {
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("first run, no file yet") << true;
    QTest::newRow("a file of an earlier run") << false;
}

void TestSettingsLock::okWritesTheFileOnce() {
    QFETCH(bool, firstRun);
    QString folder;
    GameFixture f([&](GameFixture& fixture) {
        folder = fixture.folder.filePath(QStringLiteral("settings"));
        // Made even for a first run, because FolderWatch needs a folder to watch. A QVERIFY that
        // fails in this lambda leaves only the lambda, not the test.
        QVERIFY(QDir().mkpath(folder));
        if (!firstRun) {
            storeOldSettings(fixture.registry);
        }
    });
    // Made after the old settings were stored, so their writes are not counted.
    FolderWatch watch(folder);
    QVERIFY(watch.isWatching());

    chooseSetAndOk(f, 2);
    watch.look();
    QCOMPARE(watch.written, 1);
    QCOMPARE(watch.locked, 1);
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic2")), QStringLiteral("True"));
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("img1")),
             firstRun ? QString() : QStringLiteral("/home/mira/old1.bmp"));

    chooseSetAndOk(f, 4);
    watch.look();
    // The count includes the first Ok, so 2 means that the second one wrote once as well.
    QCOMPARE(watch.written, 2);
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic2")), QStringLiteral("False"));
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic4")), QStringLiteral("True"));
}

void TestSettingsLock::okWithALockThatCannotBeHadTellsThePlayerAndWritesNothing_data() {
    // The test itself makes both links and the held lock; the folder and the FIFO come from
    // hostile::make, which gets the kind as its argument.
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("dangling link") << "dangling link";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a file") << "link to a file";
    QTest::newRow("held by another running copy") << "held";
}

void TestSettingsLock::okWithALockThatCannotBeHadTellsThePlayerAndWritesNothing() {
    QFETCH(QString, kind);
    QString store;
    // Declared before the fixture because the callback fills it. Left alone, it would be destroyed
    // after the fixture, so the scope guard below resets it earlier.
    std::unique_ptr<QLockFile> otherCopy;
    GameFixture f([&](GameFixture& fixture) {
        store = fixture.folder.filePath(QStringLiteral("settings/") + kStoreFile);
        // The old settings go in before the lock is blocked, as storing them needs the lock too.
        storeOldSettings(fixture.registry);
        const QString lock = store + QStringLiteral(".lock");
        if (kind == "dangling link") {
            QVERIFY(QFile::link(fixture.folder.filePath(QStringLiteral("gone")), lock));
        } else if (kind == "link to a file") {
            QFile target(fixture.folder.filePath(QStringLiteral("target")));
            QVERIFY(target.open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(target.fileName(), lock));
        } else if (kind == "held") {
            otherCopy = std::make_unique<QLockFile>(lock);
            QVERIFY(otherCopy->tryLock(0));
        } else {
            QVERIFY(hostile::make(kind, lock));
        }
    });
    // The other copy lets its lock go before the game's folder goes.
    const auto endOtherCopy = qScopeGuard([&otherCopy] { otherCopy.reset(); });
    const QString lock = store + QStringLiteral(".lock");
    const QByteArray storeBefore = readFile(store);
    const QByteArray lockBefore = hostile::describe(lock);

    {
        // The inner block ends the watch as soon as Ok returns, so the checks below do not count
        // against its time.
        const HangWatch watch("Options, Ok");
        chooseSetAndOk(f, 3);
    }
    QVERIFY(!f.window.optionsDialog().isVisible());
    QCOMPARE(f.messages.asked, QList<MessageRequest>{kSettingsSaveError});
    QCOMPARE(readFile(store), storeBefore);
    // The obstacle must be left as it was found, neither removed nor replaced.
    QCOMPARE(hostile::describe(lock), lockBefore);
    // The chosen set is on the board for this run; the store still holds the old choice.
    QCOMPARE(f.window.session().tiles().selection(), 3);
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic1")), QStringLiteral("True"));
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic3")), QStringLiteral("False"));
}

void TestSettingsLock::okWaitsForALockThatAnotherCopyHoldsForAMoment() {
    QString lockPath;
    GameFixture f([&](GameFixture& fixture) {
        lockPath = fixture.folder.filePath(QStringLiteral("settings/") + kStoreFile + ".lock");
        storeOldSettings(fixture.registry);
    });
    QLockFile otherCopy(lockPath);
    QVERIFY(otherCopy.tryLock(0));
    // The other copy finishes its write while this one waits.
    std::thread release([&otherCopy] {
        // Long enough for the Ok to meet the held lock, and short enough for the store to be still
        // waiting when it is released.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        otherCopy.unlock();
    });
    {
        const HangWatch watch("Options, Ok");
        chooseSetAndOk(f, 4);
    }
    // No check that can return may stand between starting the thread and this join: destroying a
    // thread that is still joinable ends the program.
    release.join();
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic4")), QStringLiteral("True"));
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic1")), QStringLiteral("False"));
    QVERIFY(!QFileInfo::exists(lockPath));
}

void TestSettingsLock::okThroughALinkWaitsForTheLockBesideTheFileItLeadsTo() {
    // The settings file is a link to a file that another copy reaches by its own path.
    QString store;
    QString real;
    GameFixture f([&](GameFixture& fixture) {
        store = fixture.folder.filePath(QStringLiteral("settings/") + kStoreFile);
        storeOldSettings(fixture.registry);
        real = fixture.folder.filePath(QStringLiteral("shared/") + kStoreFile);
        QVERIFY(QDir().mkpath(QFileInfo(real).path()));
        // The store writes an ordinary file first; it is then moved away and a link put in its old
        // place.
        QVERIFY(QFile::rename(store, real));
        QVERIFY(QFile::link(real, store));
    });
    // The other copy holds the lock beside the file, has read it and writes its own choice of
    // a picture while this copy's Ok waits.
    QLockFile otherCopy(real + QStringLiteral(".lock"));
    QVERIFY(otherCopy.tryLock(0));
    // Read with the lock held, as another copy would do before changing one value and writing the
    // whole text back.
    QByteArray othersText = readFile(real);
    othersText.replace("old6.bmp", "other6.bmp");
    std::thread other([&otherCopy, &real, &othersText] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QSaveFile file(real);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(othersText);
            // The commit puts the new text in place before the lock is released, so an Ok that
            // waited for the lock finds other6.bmp when it reads.
            file.commit();
        }
        otherCopy.unlock();
    });
    {
        const HangWatch watch("Options, Ok");
        chooseSetAndOk(f, 4);
    }
    other.join();
    QVERIFY(f.messages.asked.isEmpty());
    // The write must go through to the file behind the link, not put an ordinary file in the
    // link's place.
    QVERIFY(QFileInfo(store).isSymLink());
    const QByteArray text = readFile(real);
    // Both choices must survive. An Ok that wrote from settings read before it had the lock would
    // bring old6.bmp back.
    QVERIFY2(text.contains("other6.bmp") && text.contains("pic4=True"), text.constData());
    QVERIFY(!QFileInfo::exists(store + QStringLiteral(".lock")));
}

void TestSettingsLock::okInAFolderOfAnotherUserTellsThePlayerAndWritesNothing() {
    if (::geteuid() != 0) {
        QSKIP("only root can give a folder to another user here");
    }
    QString folder;
    GameFixture f([&](GameFixture& fixture) {
        folder = fixture.folder.filePath(QStringLiteral("settings"));
        storeOldSettings(fixture.registry);
        // Given away only after the old settings are stored. Root can write here whatever the
        // folder's mode says, so the expected failure has to come from the store's own refusal.
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    });
    const QByteArray before = readFile(folder + QLatin1Char('/') + kStoreFile);

    chooseSetAndOk(f, 2);
    QCOMPARE(f.messages.asked, QList<MessageRequest>{kSettingsSaveError});
    QCOMPARE(readFile(folder + QLatin1Char('/') + kStoreFile), before);
    QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + kStoreFile + QStringLiteral(".lock")));
}

QTEST_MAIN(TestSettingsLock)
#include "tst_settingslock.moc"
