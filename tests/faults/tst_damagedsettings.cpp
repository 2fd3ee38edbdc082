// A damaged settings file: the game starts with the default tiles and the file is kept aside.
#include "common/Files.h"
#include "common/GameInstallation.h"

#include "settings/StoredSettings.h"
#include "settings/TileOptions.h"
#include "settings/ui/frmOptions.h"

#include "common/GameFixture.h"

#include <QPushButton>
#include <QSettings>

namespace {

const QString kStoreFile = QStringLiteral("HKEY_LOCAL_MACHINE.ini");

void addDamagedRows() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("a key's section cut short")
        << QByteArray("[Software_5CZolm_5CVamby-Zirud\n_key=\nimg1=/home/mira/one.bmp\n");
    // What can be read of it chooses the user tiles; none of it counts.
    QTest::newRow("a line that is no value") << QByteArray(
        "[Software]\n_key=\n[Software_5CZolm]\n_key=\n"
        "[Software_5CZolm_5CVamby-Zirud]\n_key=\nimg1=/home/mira/one.bmp\n"
        "pic1=False\npic5=True\nthe rest of this file went missing\n");
    QTest::newRow("bytes that are no text") << QByteArray("\x00\x01\xfe\xff\x1b[2J\x00\x7f", 10);
}

}  // namespace

class TestDamagedSettings : public QObject {
    Q_OBJECT

private slots:
    void gameStartsWithTheDefaultTilesAndKeepsTheDamagedFile_data() { addDamagedRows(); }
    void gameStartsWithTheDefaultTilesAndKeepsTheDamagedFile();
    void programStartsAndKeepsTheDamagedFile_data() { addDamagedRows(); }
    void programStartsAndKeepsTheDamagedFile();
};

void TestDamagedSettings::gameStartsWithTheDefaultTilesAndKeepsTheDamagedFile() {
    QFETCH(QByteArray, damaged);
    QString store;
    GameFixture f([&](GameFixture& fixture) {
        store = fixture.folder.filePath(QStringLiteral("settings/") + kStoreFile);
        QVERIFY(writeFile(store, damaged));
    });
    QVERIFY(f.window.isVisible());
    const TileOptions& tiles = f.window.optionsDialog().tiles();
    QCOMPARE(tiles.selection(), 1);
    const TileSets builtIn = TileSets::builtIn();
    for (int n = 1; n <= TileOptions::kUserTileCount; ++n) {
        QCOMPARE(tiles.userPath(n), QString());
        QVERIFY(f.window.session().tiles().pictures().picture(n) == builtIn.picture(1, n));
    }
    QCOMPARE(readFile(store + QStringLiteral(".bad")), damaged);
    QVERIFY(!QFile::exists(store));

    // The options' Ok stores the settings in a new file and leaves the damaged one as it is.
    f.window.optionsDialog().show();
    QTest::mouseClick(f.window.optionsDialog().findChild<QPushButton*>("Command3"), Qt::LeftButton);
    QSettings stored(store, QSettings::IniFormat);
    QCOMPARE(stored.status(), QSettings::NoError);
    QCOMPARE(f.registry.ReadValue(kSettingsKey, QStringLiteral("pic1")), QStringLiteral("True"));
    QCOMPARE(readFile(store + QStringLiteral(".bad")), damaged);
}

void TestDamagedSettings::programStartsAndKeepsTheDamagedFile() {
    QFETCH(QByteArray, damaged);
    GameInstallation game;
    QVERIFY(game.isValid());
    const QString store = game.path(QStringLiteral("config/vamby-zirud/") + kStoreFile);
    QVERIFY(writeFile(store, damaged));
    game.writeScores(GameInstallation::unsortedDefaultScores());

    auto program = game.start();
    QVERIFY2(game.waitForScores(kDefaultScores), "the program did not come up");
    QCOMPARE(program->state(), QProcess::Running);
    QCOMPARE(readFile(store + QStringLiteral(".bad")), damaged);
    QVERIFY(!QFile::exists(store));
    killAndWait(*program);
}

QTEST_MAIN(TestDamagedSettings)
#include "tst_damagedsettings.moc"
