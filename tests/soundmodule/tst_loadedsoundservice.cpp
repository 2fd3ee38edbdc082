// Tests of the sound service that loads its module once the window is up.
#include "platform/LoadedSoundService.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Tests that LoadedSoundService loads its module only on request, hands requests on in order and
// stays silent when no module can be used. init() gives each test its own copy of the recording
// module, and requests() reads back what that copy noted: "made" when its service is created, then
// the prepare and play calls, and "ended" when it is destroyed. prepare() leaves the load to run
// later, so those tests turn the event loop, while play() completes the load before it returns.
class TestLoadedSoundService : public QObject {
    Q_OBJECT

private slots:
    void init();

    void nothingLoadsBeforeTheFirstRequest();
    void prepareLoadsTheModuleAndHandsItTheFiles();
    void cueDuringTheLoadWaitsForItAndKeepsTheOrder();
    void cueBeforeAnyPrepareLoadsTheModule();
    void firstExistingPathIsTheModule();
    void endingTheServiceEndsTheModulesService();
    void noUsableModuleLeavesTheGameSilent_data();
    void noUsableModuleLeavesTheGameSilent();

private:
    // The requests the copy of the module has recorded; loads the copy.
    QStringList requests();

    std::unique_ptr<QTemporaryDir> folder_;
    // A fresh copy for each test: a loaded module stays loaded, with what it recorded.
    QString module_;
};

void TestLoadedSoundService::init() {
    // Also deletes the folder of the test or data row before, together with its copy of the
    // module.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    module_ = folder_->filePath(QStringLiteral("sound-%1.so").arg(QTest::currentTestFunction()));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_SOUND_MODULE), module_));
}

// Looks up the module's exported function by its plain name and copies the list. If that fails,
// the answer is a text that matches no expected list, so the comparison shows the cause.
QStringList TestLoadedSoundService::requests() {
    QLibrary module(module_);
    auto recorded = reinterpret_cast<QStringList* (*)()>(module.resolve("fakeSoundRequests"));
    return recorded != nullptr ? *recorded() : QStringList{QStringLiteral("no module")};
}

void TestLoadedSoundService::nothingLoadsBeforeTheFirstRequest() {
    LoadedSoundService sound({module_});
    // Turns the event loop for a moment, so that a load started by the constructor would have a
    // chance to show.
    QTest::qWait(50);
    QVERIFY(!QLibrary(module_).isLoaded());
    QVERIFY(sound.loaded() == nullptr);
}

void TestLoadedSoundService::prepareLoadsTheModuleAndHandsItTheFiles() {
    LoadedSoundService sound({module_});
    sound.prepare({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
    // The load waits a moment for the window's first drawing, ends on its own thread, and
    // its end comes back through the event loop.
    QVERIFY(!QLibrary(module_).isLoaded());
    QTRY_VERIFY(sound.loaded() != nullptr);
    // The brackets around the list keep the macro from taking its commas as separators between
    // arguments.
    QCOMPARE(requests(),
             (QStringList{QStringLiteral("made"), QStringLiteral("prepare a.wav,b.wav")}));
}

void TestLoadedSoundService::cueDuringTheLoadWaitsForItAndKeepsTheOrder() {
    LoadedSoundService sound({module_});
    sound.prepare({QStringLiteral("a.wav")});
    sound.play(QStringLiteral("move.wav"));
    // Checked without turning the event loop, so play() itself must have finished the load. The
    // files from the earlier prepare() go to the module before the cue.
    QVERIFY(sound.loaded() != nullptr);
    sound.prepare({QStringLiteral("c.wav")});
    QCOMPARE(requests(),
             (QStringList{QStringLiteral("made"), QStringLiteral("prepare a.wav"),
                          QStringLiteral("play move.wav"), QStringLiteral("prepare c.wav")}));
    // The scheduled load and its report, still to come, change nothing.
    QTest::qWait(LoadedSoundService::kLoadDelay.count() + 100);
    // The delayed load from prepare() still comes due after play() has loaded the module, and it
    // must not create a second service.
    QCOMPARE(requests().count(QStringLiteral("made")), 1);
}

void TestLoadedSoundService::cueBeforeAnyPrepareLoadsTheModule() {
    LoadedSoundService sound({module_});
    sound.play(QStringLiteral("win.wav"));
    QCOMPARE(requests(), (QStringList{QStringLiteral("made"), QStringLiteral("play win.wav")}));
}

// The missing path is passed over and the next one in the list is used.
void TestLoadedSoundService::firstExistingPathIsTheModule() {
    LoadedSoundService sound({folder_->filePath(QStringLiteral("missing.so")), module_});
    sound.play(QStringLiteral("lost.wav"));
    QVERIFY(sound.loaded() != nullptr);
    QCOMPARE(requests().last(), QStringLiteral("play lost.wav"));
}

void TestLoadedSoundService::endingTheServiceEndsTheModulesService() {
    {
        LoadedSoundService sound({module_});
        sound.prepare({QStringLiteral("a.wav")});
        // Ended while the load may still run: it waits for the load.
    }
    {
        LoadedSoundService sound({module_});
        sound.play(QStringLiteral("move.wav"));
    }
    // The module stays loaded after both services are gone, so its list can still be read and
    // covers both.
    const QStringList recorded = requests();
    QCOMPARE(recorded.last(), QStringLiteral("ended"));
    // Whether the first service ever came to be made depends on how far its load got, so the test
    // compares the two counts instead of expecting a fixed list.
    QCOMPARE(recorded.count(QStringLiteral("made")), recorded.count(QStringLiteral("ended")));
}

void TestLoadedSoundService::noUsableModuleLeavesTheGameSilent_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QStringLiteral("missing.so") << QByteArray();
    QTest::newRow("not a library") << QStringLiteral("text.so") << QByteArray("not a library\n");
    QTest::newRow("a folder") << QStringLiteral("folder.so") << QByteArray();
}

// Empty content means that no file is written: the first row leaves the path missing and the last
// makes a folder there. The written file is closed at the end of its block, before the service
// looks at it.
void TestLoadedSoundService::noUsableModuleLeavesTheGameSilent() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    const QString path = folder_->filePath(file);
    if (!content.isEmpty()) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(content);
    } else if (file == QStringLiteral("folder.so")) {
        QVERIFY(QDir().mkpath(path));
    }
    LoadedSoundService sound({path});
    sound.prepare({QStringLiteral("a.wav")});
    sound.play(QStringLiteral("move.wav"));
    // The second cue meets a load that has already failed and must be dropped as quietly as the
    // first.
    sound.play(QStringLiteral("move.wav"));
    QVERIFY(sound.loaded() == nullptr);
    // Waits past the delay, so the load scheduled by prepare() has its turn and must leave the
    // service without a module too.
    QTest::qWait(LoadedSoundService::kLoadDelay.count() + 100);
    QVERIFY(sound.loaded() == nullptr);
}

QTEST_MAIN(TestLoadedSoundService)
#include "tst_loadedsoundservice.moc"
