// Which window a won game leads to.
#include "scores/GameEnd.h"

#include <QTest>

class TestRouting : public QObject {
    Q_OBJECT

private slots:
    void winLeadsToItsWindow_data();
    void winLeadsToItsWindow();
    void lostMessageNamesTheOneLimit();
};

void TestRouting::winLeadsToItsWindow_data() {
    QTest::addColumn<bool>("counts");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("fifthRow");
    QTest::addColumn<WinOutcome>("outcome");
    QTest::newRow("just above the default fifth row") << true << "102"
                                                      << "100" << WinOutcome::NameEntry;
    QTest::newRow("equal to the fifth row") << true << "100"
                                            << "100" << WinOutcome::Win;
    QTest::newRow("equal, higher table") << true << "500"
                                         << "500" << WinOutcome::Win;
    QTest::newRow("below the fifth row") << true << "498"
                                         << "500" << WinOutcome::Win;
    QTest::newRow("best possible") << true << "998"
                                   << "996" << WinOutcome::NameEntry;
    QTest::newRow("two digits stay below 100") << true << "96"
                                               << "100" << WinOutcome::Win;
    QTest::newRow("two digits above a padded one") << true << "96"
                                                   << "094" << WinOutcome::NameEntry;
    QTest::newRow("zero on the last move") << true << "0"
                                           << "100" << WinOutcome::Win;
    QTest::newRow("short hand-edited fifth row") << true << "200"
                                                 << "" << WinOutcome::NameEntry;
    QTest::newRow("not counting, would qualify") << false << "-200"
                                                 << "100" << WinOutcome::WinWithoutPoints;
    QTest::newRow("not counting, high text") << false << "998"
                                             << "100" << WinOutcome::WinWithoutPoints;
}

void TestRouting::winLeadsToItsWindow() {
    QFETCH(bool, counts);
    QFETCH(QString, score);
    QFETCH(QString, fifthRow);
    QFETCH(WinOutcome, outcome);
    QCOMPARE(routeWin(counts, score, fifthRow), outcome);
}

void TestRouting::lostMessageNamesTheOneLimit() {
    QCOMPARE(lostMessage(),
             QStringLiteral("You failed to complete the game in less than 500 moves"));
}

QTEST_GUILESS_MAIN(TestRouting)
#include "tst_routing.moc"
