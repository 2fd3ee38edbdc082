// The game on the two boards: the deal, the moves, the counters and the completion test.
#pragma once

#include "board/Board.h"

#include <QList>

class RandomSource;

// What a move did. Ignored names no line of its board and changes nothing; Lost is the move
// that brought the score to exactly 0 without solving the board.
enum class MoveResult { Ignored, Moved, Solved, Lost };

struct MoveOutcome {
    MoveResult result = MoveResult::Ignored;
    // The board's cells that now hold other tiles, in the order of the line.
    QList<int> changedCells;

    bool operator==(const MoveOutcome&) const = default;
};

// Plain state: it counts, rotates and tests, and leaves the cues, the windows and what a
// result leads to to its caller.
class Game {
public:
    static constexpr int kStartScore = 1000;
    static constexpr int kPointsPerMove = 2;

    explicit Game(RandomSource& random);

    // The level decides which board a deal fills; a move is tested on the board it moved.
    Level level() const { return level_; }
    void setLevel(Level level) { level_ = level; }

    const Board& board(Level level) const { return level == Level::Easy ? easy_ : hard_; }
    const Board& currentBoard() const { return board(level_); }

    int moveCount() const { return moves_; }
    int score() const { return score_; }

    // False while the player goes on after a lost game: the score is then hidden.
    bool scoreCounts() const { return scoreCounts_; }
    void stopScoreCounting() { scoreCounts_ = false; }

    // Deals a new board for the current level and starts the counting of a new game.
    void CreateField();

    // One arrow's move: count, score, rotate, test. A move that solves the board is Solved even
    // when it brings the score to 0, so every move has one outcome.
    MoveOutcome move(const Move& move);

private:
    Board& boardAt(Level level) { return level == Level::Easy ? easy_ : hard_; }

    RandomSource& random_;
    Level level_ = Level::Easy;
    Board easy_{sideOf(Level::Easy)};
    Board hard_{sideOf(Level::Hard)};
    int moves_ = 0;
    int score_ = kStartScore;
    bool scoreCounts_ = true;
};
