// The game on the two boards: the deal, the moves, the counters and the completion check.
#pragma once

#include "board/Board.h"

#include <QList>
#include <QString>

class RandomSource;

// What the game tells the windows; the game never reaches into a widget.
class GameListener {
public:
    virtual ~GameListener() = default;
    // The move cue, requested by every move before its completion test.
    virtual void requestMoveCue() = 0;
    // A move solved the board.
    virtual void gamewin() = 0;
    // A move brought the score to exactly 0 without solving the board.
    virtual void gameover() = 0;
    // Cells of a board that now show other tiles.
    virtual void cellsChanged(Level /*board*/, const QList<int>& /*cells*/) {}
    // The move count, the score or whether the score counts changed.
    virtual void countersChanged() {}
};

class Game {
public:
    static constexpr int kStartScore = 1000;
    static constexpr int kPointsPerMove = 2;

    explicit Game(RandomSource& random, GameListener* listener = nullptr);

    // The level decides which board a deal fills; a move's completion check tests the board
    // that it moved.
    Level level() const { return level_; }
    void setLevel(Level level) { level_ = level; }

    const Board& board(Level level) const { return level == Level::Easy ? easy_ : hard_; }
    const Board& currentBoard() const { return board(level_); }
    // For tests and tools that arrange a board.
    Board& board(Level level) { return level == Level::Easy ? easy_ : hard_; }

    int moveCount() const { return moves_; }
    int score() const { return score_; }
    // The counters as the player sees them.
    QString movesText() const { return QString::number(moves_); }
    QString scoreText() const { return QString::number(score_); }

    // False while the player goes on after a lost game: the score is then hidden.
    bool scoreCounts() const { return scoreCounts_; }
    void stopScoreCounting();

    // Deals a new board for the current level and starts the counting of a new game.
    void CreateField();

    // One arrow's move: count, score, rotate, CheckField; then, only when the score is now
    // exactly 0 and the board was not solved, gameover. So a move has one outcome.
    void move(const Move& move);

private:
    // Requests the move cue and tests the board that moved; returns whether it is solved.
    bool CheckField(const Board& moved);

    RandomSource& random_;
    GameListener* listener_;
    Level level_ = Level::Easy;
    Board easy_{sideOf(Level::Easy)};
    Board hard_{sideOf(Level::Hard)};
    int moves_ = 0;
    int score_ = kStartScore;
    bool scoreCounts_ = true;
};
