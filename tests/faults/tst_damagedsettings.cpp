// Settings files that are no text are kept aside; those written by hand are read as written.
#include "common/Files.h"
#include "common/GameInstallation.h"

#include "settings/TileOptions.h"
#include "settings/TileSettings.h"
#include "windows/settings/frmOptions.h"

#include "common/GameFixture.h"

#include <QPushButton>
#include <QSettings>

namespace {

const QString kStoreFile = QStringLiteral("HKEY_LOCAL_MACHINE.ini");

void addDamagedRows() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("bytes that are no text") << QByteArray("\x00\x01\xfe\xff\x1b[2J\x00\x7f", 10);
    // A file whose last blocks a crash left as zeros.
    QTest::newRow("zeros where the values were")
        << QByteArray("[Software_5CZolm_5CVamby-Zirud]\n_key=\nimg1=/home/mira/one.bmp\n" +
                      QByteArray(300, '\0'));
    QTest::newRow("written as UTF-16")
        << QByteArray::fromHex("fffe5b0053006f0066007400770061007200650020005d000a00");
}

// Files edited by hand as text editors and habits leave them, each with the path of user
// tile 1 as a person wrote it. Each chooses the shape set and two user tiles' paths; a
// comment that looks like a value counts for nothing, and so does a line that is no value.
void addHandEditedRows() {
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<QString>("path");
    const QByteArray keys =
        "[Software]\n_key=\n[Software_5CZolm]\n_key=\n[Software_5CZolm_5CVamby-Zirud]\n_key=\n";
    const QByteArray values =
        "img1=/home/mira/one.bmp\nimg2=/home/mira/two.bmp\npic1=False\n"
        "pic2=True\n";
    const QString one = QStringLiteral("/home/mira/one.bmp");
    const auto withPath = [&values](const QByteArray& path) {
        return QByteArray(values).replace("/home/mira/one.bmp", path);
    };
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + keys + values << one;
    QTest::newRow("byte-order mark and CR LF line ends")
        << QByteArray("\xEF\xBB\xBF" + keys + values).replace("\n", "\r\n") << one;
    QTest::newRow("# comment at the top") << "# the tiles of the game\n" + keys + values << one;
    QTest::newRow("# comments among the values")
        << keys + "# pic5=True\n" + values + "  # indented, after the values\n"
        << one;
    QTest::newRow("; comment") << "; written by hand\n" + keys + "; pic5=True\n" + values << one;
    QTest::newRow("# comment after a byte-order mark")
        << "\xEF\xBB\xBF# mine\n" + keys + values + "\n#\n"
        << one;
    QTest::newRow("a quote in the path")
        << keys + withPath("/home/mira/\"one\".bmp") << QStringLiteral("/home/mira/\"one\".bmp");
    QTest::newRow("a lone quote in the path") << keys + withPath("/home/mira/12\" tile.bmp")
                                              << QStringLiteral("/home/mira/12\" tile.bmp");
    QTest::newRow("a semicolon in the path")
        << keys + withPath("/home/mira/one;two.bmp") << QStringLiteral("/home/mira/one;two.bmp");
    QTest::newRow("a hash in the path")
        << keys + withPath("/home/mira/#1.bmp") << QStringLiteral("/home/mira/#1.bmp");
    QTest::newRow("an equals sign in the path")
        << keys + withPath("/home/mira/a=b.bmp") << QStringLiteral("/home/mira/a=b.bmp");
    QTest::newRow("a backslash in the path") << keys + withPath("/home/mira/back\\slash.bmp")
                                             << QStringLiteral("/home/mira/back\\slash.bmp");
    QTest::newRow("spaces round the equals sign")
        << keys + QByteArray(values).replace("img1=", "img1 = ") << one;
    QTest::newRow("true in lower case") << keys + QByteArray(values).replace("True", "true") << one;
    QTest::newRow("TRUE in capitals") << keys + QByteArray(values).replace("True", "TRUE") << one;
    QTest::newRow("sections in lower case") << keys.toLower() + values << one;
    QTest::newRow("names in capitals") << keys + QByteArray(values).replace("img", "IMG") << one;
    QTest::newRow("the key's own backslashes") << "[Software\\Zolm\\Vamby-Zirud]\n" + values << one;
    QTest::newRow("a line that is no value")
        << keys + values + "the rest of this file went missing\n"
        << one;
    QTest::newRow("a section cut short, then the key's")
        << "[Other\n_key=\npic5=True\n" + keys + values << one;
    QTest::newRow("no line end at the end") << keys + values.chopped(1) << one;
}

// The lines of a file that hold no value of the settings key: comments, other keys' values
// and what the store cannot read.
QList<QByteArray> otherLines(const QByteArray& file) {
    QList<QByteArray> lines;
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray name = line.trimmed().toLower();
        if (!name.startsWith("img") && !name.startsWith("pic") && !name.isEmpty() &&
            !name.startsWith("\xef\xbb\xbf")) {
            lines.append(line);
        }
    }
    return lines;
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
    QFETCH(QString, path);
    QString store;
    GameFixture f([&](GameFixture& fixture) {
        store = fixture.folder.filePath(QStringLiteral("settings/") + kStoreFile);
        QVERIFY(writeFile(store, edited));
    });
    const TileOptions& tiles = f.window.optionsDialog().tiles();
    QCOMPARE(tiles.userPath(1), path);
    QCOMPARE(tiles.userPath(2), QStringLiteral("/home/mira/two.bmp"));
    QCOMPARE(tiles.selection(), 2);
    const TileSets builtIn = TileSets::builtIn();
    for (int n = 1; n <= 6; ++n) {
        QVERIFY(f.window.session().tiles().pictures().picture(n) == builtIn.picture(2, n));
    }
    QCOMPARE(readFile(store), edited);
    QVERIFY(!QFile::exists(store + QStringLiteral(".bad")));

    // Ok keeps the values and every other line as it stands.
    f.window.optionsDialog().show();
    QTest::mouseClick(f.window.optionsDialog().findChild<QPushButton*>("Command3"), Qt::LeftButton);
    QVERIFY(f.messages.asked.isEmpty());
    const QByteArray written = readFile(store);
    const QList<QByteArray> linesWritten = written.split('\n');
    for (const QByteArray& line : otherLines(edited)) {
        QVERIFY2(linesWritten.contains(line), line.constData());
    }
    ScriptedMessageBox messages;
    Registry next(QFileInfo(store).path(), messages);
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("img1")), path);
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("img2")),
             QStringLiteral("/home/mira/two.bmp"));
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("pic2")), QStringLiteral("True"));
    QCOMPARE(next.ReadValue(kSettingsKey, QStringLiteral("pic5")), QStringLiteral("False"));
    // A second Ok changes nothing more.
    QTest::mouseClick(f.window.optionsDialog().findChild<QPushButton*>("Command3"), Qt::LeftButton);
    QCOMPARE(readFile(store), written);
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
