// The high-score table: start-up loading, trimming, the rows and the scores file.
#include "scores/ScoreTable.h"

#include "common/Files.h"
#include "common/HostileFiles.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

const MessageRequest kSaveError{QStringLiteral("There has been a error saving the scores!"),
                                QStringLiteral("Error"), MessageButtons::Ok, MessageIcon::None};

// The file as the game writes it: every line ends with CR LF, the last one too.
QByteArray crlfLines(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

QByteArray crlfTextLines(const QStringList& lines) {
    QList<QByteArray> bytes;
    for (const QString& line : lines) {
        bytes.append(line.toLatin1());
    }
    return crlfLines(bytes);
}

const QByteArray kDefaultFile =
    crlfLines({"100180Tobix (easy)", "200160Fenro (easy)", "300140Mirel (easy)",
               "400120Zarna (easy)", "500100Pelko (easy)"});

bool runningAsRoot() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// A temporary program folder with its scores file and a table over it.
struct Folder {
    QTemporaryDir dir;
    QString path = scoresFilePath(dir.path());
    ScriptedMessageBox messages;
    ScoreTable table{path, messages};
};

// Checks that each row shows the record count - k, cut into its fields.
void verifyRowsMatchTheTable(const ScoreTable& table) {
    const QStringList records = table.records();
    QCOMPARE(records.size(), ScoreTable::kRows);
    for (int k = 1; k <= ScoreTable::kRows; ++k) {
        QCOMPARE(table.row(k), cutRecord(records.at(records.size() - k)));
    }
}

enum class Blocker { ParentIsAFile, FileSizeLimit, ReadOnlyFolder };

}  // namespace

Q_DECLARE_METATYPE(Blocker)

class TestScoreTable : public QObject {
    Q_OBJECT

private slots:
    void firstStartWritesTheDefaultTableAndShowsItsRows();
    void startupKeepsTheFiveBestOfTheFile_data();
    void startupKeepsTheFiveBestOfTheFile();
    void fileInAnyEncodingAPlayerSavesKeepsEveryRecord_data();
    void fileInAnyEncodingAPlayerSavesKeepsEveryRecord();
    void startupWithoutAReadableFileGivesTheDefaultTable_data();
    void startupWithoutAReadableFileGivesTheDefaultTable();
    void failedSaveShowsTheMessageKeepsTheTableAndTheOldFile_data();
    void failedSaveShowsTheMessageKeepsTheTableAndTheOldFile();
    void nameEntryKeepsTheFiveBest_data();
    void nameEntryKeepsTheFiveBest();
    void commaAndEmptyNamesSurviveASaveAndARestart();
    void addKeepsEqualRecordsInTheOrderAdded();
    void loadingManyLinesEqualsAddingEachInTurn_data();
    void loadingManyLinesEqualsAddingEachInTurn();
    void lineEndsCountOnceWhereverTheFileIsSplitForReading();
    void firstStartInThePlayersFolderBeginsFromTheRecordsBesideTheProgram_data();
    void firstStartInThePlayersFolderBeginsFromTheRecordsBesideTheProgram();
};

void TestScoreTable::firstStartWritesTheDefaultTableAndShowsItsRows() {
    Folder folder;

    folder.table.loadAtStartup();

    QCOMPARE(readFile(folder.path), kDefaultFile);
    const QList<RecordFields> rows{{"500", "100", "Pelko (easy)"},
                                   {"400", "120", "Zarna (easy)"},
                                   {"300", "140", "Mirel (easy)"},
                                   {"200", "160", "Fenro (easy)"},
                                   {"100", "180", "Tobix (easy)"}};
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(folder.table.row(k), rows.at(k - 1));
    }
    QCOMPARE(folder.table.fifthRowScore(), QStringLiteral("100"));
    QVERIFY(folder.messages.asked.isEmpty());
}

