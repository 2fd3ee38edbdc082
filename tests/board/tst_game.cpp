// The deal, the counters and the order of one move.
#include "board/Game.h"

#include "common/Boards.h"
#include "common/TestSupport.h"

#include <QTest>

#include <cmath>

namespace {

// Records what the game tells the windows, in order.
class RecordingListener : public GameListener {
public:
    void requestMoveCue() override { events.append(QStringLiteral("cue")); }
    void gamewin() override { events.append(QStringLiteral("win")); }
    void gameover() override { events.append(QStringLiteral("lost")); }

    QStringList events;
};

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

// Arranges the board so that the move solves it: the solved kinds with the move undone.
void arrangeOneMoveFromSolved(Board& board, const QString& solved, const Move& move) {
    arrangeKinds(board, solved);
    board.rotate(opposite(move.direction), move.index);
}

// Makes n moves that never solve the board: a left and a right on row 1, in turn.
void playUnsolvedMoves(Game& game, int n) {
    for (int i = 0; i < n; ++i) {
        game.move({Level::Easy, i % 2 == 0 ? Direction::Left : Direction::Right, 1});
    }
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
    void moveRequestsTheCueBeforeTheWin();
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
    game.CreateField();
    arrangeUnsolved(game.board(Level::Easy));
    playUnsolvedMoves(game, moves);
    QCOMPARE(game.movesText(), movesText);
    QCOMPARE(game.scoreText(), scoreText);
}

void TestGame::dealResetsTheCountersAndShowsTheScore() {
    ScriptedRandom random({}, 1);
    Game game(random);
    game.CreateField();
    arrangeUnsolved(game.board(Level::Easy));
    playUnsolvedMoves(game, 7);
    game.stopScoreCounting();
    QVERIFY(!game.scoreCounts());

    game.setLevel(Level::Hard);
    game.CreateField();
    QCOMPARE(game.movesText(), QStringLiteral("0"));
    QCOMPARE(game.scoreText(), QStringLiteral("1000"));
    QVERIFY(game.scoreCounts());
}

void TestGame::moveRequestsTheCueBeforeTheWin() {
    ScriptedRandom random({}, 1);
    RecordingListener listener;
    Game game(random, &listener);
    game.CreateField();
    const Move last{Level::Easy, Direction::Right, 9};
    arrangeOneMoveFromSolved(game.board(Level::Easy), QStringLiteral("2413241324132413"), last);
    game.move({Level::Easy, Direction::Up, 1});
    game.move({Level::Easy, Direction::Down, 1});
    QCOMPARE(listener.events, QStringList({"cue", "cue"}));
    game.move(last);
    QCOMPARE(listener.events, QStringList({"cue", "cue", "cue", "win"}));
}

void TestGame::fiveHundredthMoveHasOneOutcome_data() {
    QTest::addColumn<bool>("solves");
    QTest::addColumn<QStringList>("lastEvents");
    QTest::newRow("does not solve") << false << QStringList({"cue", "lost"});
    QTest::newRow("solves") << true << QStringList({"cue", "win"});
}

void TestGame::fiveHundredthMoveHasOneOutcome() {
    QFETCH(bool, solves);
    QFETCH(QStringList, lastEvents);
    ScriptedRandom random({}, 1);
    RecordingListener listener;
    Game game(random, &listener);
    game.CreateField();
    arrangeUnsolved(game.board(Level::Easy));
    playUnsolvedMoves(game, 499);
    QVERIFY(!listener.events.contains(QStringLiteral("lost")));
    QVERIFY(!listener.events.contains(QStringLiteral("win")));
    listener.events.clear();

    if (solves) {
        const Move last{Level::Easy, Direction::Up, 3};
        arrangeOneMoveFromSolved(game.board(Level::Easy), QStringLiteral("1234123412341234"), last);
        game.move(last);
    } else {
        game.move({Level::Easy, Direction::Left, 1});
    }
    QCOMPARE(game.scoreText(), QStringLiteral("0"));
    QCOMPARE(listener.events, lastEvents);
}

void TestGame::continuedGameIsNeverLostAgain() {
    ScriptedRandom random({}, 1);
    RecordingListener listener;
    Game game(random, &listener);
    game.CreateField();
    arrangeUnsolved(game.board(Level::Easy));
    playUnsolvedMoves(game, 500);
    QCOMPARE(listener.events.count(QStringLiteral("lost")), 1);
    game.stopScoreCounting();
    playUnsolvedMoves(game, 300);
    QCOMPARE(listener.events.count(QStringLiteral("lost")), 1);
    QCOMPARE(game.movesText(), QStringLiteral("800"));
    QCOMPARE(game.scoreText(), QStringLiteral("-600"));
    QVERIFY(!game.scoreCounts());
}

void TestGame::moveIsTestedOnTheBoardItMoved_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<Move>("move");
    QTest::newRow("hard board at hard") << Level::Hard << Move{Level::Hard, Direction::Down, 2};
    QTest::newRow("hard board at easy") << Level::Easy << Move{Level::Hard, Direction::Down, 2};
    QTest::newRow("easy board at hard") << Level::Hard << Move{Level::Easy, Direction::Left, 5};
}

void TestGame::moveIsTestedOnTheBoardItMoved() {
    QFETCH(Level, level);
    QFETCH(Move, move);
    ScriptedRandom random({}, 1);
    RecordingListener listener;
    Game game(random, &listener);
    game.setLevel(level);
    // The board that does not move stays unsolved, so only a test of the moved one wins.
    arrangeUnsolved(game.board(Level::Easy));
    arrangeUnsolved(game.board(Level::Hard));
    const QString solved = move.board == Level::Easy
                               ? QStringLiteral("1111222233334444")
                               : QStringLiteral("111111222222333333444444555555666666");
    arrangeOneMoveFromSolved(game.board(move.board), solved, move);
    game.move(move);
    QCOMPARE(listener.events, QStringList({"cue", "win"}));
}

QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
