// The deal, the moves and the completion test.
#include "board/Game.h"

#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

Game::Game(RandomSource& random) : random_(random) {}

void Game::CreateField() {
    scoreCounts_ = true;
    score_ = kStartScore;

    Board& target = boardAt(level_);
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
}

MoveOutcome Game::move(const Move& move) {
    Board& target = boardAt(move.board);
    if (!target.isValidLine(move.line)) {
        return {};
    }
    ++moves_;
    score_ = kStartScore - kPointsPerMove * moves_;
    target.rotate(move.direction, move.line);

    MoveOutcome outcome;
    outcome.changedCells = target.lineCells(move.direction, move.line);
    if (target.isSolved()) {
        outcome.result = MoveResult::Solved;
    } else if (score_ == 0) {
        outcome.result = MoveResult::Lost;
    } else {
        outcome.result = MoveResult::Moved;
    }
    return outcome;
}