void TestScoreTable::startupKeepsTheFiveBestOfTheFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("seven records in any order")
        << crlfLines({"300100C (hard)", "700100G (easy)", "100100A (easy)", "500100E (hard)",
                      "200100B (easy)", "600100F (easy)", "400100D (easy)"})
        << crlfLines({"300100C (hard)", "400100D (easy)", "500100E (hard)", "600100F (easy)",
                      "700100G (easy)"});
    QTest::newRow("three records get the defaults")
        << crlfLines({"450010Abi (hard)", "050010Cor (easy)", "250010Bea (easy)"})
        << crlfLines({"250010Bea (easy)", "300140Mirel (easy)", "400120Zarna (easy)",
                      "450010Abi (hard)", "500100Pelko (easy)"});
    QTest::newRow("empty file") << QByteArray() << kDefaultFile;
    QTest::newRow("only empty lines") << QByteArray("\r\n\r\n\r\n") << kDefaultFile;
    QTest::newRow("an empty line is an empty record")
        << QByteArray("500100E (easy)\r\n\r\n200100B (easy)\r\n400100D (easy)\r\n300100C (easy)")
        << crlfLines({"", "200100B (easy)", "300100C (easy)", "400100D (easy)", "500100E (easy)"});
    QTest::newRow("lines ending in LF")
        << QByteArray(
               "500100E (easy)\n100100A (easy)\n400100D (easy)\n300100C (easy)\n"
               "200100B (easy)\n")
        << crlfLines({"100100A (easy)", "200100B (easy)", "300100C (easy)", "400100D (easy)",
                      "500100E (easy)"});
    QTest::newRow("lines ending in CR")
        << QByteArray(
               "500100E (easy)\r100100A (easy)\r400100D (easy)\r300100C (easy)\r"
               "200100B (easy)\r")
        << crlfLines({"100100A (easy)", "200100B (easy)", "300100C (easy)", "400100D (easy)",
                      "500100E (easy)"});
    QTest::newRow("mixed line ends, last line without an end")
        << QByteArray(
               "500100E (easy)\n100100A (easy)\r\n400100D (easy)\r300100C (easy)\r\n"
               "200100B (easy)")
        << crlfLines({"100100A (easy)", "200100B (easy)", "300100C (easy)", "400100D (easy)",
                      "500100E (easy)"});
    QTest::newRow("CR CR LF gives empty records that lose")
        << QByteArray(
               "500100E (easy)\r\r\n100100A (easy)\r\r\n400100D (easy)\r\r\n"
               "300100C (easy)\r\r\n200100B (easy)\r\r\n")
        << crlfLines({"100100A (easy)", "200100B (easy)", "300100C (easy)", "400100D (easy)",
                      "500100E (easy)"});
    QTest::newRow("bytes that are not UTF-8 are read as Latin-1 and written as UTF-8")
        << crlfLines({"600100J\xFCrgen (easy)", "200100B\xFF\xFE (easy)", "300100C (easy)",
                      "400100\xC3 (easy)", "500100E (easy)"})
        << crlfLines({"200100B\xC3\xBF\xC3\xBE (easy)", "300100C (easy)", "400100\xC3\x83 (easy)",
                      "500100E (easy)", "600100J\xC3\xBCrgen (easy)"});
    QTest::newRow("UTF-8 name") << crlfLines({"600100Zo\xC3\xAB (easy)"})
                                << crlfLines({"200160Fenro (easy)", "300140Mirel (easy)",
                                              "400120Zarna (easy)", "500100Pelko (easy)",
                                              "600100Zo\xC3\xAB (easy)"});
    QTest::newRow("byte order mark read as a mark, not as a character")
        << "\xEF\xBB\xBF" + kDefaultFile << kDefaultFile;
    const QByteArray longLine = "999001" + QByteArray(qsizetype{100} * 1024, 'x') + " (easy)";
    QTest::newRow("a line of 100 kB")
        << longLine
        << crlfLines({"200160Fenro (easy)", "300140Mirel (easy)", "400120Zarna (easy)",
                      "500100Pelko (easy)", longLine});
    QByteArray manyLines;
    const QList<int> bestAt{10, 20000, 50000, 70000, 99990};
    for (int i = 0; i < 100000; ++i) {
        const int score =
            bestAt.contains(i) ? 904 - static_cast<int>(bestAt.indexOf(i)) : 100 + i % 700;
        manyLines += QByteArray::number(score) + "100N" + QByteArray::number(i) + " (easy)\r\n";
    }
    QTest::newRow("100,000 lines keep their five best")
        << manyLines
        << crlfLines({"900100N99990 (easy)", "901100N70000 (easy)", "902100N50000 (easy)",
                      "903100N20000 (easy)", "904100N10 (easy)"});
    QTest::newRow("short score read as it stands")
        << crlfLines({"96452Mira (easy)"})
        << crlfLines({"200160Fenro (easy)", "300140Mirel (easy)", "400120Zarna (easy)",
                      "500100Pelko (easy)", "96452Mira (easy)"});
    QTest::newRow("records shorter than six characters")
        << crlfLines({"7", "12", "", "999", "99"}) << crlfLines({"", "12", "7", "99", "999"});
}

