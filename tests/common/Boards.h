// Boards arranged for a test, dealt through the game's own deal: one that the moves of row 2
// never solve, one that the right move on row 1 solves; and the names of the tiles.
#pragma once

#include "board/Board.h"

#include <QList>
#include <QString>
#include <QStringList>

// The names of the built-in colour tiles, by kind, as a screen reader hears them.
inline const QStringList kColours{"pink", "yellow", "blue", "green", "turquoise", "orange"};

inline void arrangeKinds(Board& board, const QString& kinds) {
    for (int k = 1; k <= board.cellCount(); ++k) {
        board.kind(k) = kinds.mid(k - 1, 1).toInt();
    }
}

inline Board boardOf(const QString& kinds) {
    Board board(kinds.size() == 16 ? 4 : 6);
    arrangeKinds(board, kinds);
    return board;
}

inline QString kindsOf(const Board& board) {
    QString kinds;
    for (int k = 1; k <= board.cellCount(); ++k) {
        kinds += QString::number(board.kind(k));
    }
    return kinds;
}

// The draws that make the deal lay out these kinds: the deal fills cell n from the last to the
// first with the p-th kind left in its pool, for a draw r with p = floor(r * n) + 1.
inline QList<double> drawsDealing(const QString& kinds) {
    const int side = kinds.size() == 16 ? 4 : 6;
    QList<int> pool;
    for (int copy = 0; copy < side; ++copy) {
        for (int kind = 1; kind <= side; ++kind) {
            pool.append(kind);
        }
    }
    QList<double> draws;
    for (int n = int(kinds.size()); n >= 1; --n) {
        const int p = int(pool.indexOf(kinds.mid(n - 1, 1).toInt())) + 1;
        draws.append((p - 0.5) / n);
        pool.remove(p - 1);
    }
    return draws;
}

// No move on row 1 or row 2 solves this board, at either side.
inline QString unsolvedKinds(int side) {
    return side == 4 ? QStringLiteral("1234432112344321")
                     : QStringLiteral("123456654321123456654321123456654321");
}

// Solved by columns but for row 1, which stands one cell to the left of its place: a Right
// move on row 1 shifts each of its tiles one cell right, the last to the first, and solves it.
inline QString oneRightMoveFromSolvedKinds(int side) {
    return side == 4 ? QStringLiteral("2341123412341234")
                     : QStringLiteral("234561123456123456123456123456123456");
}

// The same with row 2 one cell to the right as well: a Left move on row 2 brings it back.
inline QString oneRightMoveFromSolvedRow2RightKinds(int side) {
    return side == 4 ? QStringLiteral("2341412312341234")
                     : QStringLiteral("234561612345123456123456123456123456");
}
