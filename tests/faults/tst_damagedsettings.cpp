// A damaged settings file: the game starts with the default tiles and the file is kept aside.
#include "common/Files.h"
#include "common/GameInstallation.h"

#include "settings/TileOptions.h"
#include "settings/TileSettings.h"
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
    QTest::newRow("comments beside a line that is no value") << QByteArray(
        "\xEF\xBB\xBF# mine\n[Software_5CZolm_5CVamby-Zirud]\n_key=\n"
        "; pic5=True\npic2=True\nno value here\n");
    QTest::newRow("bytes that are no text") << QByteArray("\x00\x01\xfe\xff\x1b[2J\x00\x7f", 10);
}

// Files edited by hand as text editors and habits leave them. Each chooses the shape set and
// one user tile's path; a comment that looks like a value counts for nothing.
void addHandEditedRows() {
    QTest::addColumn<QByteArray>("edited");
    const QByteArray keys =
        "[Software]\n_key=\n[Software_5CZolm]\n_key=\n[Software_5CZolm_5CVamby-Zirud]\n_key=\n";
    const QByteArray values = "img1=/home/mira/one.bmp\npic1=False\npic2=True\n";
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + keys + values;
    QTest::newRow("byte-order mark and CR LF line ends")
        << QByteArray("\xEF\xBB\xBF" + keys + values).replace("\n", "\r\n");
    QTest::newRow("# comment at the top") << "# the tiles of the game\n" + keys + values;
    QTest::newRow("# comments among the values")
        << keys + "# pic5=True\n" + values + "  # indented, after the values\n";
    QTest::newRow("; comment") << "; written by hand\n" + keys + "; pic5=True\n" + values;
    QTest::newRow("# comment after a byte-order mark")
        << "\xEF\xBB\xBF# mine\n" + keys + values + "\n#\n";
}

}  // namespace

class TestDamagedSettings : public QObject {
    Q_OBJECT

private slots:
    void gameStartsWithTheDefaultTilesAndKeepsTheDamagedFile_data() { addDamagedRows(); }
    void gameStartsWithTheDefaultTilesAndKeepsTheDamagedFile();
    void programStartsAndKeepsTheDamagedFile_data() { addDamagedRows(); }
    void programStartsAndKeepsTheDamagedFile();
    void gameReadsAFileEditedByHandAndLeavesIt_data() { addHandEditedRows(); }
    void gameReadsAFileEditedByHandAndLeavesIt();
    void programReadsAFileEditedByHandAndLeavesIt_data() { addHandEditedRows(); }
    void programReadsAFileEditedByHandAndLeavesIt();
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

void TestDamagedSettings::gameReadsAFileEditedByHandAndLeavesIt() {
    QFETCH(QByteArray, edited);
    QString store;
    GameFixture f([&](GameFixture& fixture) {
        store = fixture.folder.filePath(QStringLiteral("settings/") + kStoreFile);
        QVERIFY(writeFile(store, edited));
    });
    const TileOptions& tiles = f.window.optionsDialog().tiles();
    QCOMPARE(tiles.userPath(1), QStringLiteral("/home/mira/one.bmp"));
    QCOMPARE(tiles.selection(), 2);
    const TileSets builtIn = TileSets::builtIn();
    for (int n = 1; n <= 6; ++n) {
        QVERIFY(f.window.session().tiles().pictures().picture(n) == builtIn.picture(2, n));
    }
    QCOMPARE(readFile(store), edited);
    QVERIFY(!QFile::exists(store + QStringLiteral(".bad")));

    // Ok keeps the values and writes them as the game writes its own.
    f.window.optionsDialog().show();
    QTest::mouseClick(f.window.optionsDialog().findChild<QPushButton*>("Command3"), Qt::LeftButton);
    QSettings stored(store, QSettings::IniFormat);
    QCOMPARE(stored.status(), QSettings::NoError);
    ScriptedMessageBox messages;
    Registry next(QFileInfo(store).path(), messages);
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("img1")),
             QStringLiteral("/home/mira/one.bmp"));
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("pic2")), QStringLiteral("True"));
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("pic5")), QStringLiteral("False"));
}

void TestDamagedSettings::programReadsAFileEditedByHandAndLeavesIt() {
    QFETCH(QByteArray, edited);
    GameInstallation game;
    QVERIFY(game.isValid());
    QVERIFY(writeFile(game.settingsFile(), edited));
    game.writeScores(GameInstallation::unsortedDefaultScores());

    auto program = game.start();
    QVERIFY2(game.waitForScores(kDefaultScores), "the program did not come up");
    QCOMPARE(program->state(), QProcess::Running);
    QCOMPARE(readFile(game.settingsFile()), edited);
    QVERIFY(!QFile::exists(game.settingsFile() + QStringLiteral(".bad")));
    killAndWait(*program);
}

QTEST_MAIN(TestDamagedSettings)
#include "tst_damagedsettings.moc"