void TestScoreTable::startupKeepsTheFiveBestOfTheFile() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    Folder folder;
    QVERIFY(writeFile(folder.path, file));

    folder.table.loadAtStartup();

    QCOMPARE(readFile(folder.path), written);
    verifyRowsMatchTheTable(folder.table);
    QVERIFY(folder.messages.asked.isEmpty());
}

// Six records with names beyond ASCII, none in its place: an editor may have saved them in
// any encoding, and the file the game writes back holds the five best in UTF-8.
const QStringList kNamedRecords{
    QStringLiteral("400120Zarna (easy)"),     QStringLiteral("990005\u00DClrike (easy)"),
    QStringLiteral("120440Bo (easy)"),        QStringLiteral("700150\u00C7elik (hard)"),
    QStringLiteral("950025W\u00E4na (easy)"), QStringLiteral("300140Mirel (easy)")};
const QByteArray kNamedRecordsWritten =
    crlfLines({"300140Mirel (easy)", "400120Zarna (easy)", "700150\u00C7elik (hard)",
               "950025W\u00E4na (easy)", "990005\xC3\x9Clrike (easy)"});

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text, bool mark) {
    QStringEncoder encoder(
        encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(text);
}

void TestScoreTable::fileInAnyEncodingAPlayerSavesKeepsEveryRecord_data() {
    QTest::addColumn<QByteArray>("file");

    const QString crlf = kNamedRecords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString lf = kNamedRecords.join(QLatin1Char('\n'));
    QTest::newRow("UTF-8") << encoded(QStringConverter::Utf8, crlf, false);
    QTest::newRow("UTF-8 with a mark") << encoded(QStringConverter::Utf8, crlf, true);
    QTest::newRow("UTF-16 LE with a mark") << encoded(QStringConverter::Utf16LE, crlf, true);
    QTest::newRow("UTF-16 BE with a mark") << encoded(QStringConverter::Utf16BE, crlf, true);
    QTest::newRow("UTF-16 LE with a mark, LF ends, no end at the last line")
        << encoded(QStringConverter::Utf16LE, lf, true);
    // An odd byte at the end is half a character: the line before it stands.
    QTest::newRow("UTF-16 BE with a mark, cut short in a character")
        << encoded(QStringConverter::Utf16BE, crlf + QStringLiteral("1"), true).chopped(1);
    QTest::newRow("Latin-1") << encoded(QStringConverter::Latin1, crlf, false);
    // A player adds a line in an 8-bit editor to a file the game wrote.
    QTest::newRow("UTF-8 and Latin-1 lines in one file")
        << encoded(QStringConverter::Utf8, kNamedRecords.mid(0, 3).join(QStringLiteral("\r\n")),
                   false) +
               "\r\n" +
               encoded(QStringConverter::Latin1, kNamedRecords.mid(3).join(QStringLiteral("\r\n")),
                       false);
}

void TestScoreTable::fileInAnyEncodingAPlayerSavesKeepsEveryRecord() {
    QFETCH(QByteArray, file);
    Folder folder;
    QVERIFY(writeFile(folder.path, file));

    folder.table.loadAtStartup();

    QCOMPARE(readFile(folder.path), kNamedRecordsWritten);
    QCOMPARE(folder.table.row(1),
             (RecordFields{"990", "005", QStringLiteral("\u00DClrike (easy)")}));
    QCOMPARE(folder.table.row(2), (RecordFields{"950", "025", QStringLiteral("W\u00E4na (easy)")}));
    QCOMPARE(folder.table.fifthRowScore(), QStringLiteral("300"));
    verifyRowsMatchTheTable(folder.table);

    // Four wins that beat the fifth row take the weakest rows, never the best.
    for (const int score : {802, 804, 806, 808}) {
        folder.table.add(buildRecord(QString::number(score), (1000 - score) / 2,
                                     QStringLiteral("Vira"), QStringLiteral("(easy)")));
        folder.table.EnterName();
    }
    QCOMPARE(readFile(folder.path),
             crlfLines({"804098Vira (easy)", "806097Vira (easy)", "808096Vira (easy)",
                        "950025W\u00E4na (easy)", "990005\xC3\x9Clrike (easy)"}));
    QVERIFY(folder.messages.asked.isEmpty());
}

void TestScoreTable::startupWithoutAReadableFileGivesTheDefaultTable_data() {
    QTest::addColumn<QString>("obstacle");

    // A folder or a file in the way makes every save fail, and each one says so. Something
    // that is there but cannot be read may hold the player's records: it is never replaced,
    // and every save that would replace it says so too.
    QTest::newRow("folder where the file should be") << "folder";
    QTest::newRow("parent of the file is a regular file") << "parent";
    QTest::newRow("file that cannot be read") << "unreadable";
    QTest::newRow("FIFO without a writer") << "fifo";
    QTest::newRow("link to a device that never ends") << "device";
    QTest::newRow("file whose read fails") << "eio";
    QTest::newRow("sparse file past the bound") << "too large";
    QTest::newRow("line past the bound") << "long line";
}

void TestScoreTable::startupWithoutAReadableFileGivesTheDefaultTable() {
    QFETCH(QString, obstacle);
    QTemporaryDir dir;
    QString path = scoresFilePath(dir.path());
    const QByteArray sevenRecords =
        crlfLines({"900100G (easy)", "800100F (easy)", "700100E (easy)", "600100D (easy)",
                   "550100C (easy)", "540100B (easy)", "530100A (easy)"});
    if (obstacle == "parent") {
        QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), sevenRecords));
        path = scoresFilePath(dir.filePath(QStringLiteral("plain")));
    } else if (obstacle == "long line") {
        QVERIFY(writeFile(path,
                          QByteArray(ScoreTable::kMaxLineBytes + 1, 'x') + "\r\n" + sevenRecords));
    } else if (obstacle == "eio" && !QFile::exists(QStringLiteral("/proc/self/mem"))) {
        QSKIP("no /proc/self/mem here to fail a read");
    } else {
        QVERIFY(hostile::make(obstacle, path, ScoreTable::kMaxFileBytes + 1, sevenRecords));
    }
    const QString kept = obstacle == "parent" ? dir.filePath(QStringLiteral("plain")) : path;
    const QByteArray before = hostile::describe(kept);

    // The start-up, then a name entry: what the table holds and how many saves said they failed.
    const auto play = [&path] {
        ScriptedMessageBox box;
        ScoreTable table(path, box);
        table.loadAtStartup();
        QByteArray seen = table.records().join(QLatin1Char(',')).toUtf8();
        for (int k = 1; k <= ScoreTable::kRows; ++k) {
            if (table.row(k) != cutRecord(table.records().at(ScoreTable::kRows - k))) {
                seen += " rows differ";
            }
        }
        table.add(QStringLiteral("600100Neu (hard)"));
        table.EnterName();
        for (const MessageRequest& asked : box.asked) {
            seen += asked == kSaveError ? " error" : " other message";
        }
        return seen;
    };
    const std::optional<QByteArray> seen =
        obstacle == "unreadable" ? unprivileged::run(play) : std::optional(play());
    QVERIFY2(seen, "could not run as an unprivileged user");

    QCOMPARE(*seen, QByteArray("100180Tobix (easy),200160Fenro (easy),300140Mirel (easy),"
                               "400120Zarna (easy),500100Pelko (easy) error error error"));
    QCOMPARE(hostile::describe(kept), before);
}

