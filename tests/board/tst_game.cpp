// The deal, the counters and the order of one move.
#include "board/Game.h"

#include "common/Boards.h"
#include "common/TestSupport.h"

#include <QTest>

#include <cmath>

namespace {

QMap<int, int> kindCounts(const Board& board) {
    QMap<int, int> counts;
    for (int k = 1; k <= board.cellCount(); ++k) {
        ++counts[board.kind(k)];
    }
    return counts;
}

Direction opposite(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return Direction::Down;
        case Direction::Down:
            return Direction::Up;
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
    }
    return direction;
}

// Deals these kinds on the board of the game's level.
void dealKinds(Game& game, ScriptedRandom& random, const QString& kinds) {
    random.queue(drawsDealing(kinds));
    game.CreateField();
}

// Deals the board so that the move solves it: the solved kinds with the move undone.
void dealOneMoveFromSolved(Game& game, ScriptedRandom& random, const QString& solved,
                           const Move& move) {
    Board board = boardOf(solved);
    board.rotate(opposite(move.direction), move.line);
    dealKinds(game, random, kindsOf(board));
}

// Makes n moves that never solve the board: a left and a right on row 1, in turn.
QList<MoveResult> playUnsolvedMoves(Game& game, int n) {
    QList<MoveResult> results;
    for (int i = 0; i < n; ++i) {
        results.append(
            game.move({Level::Easy, i % 2 == 0 ? Direction::Left : Direction::Right, 1}).result);
    }
    return results;
}

}  // namespace

class TestGame : public QObject {
    Q_OBJECT

private slots:
    void dealHoldsEachKindSideTimes_data();
    void dealHoldsEachKindSideTimes();
    void dealLeavesTheOtherBoardAlone();
    void dealsAreUniform();
    void dealNeverDrawsBeyondThePool();
    void countersAfterMoves_data();
    void countersAfterMoves();
    void dealResetsTheCountersAndShowsTheScore();
    void moveTellsWhatItDid_data();
    void moveTellsWhatItDid();
    void fiveHundredthMoveHasOneOutcome_data();
    void fiveHundredthMoveHasOneOutcome();
    void continuedGameIsNeverLostAgain();
    void moveIsTestedOnTheBoardItMoved_data();
    void moveIsTestedOnTheBoardItMoved();
};

void TestGame::dealHoldsEachKindSideTimes_data() {
    QTest::addColumn<Level>("level");
    QTest::newRow("easy") << Level::Easy;
    QTest::newRow("hard") << Level::Hard;
}

void TestGame::dealHoldsEachKindSideTimes() {
    QFETCH(Level, level);
    ScriptedRandom random({}, 7);
    Game game(random);
    game.setLevel(level);
    const int side = sideOf(level);
    for (int deal = 0; deal < 50; ++deal) {
        game.CreateField();
        const QMap<int, int> counts = kindCounts(game.board(level));
        QCOMPARE(counts.size(), side);
        for (int kind = 1; kind <= side; ++kind) {
            QCOMPARE(counts.value(kind), side);
        }
    }
}

void TestGame::dealLeavesTheOtherBoardAlone() {
    ScriptedRandom random({}, 3);
    Game game(random);
    game.CreateField();
    const Board easy = game.board(Level::Easy);
    QVERIFY(game.board(Level::Hard).kind(1) == 0);

    game.setLevel(Level::Hard);
    game.CreateField();
    QCOMPARE(game.board(Level::Easy), easy);
    const Board hard = game.board(Level::Hard);

    game.setLevel(Level::Easy);
    game.CreateField();
    QCOMPARE(game.board(Level::Hard), hard);
}

void TestGame::dealsAreUniform() {
    // Where kind 1 lands over many Easy deals: every cell equally often. With 16 cells and
    // 15 degrees of freedom, a chi-square of 50 is beyond the 0.9999 quantile (about 42.3),
    // and the seed is fixed, so the test cannot flake.
    ScriptedRandom random({}, 2024);
    Game game(random);
    constexpr int kDeals = 20000;
    QList<int> hits(16, 0);
    for (int deal = 0; deal < kDeals; ++deal) {
        game.CreateField();
        for (int k = 1; k <= 16; ++k) {
            if (game.board(Level::Easy).kind(k) == 1) {
                ++hits[k - 1];
            }
        }
    }
    const double expected = kDeals * 4.0 / 16.0;
    double chiSquare = 0;
    for (int count : hits) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    QVERIFY2(chiSquare < 50.0, qPrintable(QString::number(chiSquare)));
}

void TestGame::dealNeverDrawsBeyondThePool() {
    // The largest draws below 1 still pick the last kind of the pool.
    QList<double> largest(16, std::nextafter(1.0, 0.0));
    ScriptedRandom random(largest);
    Game game(random);
    game.CreateField();
    // Always the last of the pool: cell n takes the n-th kind of 1, 2, 3, 4 repeated.
    for (int k = 1; k <= 16; ++k) {
        QCOMPARE(game.board(Level::Easy).kind(k), (k - 1) % 4 + 1);
    }
}

void TestGame::countersAfterMoves_data() {
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("movesText");
    QTest::addColumn<QString>("scoreText");
    QTest::newRow("first move") << 1 << "1"
                                << "998";
    QTest::newRow("250th") << 250 << "250"
                           << "500";
    QTest::newRow("500th") << 500 << "500"
                           << "0";
    QTest::newRow("501st") << 501 << "501"
                           << "-2";
}

void TestGame::countersAfterMoves() {
    QFETCH(int, moves);
    QFETCH(QString, movesText);
    QFETCH(QString, scoreText);
    ScriptedRandom random({}, 1);
    Game game(random);
    dealKinds(game, random, unsolvedKinds(4));
    playUnsolvedMoves(game, moves);
    QCOMPARE(QString::number(game.moveCount()), movesText);
    QCOMPARE(QString::number(game.score()), scoreText);
}

