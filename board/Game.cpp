// The deal, the moves and the completion check.
#include "board/Game.h"

#include "board/TileNames.h"
#include "platform/Random.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The six start pictures, the colour set: shown until the player picks another set.
QImage startPicture(int kind) {
    return withTileName(QImage(QStringLiteral(":/pictures/tiles/col%1.gif").arg(kind)),
                        builtInTileName(1, kind));
}

}  // namespace

Game::Game(RandomSource& random, GameListener* listener) : random_(random), listener_(listener) {
    for (int kind = 1; kind <= 6; ++kind) {
        imgPicture_[kind - 1] = startPicture(kind);
    }
}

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
    QString pool;
    pool.reserve(target.cellCount());
    for (int copy = 0; copy < side; ++copy) {
        for (int kind = 1; kind <= side; ++kind) {
            pool.append(QChar(u'0' + kind));
        }
    }

    // The cells fill from the last to the first, each drawing a position from what is left.
    for (int n = target.cellCount(); n >= 1; --n) {
        const double r = random_.next();
        const int p = std::clamp(static_cast<int>(std::floor(r * n)) + 1, 1, n);
        const QString kind = pool.mid(p - 1, 1);
        Cell& cell = target.cell(n);
        cell.Picture = imgPicture(kind.toInt());
        cell.Tag = kind;
        pool.remove(p - 1, 1);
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
    target.rotate(move.direction, move.index, imgTemp_);
    if (listener_) {
        listener_->countersChanged();
        listener_->cellsChanged(move.board, target.lineCells(move.direction, move.index));
    }
    const bool solved = CheckField();
    if (score_ == 0 && !solved && listener_) {
        listener_->gameover();
    }
}

bool Game::CheckField() {
    if (listener_) {
        listener_->requestMoveCue();
    }
    const bool solved = currentBoard().isSolved();
    if (solved && listener_) {
        listener_->gamewin();
    }
    return solved;
}