void TestScoreTable::failedSaveShowsTheMessageKeepsTheTableAndTheOldFile_data() {
    QTest::addColumn<Blocker>("blocker");

    QTest::newRow("parent of the file is a regular file") << Blocker::ParentIsAFile;
    // A write cut short, as on a full disk: the old file must not be left half written.
    QTest::newRow("write cut short") << Blocker::FileSizeLimit;
    QTest::newRow("read-only folder") << Blocker::ReadOnlyFolder;
}

void TestScoreTable::failedSaveShowsTheMessageKeepsTheTableAndTheOldFile() {
    QFETCH(Blocker, blocker);
    QTemporaryDir dir;
    const QString folderPath = dir.filePath(QStringLiteral("game"));
    const QString path = scoresFilePath(folderPath);
    const QByteArray oldBytes = crlfLines({"old line one", "old line two"});
    // The file that must stay whole: the old scores file, or the file in the folder's place.
    const QString oldFile = blocker == Blocker::ParentIsAFile ? folderPath : path;
    if (blocker == Blocker::ParentIsAFile) {
        QVERIFY(writeFile(folderPath, oldBytes));
    } else {
        QVERIFY(QDir().mkpath(folderPath));
        QVERIFY(writeFile(path, oldBytes));
    }
    ScriptedMessageBox box;
    ScoreTable table(path, box);
    for (const QString& record : ScoreTable::defaultRecords()) {
        table.add(record);
    }
    table.add(QStringLiteral("600100Neu (hard)"));
    const QStringList records = table.records();

    if (blocker == Blocker::ReadOnlyFolder && runningAsRoot()) {
        QSKIP("root writes into every folder");
    }
#ifndef Q_OS_UNIX
    if (blocker == Blocker::FileSizeLimit) {
        QSKIP("needs a file size limit");
    }
#endif

    // Block, save twice, unblock; the checks come after, so that a failing one never leaves
    // the limit or the permissions in place.
#ifdef Q_OS_UNIX
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t unlimited = limit.rlim_cur;
    if (blocker == Blocker::FileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = 20;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
#endif
    if (blocker == Blocker::ReadOnlyFolder) {
        QVERIFY(QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    table.SaveList(path);
    table.SaveList(path);
#ifdef Q_OS_UNIX
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
#endif
    if (blocker == Blocker::ReadOnlyFolder) {
        QFile::setPermissions(
            folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QCOMPARE(box.asked, QList<MessageRequest>({kSaveError, kSaveError}));
    QCOMPARE(table.records(), records);
    QCOMPARE(readFile(oldFile), oldBytes);
    // No temporary file is left behind either.
    QCOMPARE(QDir(QFileInfo(oldFile).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList(QFileInfo(oldFile).fileName()));

    if (blocker == Blocker::ParentIsAFile) {
        QVERIFY(QFile::remove(folderPath));
        QVERIFY(QDir().mkpath(folderPath));
    }
    // The next save tries again.
    table.SaveList(path);
    QCOMPARE(box.asked.size(), 2);
    QByteArray all;
    for (const QString& record : records) {
        all += record.toUtf8() + "\r\n";
    }
    QCOMPARE(readFile(path), all);
}

void TestScoreTable::nameEntryKeepsTheFiveBest_data() {
    QTest::addColumn<QStringList>("start");  // empty: no file, the default table
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("fifthRow");
    QTest::addColumn<QStringList>("saved");
    const QStringList defaults{"100180Tobix (easy)", "200160Fenro (easy)", "300140Mirel (easy)",
                               "400120Zarna (easy)", "500100Pelko (easy)"};
    QTest::newRow("a better score drops the weakest and moves the fifth row's score")
        << QStringList() << "102449Ana (hard)"
        << "102"
        << QStringList{"102449Ana (hard)", "200160Fenro (easy)", "300140Mirel (easy)",
                       "400120Zarna (easy)", "500100Pelko (easy)"};
    QTest::newRow("a score below 100 ranks below 100") << QStringList() << "096452Mira (easy)"
                                                       << "100" << defaults;
    QTest::newRow("a tie keeps Fenro above Azol and drops Azol")
        << QStringList{"200160Fenro (easy)", "500100Pelko (easy)", "200160Azol (easy)",
                       "300140Mirel (easy)", "400120Zarna (easy)"}
        << "600100Ilo (easy)"
        << "200"
        << QStringList{"200160Fenro (easy)", "300140Mirel (easy)", "400120Zarna (easy)",
                       "500100Pelko (easy)", "600100Ilo (easy)"};
}

void TestScoreTable::nameEntryKeepsTheFiveBest() {
    QFETCH(QStringList, start);
    QFETCH(QString, added);
    QFETCH(QString, fifthRow);
    QFETCH(QStringList, saved);
    Folder folder;
    if (!start.isEmpty()) {
        QVERIFY(writeFile(folder.path, crlfTextLines(start)));
    }
    folder.table.loadAtStartup();
    const QString before = folder.table.fifthRowScore();

    folder.table.add(added);
    QCOMPARE(folder.table.count(), 6);
    QCOMPARE(folder.table.fifthRowScore(), before);  // until EnterName
    folder.table.EnterName();

    QCOMPARE(folder.table.count(), 5);
    QCOMPARE(folder.table.fifthRowScore(), fifthRow);
    QCOMPARE(readFile(folder.path), crlfTextLines(saved));
}

void TestScoreTable::commaAndEmptyNamesSurviveASaveAndARestart() {
    Folder folder;
    folder.table.loadAtStartup();
    const QString comma = buildRecord(QStringLiteral("700"), 150, QStringLiteral("Ko, \"Li\""),
                                      QStringLiteral("(hard)"));
    const QString empty =
        buildRecord(QStringLiteral("650"), 175, QString(), QStringLiteral("(easy)"));
    folder.table.add(comma);
    folder.table.EnterName();
    folder.table.add(empty);
    folder.table.EnterName();
    const QStringList saved = folder.table.records();

    ScriptedMessageBox box;
    ScoreTable restarted(folder.path, box);
    restarted.loadAtStartup();

    QCOMPARE(restarted.records(), saved);
    QVERIFY(saved.contains(comma));
    QCOMPARE(restarted.row(1), RecordFields({"700", "150", "Ko, \"Li\" (hard)"}));
    QCOMPARE(restarted.row(2), RecordFields({"650", "175", " (easy)"}));
}

void TestScoreTable::addKeepsEqualRecordsInTheOrderAdded() {
    ScriptedMessageBox box;
    ScoreTable table(QString(), box);
    const QStringList added{"200160fenro (easy)", "300140Mirel (easy)", "200160FENRO (easy)",
                            "100180Tobix (easy)", "200160Fenro (easy)"};
    for (const QString& record : added) {
        table.add(record);
    }

    QCOMPARE(table.records(),
             QStringList({"100180Tobix (easy)", "200160fenro (easy)", "200160FENRO (easy)",
                          "200160Fenro (easy)", "300140Mirel (easy)"}));
}

void TestScoreTable::loadingManyLinesEqualsAddingEachInTurn_data() {
    QTest::addColumn<QString>("letters");
    QTest::newRow("ASCII") << "aAbBcC";
    // Letters whose folded case is another letter, or two, or ASCII: the Kelvin sign folds
    // to k, the sharp s to ss, the dotted capital I to i and a combining dot.
    QTest::newRow("beyond ASCII") << QStringLiteral("kK\u212A\u00df\u0130i\u00e9\u00c9s");
}

void TestScoreTable::loadingManyLinesEqualsAddingEachInTurn() {
    QFETCH(QString, letters);
    // Many lines that tie in case-blind order but differ in their text: the order among them
    // shows whether loading all at once keeps the order of adding them one by one.
    QRandomGenerator random(7);
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        QString name;
        for (int c = 0; c < 2; ++c) {
            name += letters.at(random.bounded(static_cast<int>(letters.size())));
        }
        lines.append(buildRecord(QString::number(random.bounded(98, 103)), 100, name,
                                 QStringLiteral("(easy)")));
    }
    Folder folder;
    QVERIFY(writeFile(folder.path, lines.join(QStringLiteral("\r\n")).toUtf8()));
    ScriptedMessageBox box;
    ScoreTable oneByOne(QString(), box);
    // The table holds records before the load, so ties with them are tested as well.
    for (const QString& record : lines.mid(0, 50)) {
        folder.table.add(record);
        oneByOne.add(record);
    }

    folder.table.LoadList(folder.path);
    for (const QString& record : lines) {
        oneByOne.add(record);
    }
    // Loading keeps only what the trim keeps; the table before the load stays whole.
    QCOMPARE(folder.table.count(), 50 + ScoreTable::kRows);
    folder.table.EnterName();
    oneByOne.EnterName();

    QCOMPARE(folder.table.records(), oneByOne.records());
}

void TestScoreTable::lineEndsCountOnceWhereverTheFileIsSplitForReading() {
    // A long file is read in pieces; a CR LF may stand across two of them.
    for (int length = 65520; length < 65550; ++length) {
        const QByteArray first = "950100" + QByteArray(length - 6, 'a');
        Folder folder;
        QVERIFY(writeFile(folder.path, first + "\r\n200100B (easy)\r" + "300100C (easy)\n"));
        folder.table.LoadList(folder.path);
        QCOMPARE(folder.table.records(),
                 QStringList({"200100B (easy)", "300100C (easy)", QString::fromLatin1(first)}));
    }
}

void TestScoreTable::firstStartInThePlayersFolderBeginsFromTheRecordsBesideTheProgram_data() {
    QTest::addColumn<QByteArray>("beside");   // empty: no file beside the program
    QTest::addColumn<QByteArray>("players");  // empty: no file in the player's folder yet
    QTest::addColumn<QByteArray>("written");
    const QByteArray sixRecords =
        crlfLines({"650100Ulme (hard)", "210100Birke (easy)", "430100Esche (hard)",
                   "320100Eibe (easy)", "540100Linde (easy)", "110100Ahorn (easy)"});
    const QByteArray bestFive =
        crlfLines({"210100Birke (easy)", "320100Eibe (easy)", "430100Esche (hard)",
                   "540100Linde (easy)", "650100Ulme (hard)"});
    QTest::newRow("first start: the records beside the program")
        << sixRecords << QByteArray() << bestFive;
    QTest::newRow("later starts: the player's own file")
        << sixRecords << crlfLines({"700100Neu (easy)"})
        << crlfLines({"300140Mirel (easy)", "400120Zarna (easy)", "500100Pelko (easy)",
                      "700100Neu (easy)"})
               .prepend("200160Fenro (easy)\r\n");
    QTest::newRow("nothing beside the program: the defaults")
        << QByteArray() << QByteArray() << kDefaultFile;
}

void TestScoreTable::firstStartInThePlayersFolderBeginsFromTheRecordsBesideTheProgram() {
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, players);
    QFETCH(QByteArray, written);
    QTemporaryDir program;
    Folder player;
    const QString besideFile = scoresFilePath(program.path());
    if (!beside.isEmpty()) {
        QVERIFY(writeFile(besideFile, beside));
    }
    if (!players.isEmpty()) {
        QVERIFY(writeFile(player.path, players));
    }
    player.table.setStartingFile(besideFile);

    player.table.loadAtStartup();

    QCOMPARE(readFile(player.path), written);
    QVERIFY(player.messages.asked.isEmpty());
    // The file beside the program is read, never written.
    QCOMPARE(readFile(besideFile), beside.isEmpty() ? QByteArray("(unreadable)") : beside);
}

QTEST_GUILESS_MAIN(TestScoreTable)
#include "tst_scoretable.moc"
