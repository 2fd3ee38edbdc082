// Plays a game to a given point through a frontend's own commands, and the Media folder that
// the start-up finds.
#pragma once

#include "board/Game.h"

#include "common/Boards.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The Media folder of a program folder with the cues named; the start-up finds them, and a
// recording service plays none of them.
inline void writeCueFiles(const QString& folder,
                          const QStringList& present = {"move", "win", "lost"}) {
    QDir(folder).mkdir(QStringLiteral("Media"));
    for (const QString& cue : present) {
        QFile file(QDir(folder).filePath(QStringLiteral("Media/%1.wav").arg(cue)));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("RIFF");
        }
    }
}

// Boards come from the game's own deal with scripted draws; moves from the frontend.
class GamePlayer {
public:
    GamePlayer(ScriptedRandom& random, std::function<const Game&()> game,
               std::function<void()> newGame, std::function<void(const Move&)> move)
        : random_(random),
          game_(std::move(game)),
          newGame_(std::move(newGame)),
          move_(std::move(move)) {}

    // Deals these kinds at the current level, through the new-game command.
    void dealKinds(const QString& kinds) {
        random_.queue(drawsDealing(kinds));
        newGame_();
    }

    void move(const Move& move) { move_(move); }

    // Makes n moves that never solve the board, on row 2, in turn right and left. A board
    // not yet so arranged is first dealt so that the moves leave it one Right move on row 1
    // from solved; one so arranged already stays so after an even number of moves.
    void playUnsolvedMoves(int n) {
        const Level level = game_().level();
        const int side = sideOf(level);
        const QString now = kindsOf(game_().board(level));
        bool shifted = now == oneRightMoveFromSolvedRow2RightKinds(side);
        if (!shifted && now != oneRightMoveFromSolvedKinds(side)) {
            shifted = n % 2 == 1;
            dealKinds(shifted ? oneRightMoveFromSolvedRow2RightKinds(side)
                              : oneRightMoveFromSolvedKinds(side));
        }
        for (int i = 0; i < n; ++i) {
            move_({level, shifted ? Direction::Left : Direction::Right, 2});
            shifted = !shifted;
        }
    }

    // The Right move on row 1 that solves the board; a board not so arranged is dealt so first.
    void playWinningMove() {
        const Level level = game_().level();
        const int side = sideOf(level);
        if (kindsOf(game_().board(level)) != oneRightMoveFromSolvedKinds(side)) {
            if (game_().moveCount() > 0 &&
                kindsOf(game_().board(level)) == oneRightMoveFromSolvedRow2RightKinds(side)) {
                qFatal("the board is two moves from solved");
            }
            dealKinds(oneRightMoveFromSolvedKinds(side));
        }
        move_(winningMove(level));
    }

    static Move winningMove(Level level) { return {level, Direction::Right, 1}; }

private:
    ScriptedRandom& random_;
    std::function<const Game&()> game_;
    std::function<void()> newGame_;
    std::function<void(const Move&)> move_;
};
