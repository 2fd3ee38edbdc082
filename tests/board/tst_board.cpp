// Rotations and the completion test on bare boards.
#include "board/Board.h"

#include <QTest>

namespace {

// A board whose cell k holds the number k, so that every cell can be traced.
Board numberedBoard(int side) {
    Board board(side);
    for (int k = 1; k <= board.cellCount(); ++k) {
        board.kind(k) = k;
    }
    return board;
}

// A board dealt from a text of kinds, row by row.
Board boardOfKinds(const QString& kinds) {
    const int side = kinds.size() == 16 ? 4 : 6;
    Board board(side);
    for (int k = 1; k <= board.cellCount(); ++k) {
        board.kind(k) = kinds.mid(k - 1, 1).toInt();
    }
    return board;
}

}  // namespace

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void rotationMovesTheLineAsTheArrowShows_data();
    void rotationMovesTheLineAsTheArrowShows();
    void oppositeMovesAndFullTurnsRestoreTheBoard_data();
    void oppositeMovesAndFullTurnsRestoreTheBoard();
    void invalidLineLeavesTheBoardAlone();
    void solvedWhenRowsOrColumnsAreUniform_data();
    void solvedWhenRowsOrColumnsAreUniform();
};

void TestBoard::rotationMovesTheLineAsTheArrowShows_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("line");
    // After the move, the cells of the line hold these original cells, line order.
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("easy left row 1")
        << 4 << Direction::Left << 1 << QList<int>{1, 2, 3, 4} << QList<int>{2, 3, 4, 1};
    QTest::newRow("easy right row 3")
        << 4 << Direction::Right << 3 << QList<int>{9, 10, 11, 12} << QList<int>{12, 9, 10, 11};
    QTest::newRow("easy up column 2")
        << 4 << Direction::Up << 2 << QList<int>{2, 6, 10, 14} << QList<int>{6, 10, 14, 2};
    QTest::newRow("easy down column 4")
        << 4 << Direction::Down << 4 << QList<int>{4, 8, 12, 16} << QList<int>{16, 4, 8, 12};
    QTest::newRow("hard left row 6")
        << 6 << Direction::Left << 6 << QList<int>{31, 32, 33, 34, 35, 36}
        << QList<int>{32, 33, 34, 35, 36, 31};
    QTest::newRow("hard right row 2")
        << 6 << Direction::Right << 2 << QList<int>{7, 8, 9, 10, 11, 12}
        << QList<int>{12, 7, 8, 9, 10, 11};
    QTest::newRow("hard up column 1") << 6 << Direction::Up << 1 << QList<int>{1, 7, 13, 19, 25, 31}
                                      << QList<int>{7, 13, 19, 25, 31, 1};
    QTest::newRow("hard down column 5")
        << 6 << Direction::Down << 5 << QList<int>{5, 11, 17, 23, 29, 35}
        << QList<int>{35, 5, 11, 17, 23, 29};
}

void TestBoard::rotationMovesTheLineAsTheArrowShows() {
    QFETCH(int, side);
    QFETCH(Direction, direction);
    QFETCH(int, line);
    QFETCH(QList<int>, cells);
    QFETCH(QList<int>, expected);

    const Board before = numberedBoard(side);
    Board board = before;
    board.rotate(direction, line);

    QCOMPARE(board.lineCells(direction, line), cells);
    for (int k = 1; k <= board.cellCount(); ++k) {
        const qsizetype inLine = cells.indexOf(k);
        const int from = inLine >= 0 ? expected[inLine] : k;
        QCOMPARE(board.kind(k), before.kind(from));
    }
}

void TestBoard::oppositeMovesAndFullTurnsRestoreTheBoard_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<Direction>("first");
    QTest::addColumn<Direction>("second");
    QTest::addColumn<int>("line");
    for (int side : {4, 6}) {
        const QByteArray level = side == 4 ? "easy" : "hard";
        QTest::newRow(level + " left then right")
            << side << Direction::Left << Direction::Right << 2;
        QTest::newRow(level + " up then down") << side << Direction::Up << Direction::Down << 2;
        QTest::newRow(level + " down then up") << side << Direction::Down << Direction::Up << side;
    }
}

void TestBoard::oppositeMovesAndFullTurnsRestoreTheBoard() {
    QFETCH(int, side);
    QFETCH(Direction, first);
    QFETCH(Direction, second);
    QFETCH(int, line);

    const Board before = numberedBoard(side);
    Board board = before;
    board.rotate(first, line);
    QVERIFY(!(board == before));
    board.rotate(second, line);
    QCOMPARE(board, before);

    for (int turn = 0; turn < side; ++turn) {
        board.rotate(first, line);
        if (turn + 1 < side) {
            QVERIFY(!(board == before));
        }
    }
    QCOMPARE(board, before);
}

void TestBoard::invalidLineLeavesTheBoardAlone() {
    const Board before = numberedBoard(4);
    Board board = before;
    board.rotate(Direction::Left, 5);  // no fifth row
    board.rotate(Direction::Up, 5);    // no fifth column
    board.rotate(Direction::Down, 0);
    board.rotate(Direction::Right, -1);
    QCOMPARE(board, before);
}

void TestBoard::solvedWhenRowsOrColumnsAreUniform_data() {
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("solved");
    QTest::newRow("easy rows in order") << "1111222233334444" << true;
    QTest::newRow("easy rows in any order") << "3333111144442222" << true;
    QTest::newRow("easy columns") << "2413241324132413" << true;
    QTest::newRow("easy two rows only") << "1111222234343434" << false;
    QTest::newRow("easy one cell off") << "1111222233434434" << false;
    QTest::newRow("easy mixed") << "1234432112344321" << false;
    QTest::newRow("hard rows") << "666666111111555555222222444444333333" << true;
    QTest::newRow("hard columns") << "123456123456123456123456123456123456" << true;
    QTest::newRow("hard five rows") << "111111222222333333444444556655665566" << false;
}

void TestBoard::solvedWhenRowsOrColumnsAreUniform() {
    QFETCH(QString, kinds);
    QFETCH(bool, solved);
    const Board board = boardOfKinds(kinds);
    QCOMPARE(board.isSolved(), solved);
}

QTEST_GUILESS_MAIN(TestBoard)
#include "tst_board.moc"
