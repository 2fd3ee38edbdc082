// A scores file that is there but cannot be read is never written over, however the game goes.
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"

#include "common/GameFixture.h"
#include "common/HostileFiles.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const MessageRequest kSaveError{QStringLiteral("There has been a error saving the scores!"),
                                QStringLiteral("Error"), MessageButtons::Ok, MessageIcon::None};

}  // namespace

class TestUnreadScores : public QObject {
    Q_OBJECT

private slots:
    void gameGoesOnWithTheDefaultTableAndKeepsTheFile_data();
    void gameGoesOnWithTheDefaultTableAndKeepsTheFile();
};

void TestUnreadScores::gameGoesOnWithTheDefaultTableAndKeepsTheFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("line no record could be") << "long line";
    QTest::newRow("sparse file past the bound") << "too large";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a device") << "device";
    QTest::newRow("file whose read fails") << "eio";
}

void TestUnreadScores::gameGoesOnWithTheDefaultTableAndKeepsTheFile() {
    QFETCH(QString, kind);
    if (kind == "eio" && !QFile::exists(QStringLiteral("/proc/self/mem"))) {
        QSKIP("no /proc/self/mem here to fail a read");
    }
    QByteArray before;
    GameFixture f([&kind, &before](GameFixture& game) {
        const QString path = game.folder.filePath("scores.dat");
        const QByteArray records = "990100Real (easy)\r\n980100Best (hard)\r\n";
        if (kind == "long line") {
            QVERIFY(
                hostile::make("file", path, 0,
                              QByteArray(ScoreTable::kMaxLineBytes + 1, 'x') + "\r\n" + records));
        } else {
            QVERIFY(hostile::make(kind, path, ScoreTable::kMaxFileBytes + 1, records));
        }
        before = hostile::describe(path);
    });
    // Both saves of the start-up would replace the file, and say that they failed.
    QTRY_COMPARE(f.messages.asked, QList<MessageRequest>(2, kSaveError));
    QCOMPARE(f.window.session().scores().records(),
             QStringList({"100180Tobix (easy)", "200160Fenro (easy)", "300140Mirel (easy)",
                          "400120Zarna (easy)", "500100Pelko (easy)"}));

    f.playUnsolvedMoves(9);
    f.playWinningMove();
    frmEnter& enter = f.window.enterDialog();
    QVERIFY(enter.isVisible());
    QTest::keyClicks(enter.Text1, QStringLiteral("Mira"));
    QTest::mouseClick(enter.Command1, Qt::LeftButton);

    QCOMPARE(f.messages.asked, QList<MessageRequest>(3, kSaveError));
    frmView& view = f.window.viewDialog();
    QVERIFY(view.isVisible());
    QCOMPARE(view.findChild<QLabel*>("lblName1")->text(), QStringLiteral("Mira (easy)"));
    QCOMPARE(view.findChild<QLabel*>("lblScore1")->text(), QStringLiteral("980"));
    QCOMPARE(hostile::describe(f.folder.filePath("scores.dat")), before);
}

QTEST_MAIN(TestUnreadScores)
#include "tst_unreadscores.moc"
