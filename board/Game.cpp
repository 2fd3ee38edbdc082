// The deal, the moves and the completion check.
#include "board/Game.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numeric>

Game::Game(RandomSource& random, GameListener* listener) : random_(random), listener_(listener) {}

void Game::stopScoreCounting() {
    scoreCounts_ = false;
    if (listener_) {
        listener_->countersChanged();
    }
}

void Game::CreateField() {
    scoreCounts_ = true;
    score_ = kStartScore;

    Board& target = board(level_);
    const int side = target.side();
    QList<int> pool;
    pool.reserve(target.cellCount());
    for (int copy = 0; copy < side; ++copy) {
        for (int kind = 1; kind <= side; ++kind) {
            pool.append(kind);
        }
    }

    // The cells fill from the last to the first, each drawing a position from what is left.
    for (int n = target.cellCount(); n >= 1; --n) {
        const double r = random_.next();
        const int p = std::clamp(static_cast<int>(std::floor(r * n)) + 1, 1, n);
        target.kind(n) = pool[p - 1];
        pool.remove(p - 1);
    }

    moves_ = 0;
    if (listener_) {
        QList<int> all(target.cellCount());
        std::iota(all.begin(), all.end(), 1);
        listener_->cellsChanged(level_, all);
        listener_->countersChanged();
    }
}

void Game::move(const Move& move) {
    Board& target = board(move.board);
    if (!target.isValidLine(move.direction, move.index)) {
        return;
    }
    ++moves_;
    score_ = kStartScore - kPointsPerMove * moves_;
    target.rotate(move.direction, move.index);
    if (listener_) {
        listener_->countersChanged();
        listener_->cellsChanged(move.board, target.lineCells(move.direction, move.index));
    }
    const bool solved = CheckField(target);
    if (score_ == 0 && !solved && listener_) {
        listener_->gameover();
    }
}

bool Game::CheckField(const Board& moved) {
    if (listener_) {
        listener_->requestMoveCue();
    }
    const bool solved = moved.isSolved();
    if (solved && listener_) {
        listener_->gamewin();
    }
    return solved;
}