void TestGame::dealResetsTheCountersAndShowsTheScore() {
    ScriptedRandom random({}, 1);
    Game game(random);
    dealKinds(game, random, unsolvedKinds(4));
    playUnsolvedMoves(game, 7);
    game.stopScoreCounting();
    QVERIFY(!game.scoreCounts());

    game.setLevel(Level::Hard);
    game.CreateField();
    QCOMPARE(game.moveCount(), 0);
    QCOMPARE(game.score(), 1000);
    QVERIFY(game.scoreCounts());
}

void TestGame::moveTellsWhatItDid_data() {
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<Move>("move");
    QTest::addColumn<MoveOutcome>("outcome");
    const QString unsolved = unsolvedKinds(4);
    QTest::newRow("a row") << unsolved << Move{Level::Easy, Direction::Left, 3}
                           << MoveOutcome{MoveResult::Moved, {9, 10, 11, 12}};
    QTest::newRow("a column") << unsolved << Move{Level::Easy, Direction::Down, 2}
                              << MoveOutcome{MoveResult::Moved, {2, 6, 10, 14}};
    QTest::newRow("the solving move")
        << QStringLiteral("2413241324133241") << Move{Level::Easy, Direction::Left, 4}
        << MoveOutcome{MoveResult::Solved, {13, 14, 15, 16}};
    QTest::newRow("no such row") << unsolved << Move{Level::Easy, Direction::Right, 5}
                                 << MoveOutcome{};
    QTest::newRow("no such column")
        << unsolved << Move{Level::Easy, Direction::Up, 0} << MoveOutcome{};
    QTest::newRow("the hard board's sixth row from easy")
        << unsolved << Move{Level::Hard, Direction::Left, 6}
        << MoveOutcome{MoveResult::Moved, {31, 32, 33, 34, 35, 36}};
}

void TestGame::moveTellsWhatItDid() {
    QFETCH(QString, kinds);
    QFETCH(Move, move);
    QFETCH(MoveOutcome, outcome);
    ScriptedRandom random({}, 1);
    Game game(random);
    game.setLevel(Level::Hard);
    game.CreateField();
    game.setLevel(Level::Easy);
    dealKinds(game, random, kinds);
    const Board before = game.board(move.board);
    QCOMPARE(game.move(move), outcome);
    QCOMPARE(game.moveCount(), outcome.result == MoveResult::Ignored ? 0 : 1);
    QCOMPARE(game.board(move.board) == before, outcome.result == MoveResult::Ignored);
}

void TestGame::fiveHundredthMoveHasOneOutcome_data() {
    QTest::addColumn<bool>("solves");
    QTest::addColumn<MoveResult>("result");
    QTest::newRow("does not solve") << false << MoveResult::Lost;
    QTest::newRow("solves") << true << MoveResult::Solved;
}

void TestGame::fiveHundredthMoveHasOneOutcome() {
    QFETCH(bool, solves);
    QFETCH(MoveResult, result);
    ScriptedRandom random({}, 1);
    Game game(random);
    // Row 4 stands one cell to the right of its place in a board solved by columns, and row 1
    // too, until the first of the moves on row 1, a left and a right in turn, brings it back.
    const Move last{Level::Easy, Direction::Left, 4};
    dealKinds(game, random, QStringLiteral("4123123412344123"));
    const QList<MoveResult> before = playUnsolvedMoves(game, 499);
    QVERIFY(!before.contains(MoveResult::Lost));
    QVERIFY(!before.contains(MoveResult::Solved));

    const MoveOutcome outcome = game.move(solves ? last : Move{Level::Easy, Direction::Right, 1});
    QCOMPARE(game.score(), 0);
    QCOMPARE(outcome.result, result);
}

void TestGame::continuedGameIsNeverLostAgain() {
    ScriptedRandom random({}, 1);
    Game game(random);
    dealKinds(game, random, unsolvedKinds(4));
    QCOMPARE(playUnsolvedMoves(game, 500).count(MoveResult::Lost), 1);
    game.stopScoreCounting();
    QCOMPARE(playUnsolvedMoves(game, 300).count(MoveResult::Moved), 300);
    QCOMPARE(game.moveCount(), 800);
    QCOMPARE(game.score(), -600);
    QVERIFY(!game.scoreCounts());
}

void TestGame::moveIsTestedOnTheBoardItMoved_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<Move>("move");
    QTest::newRow("hard board at hard") << Level::Hard << Move{Level::Hard, Direction::Down, 2};
    QTest::newRow("hard board at easy") << Level::Easy << Move{Level::Hard, Direction::Down, 2};
    QTest::newRow("easy board at hard") << Level::Hard << Move{Level::Easy, Direction::Left, 2};
}

void TestGame::moveIsTestedOnTheBoardItMoved() {
    QFETCH(Level, level);
    QFETCH(Move, move);
    ScriptedRandom random({}, 1);
    Game game(random);
    // The board that does not move stays unsolved, so only a test of the moved one wins.
    const QString solved = move.board == Level::Easy
                               ? QStringLiteral("1111222233334444")
                               : QStringLiteral("111111222222333333444444555555666666");
    const Level other = move.board == Level::Easy ? Level::Hard : Level::Easy;
    game.setLevel(other);
    dealKinds(game, random, unsolvedKinds(sideOf(other)));
    game.setLevel(move.board);
    dealOneMoveFromSolved(game, random, solved, move);
    game.setLevel(level);
    QCOMPARE(game.move(move).result, MoveResult::Solved);
}

QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
